#pragma once
// Windows paths (drive letter, colon, backslash) over the host's file system.
// On Windows they are native. Elsewhere a drive table maps letters to folders: C: is the root,
// and QUILLORA_DRIVES ("D=/srv/cd-image;E=/media/usb") adds or replaces drives.
// Translation between the two kinds of path happens only here.

#include "platform/Result.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace quillora::platform {

// Re-reads the drive table and the drives' current folders from the environment (tests set
// QUILLORA_DRIVES and QUILLORA_FOLDER, then call this).
// Whether a drive table ("D=/srv/cd;E=/media") can be used: each entry a letter, "=" and a folder that is there;
// else why not, naming the table as `source` does ("--drives", "QUILLORA_DRIVES").
Result<void> checkDriveTable(const QString& table, const QString& source);
// The same of QUILLORA_DRIVES, which every program refuses as --drives is refused.
Result<void> checkDriveSetting();

void reloadEnvironment();

// A tool's --drives: this table in place of QUILLORA_DRIVES from now on (the environment itself is left
// alone); std::nullopt goes back to QUILLORA_DRIVES. Away from Windows only, as QUILLORA_DRIVES is.
void useDriveTable(const std::optional<QString>& table);
// A tool's folder argument: this host folder is the program folder from now on, in place of QUILLORA_FOLDER
// (the environment itself is left alone); std::nullopt goes back to QUILLORA_FOLDER.
void workInProgramFolder(const std::optional<QString>& hostFolder);
// True when the drive table in use (--drives, else QUILLORA_DRIVES) gives the letter a folder: a drive the author
// chose, not one the machine has of itself.
bool driveFromTable(QChar letter);

// The drive letters known, upper case, in order ("C", "D", ...).
QStringList driveLetters();

// The letter a host folder that becomes a disc is given: the drive table's letter for that very folder
// when it has one, else the first letter from D: the table does not use. quilcheck and quildisc both
// go by it, so a CD folder has one letter however it is checked.
QChar driveLetterFor(const QString& hostFolder);

// True for a drive that stands for the host's whole file system (C: when QUILLORA_DRIVES does not move
// it, away from Windows): a CD folder on it was given no letter of its own.
bool isWholeFileSystem(QChar letter);

// A drive is ready when its folder exists.
bool driveReady(QChar letter);

// The drive that holds the working directory (C when none does).
QChar currentDrive();

// The current folder of a drive as a Windows path: the working directory for the drive that holds it,
// the root ("D:\") for the others. A root carries its trailing backslash, other folders none.
QString currentFolder(QChar letter);

// Windows path -> host path, without looking at the disk. Empty for an unknown drive or a path
// that is not absolute ("D:\dir\file.exe" -> "/srv/cd-image/dir/file.exe").
QString toHostPath(const QString& windowsPath);

// Host path -> Windows path under the drive whose folder is its longest prefix.
QString toWindowsPath(const QString& hostPath);

// folder + "\" + name, without doubling the backslash of a root folder.
QString joinPath(const QString& windowsFolder, const QString& name);

// The part after the last backslash (or after the drive colon, or the whole text).
QString fileNamePart(const QString& path);

// The parent of a Windows folder, or the folder itself for a root.
QString parentFolder(const QString& windowsFolder);

// True when a name holds \ / : (it would lead into another folder).
bool hasPathSeparator(const QString& name);
// True for a name of a file in the folder itself: not empty, no \ / : in it.
bool isBareName(const QString& name);
// True when a name holds * or ?.
bool hasWildcard(const QString& name);
// True when a name can name a file in a folder on Windows (and so on the CD): not empty, and none of
// \ / : * ? " < > | nor a control character.
bool isFileName(const QString& name);

// The program folder as a Windows path: the folder of the running program, or QUILLORA_FOLDER when set.
QString programFolder();

} // namespace quillora::platform
