#pragma once
// Internal to platform: the host's drives and the splitting of Windows paths.

#include "platform/HostFolders.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quillora::platform::detail {

struct Drive {
    QChar letter;     // upper case
    QString hostRoot; // absolute host folder, with a trailing slash only when it is the file system root
};

// The drives of this system in letter order (platform/unix, platform/win); away from Windows C: is the root and
// the table ("D=/srv/cd;E=/media/usb") adds or replaces drives.
std::vector<Drive> systemDrives(const QString& table);

// Whether host paths compare without regard to case.
bool hostPathsIgnoreCase();

// An absolute Windows path taken apart; "." dropped and ".." resolved, never above the drive's root.
struct WindowsPathParts {
    QChar drive; // upper case
    QStringList names;
};
std::optional<WindowsPathParts> splitWindowsPath(const QString& windowsPath);

// The host folder of a drive, or empty when the drive is unknown.
QString driveHostRoot(QChar letter);

// The program folder as an absolute host path, links not resolved.
QString programFolderHost();

// The program folder and the drives' roots as they were when the program started (when the environment was
// read): a save opens its folder chain from one of these and refuses another folder found in its place.
FolderIdentity programFolderAtStart();
std::vector<FolderIdentity> driveRootsAtStart(); // those that were there

// A host folder and a name joined with one slash.
QString hostJoin(const QString& folder, const QString& name);

} // namespace quillora::platform::detail
