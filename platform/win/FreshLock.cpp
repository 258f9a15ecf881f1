#include "platform/FreshLock.h"

namespace quillora::platform::detail {

// Windows keeps every lock to QLockFile.
int makeFreshLock(const QString&)
{
    return -1;
}

void dropFreshLock(int, const QString&) {}

} // namespace quillora::platform::detail
