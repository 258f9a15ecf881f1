#pragma once
// The file system as the programs see it: Windows paths, names found without regard to case.

#include "menudef/FileLimits.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillora::platform {

// A file whose name lies in the program folder but which is really elsewhere (through a symbolic link)
// is not found by any of these, and is never written or copied onto.

// The directory look-up: the host path of the file a Windows path names, found without regard to
// letter case (the exact spelling first). Wildcards are plain characters. Empty when there is none.
QString findHostFile(const QString& windowsPath);
// The same, with the Windows path of the file found, its names spelled as on disk (as findFolder spells a folder).
struct FoundFile {
    QString host;
    QString windows;
};
std::optional<FoundFile> findFile(const QString& windowsPath);

// The host path of whatever a Windows path names (a file, a folder or anything else), found the same way.
QString findHostEntry(const QString& windowsPath);

// The existence test: a file (not a folder) of that name is there, letter case ignored.
bool fileExists(const QString& windowsPath);

// True when a folder of that Windows path is there, letter case ignored.
bool folderExists(const QString& windowsPath);

// The Windows path of a folder with its names spelled as on disk ("D:\" for a root), or empty when
// there is none. The drive letter stays the one asked for.
QString findFolder(const QString& windowsPath);

// The names of the files (or sub-folders) of a folder, sorted without regard to case.
QStringList fileNames(const QString& windowsFolder);
std::vector<std::string> fileNamesUtf8(const QString& windowsFolder); // the same names in UTF-8
QStringList folderNames(const QString& windowsFolder);

// The names of a folder's entries that are not valid in the file system's encoding, as their bytes; the
// listings above cannot hold them.
std::vector<std::string> undecodableNames(const QString& windowsFolder);

// True when a file name matches a pattern such as "*.bmp" or "quil*.ini" without regard to case.
bool matchesPattern(const QString& name, const QString& pattern);

// Why a file was not read: the reason, its path first ("/cd/Autorun.inf is 70000 bytes, more than Windows reads of
// Autorun.inf (64 KB)"), and the size of a file its size alone refused, unread (0 for any other reason).
struct ReadFailure {
    QString reason;
    std::uint64_t tooLarge = 0;
};
using FileBytes = menudef::Result<std::string, ReadFailure>;

// The one read of a file: its bytes, at most what its kind may be. A larger file, a FIFO, a device, a folder or a
// link is refused before a byte is read (a FIFO is not waited on), and so is a name in the program folder whose
// real place lies outside it (a link on the way, perhaps swapped in since the file was found).
FileBytes readHostFile(const QString& hostPath, menudef::FileKind kind);
// The same, of the kind the file's name tells.
FileBytes readHostFile(const QString& hostPath);
// The file a Windows path names, found as findHostFile finds it, read the same way; the reason names the Windows
// path, and a menu's size is told as a menu's ("D:\big.ini: the menu file is ... bytes, more than ...").
FileBytes readFile(const QString& windowsPath, menudef::FileKind kind);
FileBytes readFile(const QString& windowsPath);

// Two Windows paths name the same file on disk (so a copy would be onto itself).
bool sameFile(const QString& windowsPathA, const QString& windowsPathB);

// A file written. In place but its folder not confirmed by the disk, it is written all the same, with "The file was
// saved, but ... may not survive a power cut" as the caution (empty otherwise).
struct Written {
    QString caution;
};

// Copies a file, replacing the target.
Result<Written> copyFile(const QString& fromWindowsPath, const QString& toWindowsPath);

// Writes bytes to a file atomically: the file is replaced only when every byte is written, so a
// failed write leaves the old file whole, and the new file keeps the old one's permission bits and owner.
// An existing file is found without regard to case.
Result<Written> writeFileAtomically(const QString& windowsPath, const std::string& bytes);

} // namespace quillora::platform
