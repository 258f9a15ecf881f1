#pragma once
// Internal to platform: what the host's folders mean for a start (platform/unix, platform/win).

#include "menudef/Result.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillora::platform::detail {

// True where a command-line file argument is a host path that may carry a folder; on Windows only its
// file name counts, as the editor always took it.
bool fileArgumentsAreHostPaths();

// False when the program's own folder must not become the program folder: a system folder (an installed
// copy's bin/) or one this user cannot write to.
bool ownFolderIsUsable(const QString& hostFolder);

// True when standard error goes to a terminal, where a user reads what a program writes there.
bool standardErrorIsTerminal();

// The names in a host folder that the file system's encoding cannot decode, as their bytes: Qt's
// listings leave them out without a word.
std::vector<std::string> undecodableNames(const QString& hostFolder);

// The names of a host folder's files in UTF-8, unsorted, as QDir::entryList(QDir::Files) gives them (hidden
// names and what is neither a file nor a link to one left out), without the cost of a file information object
// or a QString each.
std::vector<std::string> fileEntries(const QString& hostFolder);

// Every entry of a host folder but "." and "..", unsorted, as QDir::entryList(QDir::AllEntries | QDir::Hidden |
// QDir::System) gives them: no file information is needed, so none is asked for. The names are appended to
// `names` one after another, and where each begins to `starts`: a folder of many entries costs a few blocks of
// memory, not a string each.
void allEntries(const QString& hostFolder, QString& names, std::vector<qsizetype>& starts);

// What a host path names, links followed, as QFileInfo tells it (isFile, isDir, exists), without the cost of one.
enum class EntryKind { None, File, Folder, Other };
EntryKind entryKind(const QString& hostPath);

// True when each name of a host path from `from` (an index just past a '/') to its end is there and is not a
// symbolic link, each asked of the entry itself; false when one is a link or is missing, or when the host cannot
// tell cheaply (then the caller resolves the whole path).
bool noLinksBelow(const QString& hostPath, qsizetype from);

// A folder as it is now: its real path (links resolved) and, where the host tells, its device and inode. Empty
// `real` when there is no such folder.
struct FolderIdentity {
    QString real;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool known = false; // device and inode hold
};
FolderIdentity folderIdentity(const QString& hostFolder);

// The bytes of a host file, its links resolved first and its own name then opened without following one and
// without waiting, so a FIFO, a device or a link put in its place is refused before a byte is read; never more
// than `limit` bytes, a larger file refused unread.
struct BoundedRefusal {
    std::uint64_t tooLarge = 0; // the size of a file above the limit
    bool notRegular = false;    // a FIFO, a device, a folder
    QString error;              // why it could not be opened or read otherwise
};
menudef::Result<std::string, BoundedRefusal> readBoundedFile(const QString& hostPath, std::uint64_t limit);

// The same file opened into `file` for reading in parts, as readBoundedFile opens it.
menudef::Result<void, BoundedRefusal> openBoundedFile(QFile& file, const QString& hostPath, std::uint64_t limit);

} // namespace quillora::platform::detail
