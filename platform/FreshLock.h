#pragma once
// Internal to platform: a lock file made where none is yet (platform/unix, platform/win).

#include <QString>

namespace quillora::platform::detail {

// Makes the lock file and holds it: its handle, or -1 when it is not made this way (it exists already, it cannot
// be made, or this system leaves every lock to QLockFile). It holds what QLockFile writes into its own locks, so
// QLockFile reads its owner and tells a live one from a dead one; unlike QLockFile's, it is not synced to the disk
// first: a lock in the runtime folder needs nothing of it after a crash (an owner that cannot be read is stale),
// and the sync alone cost a start more than the rest of the lock.
int makeFreshLock(const QString& path);

// Removes the lock file made by makeFreshLock, then lets go of it.
void dropFreshLock(int handle, const QString& path);

} // namespace quillora::platform::detail
