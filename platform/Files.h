#pragma once
// The file system as the programs see it: Windows paths, names found without regard to case.

#include "menudef/FileLimits.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace quillora::platform {

// A file whose name lies in the program folder but which is really elsewhere (through a symbolic link)
// is not found by any of these, and is never written or copied onto.

// The directory look-up: the host path of the file a Windows path names, found without regard to
// letter case (the exact spelling first). Wildcards are plain characters. Empty when there is none.
QString findHostFile(const QString& windowsPath);
// The same, with the Windows path of the file found, its names spelled as on disk, in *windowsFound (as findFolder
// spells a folder).
QString findHostFile(const QString& windowsPath, QString* windowsFound);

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

// The whole file, or nothing when it cannot be read or is larger than its kind (told by its name) may be.
std::optional<QByteArray> readFile(const QString& windowsPath);

// The bytes of the file at a host path findHostFile gave, its place checked again as findHostFile checks it (a file
// that is no regular file now, or a link leading out of the program folder swapped in meanwhile, is not read).
std::optional<std::string> readFoundFile(const QString& hostPath);
// The bytes of a host file already found and checked; nothing when it cannot be read, is no regular file (then it
// is not waited on) or is larger than its kind (told by its name) may be.
std::optional<std::string> readHostBytes(const QString& hostPath);

// The bytes of a host file named on a command line or found in a folder, at most what its kind may be: a larger
// file, a FIFO, a device or a folder is refused before a byte is read. Nothing on failure, with the reason,
// the path first, in *problem ("/cd/Autorun.inf is 70000 bytes, more than Windows reads of Autorun.inf (64 KB)").
std::optional<std::string> readBoundedHostFile(const QString& hostPath, menudef::FileKind kind, QString* problem);

// A menu file's bytes; nothing, with the reason in *problem, when it is larger than a menu file may be (it is
// not read then) or cannot be read (*problem empty).
std::optional<QByteArray> readMenuFile(const QString& windowsPath, QString* problem);

// Two Windows paths name the same file on disk (so a copy would be onto itself).
bool sameFile(const QString& windowsPathA, const QString& windowsPathB);

// Copies a file, replacing the target. On failure, false and the reason in *error. A copy in place whose folder
// the disk did not confirm is a success, with "The file was saved, but ... may not survive a power cut" in
// *caution (empty otherwise).
bool copyFile(const QString& fromWindowsPath, const QString& toWindowsPath, QString* error = nullptr,
              QString* caution = nullptr);

// Writes bytes to a file atomically: the file is replaced only when every byte is written, so a
// failed write leaves the old file whole, and the new file keeps the old one's permission bits and owner.
// An existing file is found without regard to case.
// A file in place whose folder the disk did not confirm is written: true, with the caution copyFile gives.
bool writeFileAtomically(const QString& windowsPath, const std::string& bytes, QString* error = nullptr,
                         QString* caution = nullptr);

} // namespace quillora::platform
