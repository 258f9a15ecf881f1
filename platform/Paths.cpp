/*
 * Translates between Windows paths and host paths by way of a drive table, and keeps the program
 * folder and the process's current folder expressible in Windows terms. The look-ups read one
 * process-wide environment, built on first use from a given drive table and folder or, where none
 * was given, from QUILLORA_DRIVES and QUILLORA_FOLDER. Changing either given value rebuilds that
 * environment at once. Translation works on text alone: a translated path need not exist, and
 * letter case in names is kept as passed in.
 */
#include "platform/Paths.h"

#include "platform/DriveTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace quillora::platform {

namespace {

// One reading of the settings, replaced only as a whole, so the drives, the program folder and the
// identities recorded for them belong to the same moment.
struct Environment {
    std::vector<detail::Drive> drives;
    QString programFolderHost;
    detail::FolderIdentity programFolderAtStart;
    // Holds no entry for a root that could not be resolved, so it may be shorter than drives and
    // its indexes do not match them.
    std::vector<detail::FolderIdentity> driveRootsAtStart;
};

// A relative path is resolved against the current directory at the time of the call. Cleaning is
// textual: "." and ".." go, links are not followed.
QString absoluteHostPath(const QString& path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(path)));
}

// What a tool was given on its command line in place of QUILLORA_DRIVES and QUILLORA_FOLDER.
struct Given {
    std::optional<QString> driveTable;
    std::optional<QString> programFolder;
};

Given& given()
{
    static Given values;
    return values;
}

QString driveTableInUse()
{
    // A given table replaces the variable even when it is an empty string; only nullopt falls back
    // to QUILLORA_DRIVES.
    return given().driveTable ? *given().driveTable : qEnvironmentVariable("QUILLORA_DRIVES");
}

Environment readEnvironment()
{
    Environment env;
    env.drives = detail::systemDrives(driveTableInUse());
    const QString folder = given().programFolder ? *given().programFolder : qEnvironmentVariable("QUILLORA_FOLDER");
    // An empty folder setting counts as none. applicationDirPath needs an application object, so
    // without one the current directory stands in.
    if (!folder.isEmpty())
        env.programFolderHost = absoluteHostPath(folder);
    else if (QCoreApplication::instance())
        env.programFolderHost = QCoreApplication::applicationDirPath();
    else
        env.programFolderHost = QDir::currentPath();
    env.programFolderAtStart = detail::folderIdentity(env.programFolderHost);
    for (const detail::Drive& drive : env.drives) {
        detail::FolderIdentity root = detail::folderIdentity(drive.hostRoot);
        if (!root.real.isEmpty())
            env.driveRootsAtStart.push_back(std::move(root));
    }
    return env;
}

Environment& environment()
{
    // Read at the first call and then kept. If that call comes before the application object
    // exists and no folder is set, the current directory remains the program folder until a
    // reload.
    static Environment env = readEnvironment();
    return env;
}

// The pointer leads into the environment's own vector, so it must not be kept across
// reloadEnvironment.
const detail::Drive* findDrive(QChar letter)
{
    const QChar upper = letter.toUpper();
    for (const auto& drive : environment().drives)
        if (drive.letter == upper)
            return &drive;
    return nullptr;
}

bool isBackslashOrSlash(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

namespace detail {

// Yields the upper-cased letter and the names below the root, with either slash as separator.
// "d:\a\.\b\..\c" gives D and {a, c}: "." is skipped and ".." takes b away again. A ".." at the
// root is dropped, so the names never climb above the drive.
std::optional<WindowsPathParts> splitWindowsPath(const QString& windowsPath)
{
    if (windowsPath.size() < 2 || windowsPath.at(1) != QLatin1Char(':'))
        return std::nullopt;
    const QChar letter = windowsPath.at(0).toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        return std::nullopt;
    // "D:" alone stands for the root; "D:name" is relative to a drive's folder, which is not absolute.
    if (windowsPath.size() > 2 && !isBackslashOrSlash(windowsPath.at(2)))
        return std::nullopt;
    WindowsPathParts parts{letter, {}};
    QString name;
    // Ends the name collected so far. Doubled or trailing separators leave it empty, and an empty
    // name adds nothing.
    const auto flush = [&] {
        if (name == QLatin1String("..")) {
            if (!parts.names.isEmpty())
                parts.names.removeLast();
        } else if (!name.isEmpty() && name != QLatin1String(".")) {
            parts.names.append(name);
        }
        name.clear();
    };
    for (qsizetype i = 2; i < windowsPath.size(); ++i) {
        if (isBackslashOrSlash(windowsPath.at(i)))
            flush();
        else
            name.append(windowsPath.at(i));
    }
    // The last name has no separator after it to end it.
    flush();
    return parts;
}

QString driveHostRoot(QChar letter)
{
    const Drive* drive = findDrive(letter);
    return drive ? drive->hostRoot : QString();
}

QString programFolderHost()
{
    return environment().programFolderHost;
}

FolderIdentity programFolderAtStart()
{
    return environment().programFolderAtStart;
}

std::vector<FolderIdentity> driveRootsAtStart()
{
    return environment().driveRootsAtStart;
}

// A root such as "/" already ends in a slash, and adding another would give "//name".
QString hostJoin(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace detail

// Checks the form of every entry before looking for any folder, so a malformed table is reported
// as such first. An empty table passes.
Result<void> checkDriveTable(const QString& table, const QString& source)
{
    static const QRegularExpression entry(QStringLiteral("^\\s*[A-Za-z]=.*\\S.*$"));
    const QStringList parts = table.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (!entry.match(part).hasMatch())
            return failure(QStringLiteral("%1 takes entries such as \"D=/srv/cd\" separated by \";\", not \"%2\"")
                               .arg(source, table));
    // A drive named for a folder that is not there would make every look-up on it fail for a reason no message
    // could tell.
    for (const QString& part : parts) {
        // Everything after the first "=" is the folder, so "D=/srv/a=b" names "/srv/a=b".
        const QString folder = part.section(QLatin1Char('='), 1).trimmed();
        if (!QFileInfo(folder).isDir())
            return failure(QStringLiteral("%1 %2: the folder %3 does not exist").arg(source, part.trimmed(), folder));
    }
    return {};
}

Result<void> checkDriveSetting()
{
    return checkDriveTable(qEnvironmentVariable("QUILLORA_DRIVES"), QStringLiteral("QUILLORA_DRIVES"));
}

// The given values are stored apart from the environment and survive this. The recorded folder
// identities are taken anew.
void reloadEnvironment()
{
    environment() = readEnvironment();
}

// nullopt goes back to the environment variable.
void useDriveTable(const std::optional<QString>& table)
{
    given().driveTable = table;
    reloadEnvironment();
}

void workInProgramFolder(const std::optional<QString>& hostFolder)
{
    given().programFolder = hostFolder;
    reloadEnvironment();
}

// Reads the table's text rather than the resulting drives, so it tells whether the letter was
// named there. "D=" with nothing after it does not count.
bool driveFromTable(QChar letter)
{
    for (const QString& entry : driveTableInUse().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = entry.trimmed();
        if (trimmed.size() > 2 && trimmed.at(1) == QLatin1Char('=') && trimmed.at(0).toUpper() == letter.toUpper())
            return true;
    }
    return false;
}

QStringList driveLetters()
{
    QStringList letters;
    for (const auto& drive : environment().drives)
        letters.append(QString(drive.letter));
    return letters;
}

// Only a folder that is itself a drive's root gets that drive's letter; one below a root does not.
// Otherwise the first unused letter from D on is proposed, and D again when D to Z are all taken.
QChar driveLetterFor(const QString& hostFolder)
{
    const QString folder = QDir::cleanPath(QFileInfo(hostFolder).absoluteFilePath());
    for (const auto& drive : environment().drives)
        if (QDir::cleanPath(QFileInfo(drive.hostRoot).absoluteFilePath()) == folder)
            return drive.letter;
    for (char c = 'D'; c <= 'Z'; ++c)
        if (!findDrive(QLatin1Char(c)))
            return QLatin1Char(c);
    return QLatin1Char('D');
}

bool isWholeFileSystem(QChar letter)
{
    const detail::Drive* drive = findDrive(letter);
    return drive && drive->hostRoot == QLatin1String("/");
}

// Asks the disk on each call, since a listed drive's folder may come and go.
bool driveReady(QChar letter)
{
    const detail::Drive* drive = findDrive(letter);
    return drive && QFileInfo(drive->hostRoot).isDir();
}

QChar currentDrive()
{
    const QString here = toWindowsPath(QDir::currentPath());
    return here.isEmpty() ? QLatin1Char('C') : here.at(0);
}

// The process has a single current directory, so any drive other than the one holding it answers
// with its root.
QString currentFolder(QChar letter)
{
    const QChar upper = letter.toUpper();
    if (upper == currentDrive())
        return toWindowsPath(QDir::currentPath());
    return QString(upper) + QStringLiteral(":\\");
}

// Empty when the path is not absolute or its drive is unknown. With D=/srv/cd, "D:\a\..\b" becomes
// "/srv/cd/b" and "D:" becomes "/srv/cd".
QString toHostPath(const QString& windowsPath)
{
    const auto parts = detail::splitWindowsPath(windowsPath);
    if (!parts)
        return {};
    QString root = detail::driveHostRoot(parts->drive);
    if (root.isEmpty())
        return {};
    if (parts->names.isEmpty())
        return root;
    return detail::hostJoin(root, parts->names.join(QLatin1Char('/')));
}

// The drive with the longest matching root wins. With C=/ and D=/srv/cd, "/srv/cd/x" matches C at
// length 0 and D at length 7, giving "D:\x", while "/home" gives "C:\home". Empty when no drive
// holds the path.
QString toWindowsPath(const QString& hostPath)
{
    if (hostPath.isEmpty())
        return {};
    const QString path = absoluteHostPath(hostPath);
    const Qt::CaseSensitivity cs = detail::hostPathsIgnoreCase() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const detail::Drive* best = nullptr;
    // Below zero because the root "/" is shortened to an empty text, whose length 0 must still
    // beat having no match.
    qsizetype bestLength = -1;
    for (const auto& drive : environment().drives) {
        QString root = drive.hostRoot;
        if (root.endsWith(QLatin1Char('/')))
            root.chop(1);
        // A whole-name prefix: /srv/cd-image holds /srv/cd-image/x but not /srv/cd-images.
        const bool holds = path.compare(root, cs) == 0 || (path.startsWith(root, cs) && path.size() > root.size() &&
                                                           path.at(root.size()) == QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = &drive;
            bestLength = root.size();
        }
    }
    if (!best)
        return {};
    QString rest = path.mid(bestLength);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The path was the drive's root itself, which is written "D:\" and not "D:".
    if (rest.isEmpty())
        rest = QStringLiteral("\\");
    return QString(best->letter) + QLatin1Char(':') + rest;
}

QString joinPath(const QString& windowsFolder, const QString& name)
{
    if (windowsFolder.isEmpty())
        return name;
    if (windowsFolder.endsWith(QLatin1Char('\\')))
        return windowsFolder + name;
    return windowsFolder + QLatin1Char('\\') + name;
}

// Only the backslash and, failing that, the colon end the folder part: "C:\a\b.ini" and "C:b.ini"
// both give "b.ini", and "C:\a\" gives an empty name.
QString fileNamePart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    if (slash >= 0)
        return path.mid(slash + 1);
    const qsizetype colon = path.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        return path.mid(colon + 1);
    return path;
}

// "D:\a\b\" gives "D:\a", "D:\a" gives "D:\", and "D:\" stays as it is, so a loop climbing upwards
// must stop when the result no longer changes.
QString parentFolder(const QString& windowsFolder)
{
    QString folder = windowsFolder;
    // The limit of 3 keeps the backslash that belongs to a root such as "D:\".
    while (folder.size() > 3 && folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0)
        return folder;
    if (slash == 2 && folder.size() >= 2 && folder.at(1) == QLatin1Char(':'))
        return folder.left(3);
    return folder.left(slash);
}

// The colon counts too, because "C:name" would lead to a drive.
bool hasPathSeparator(const QString& name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':');
    });
}

bool isBareName(const QString& name)
{
    return !name.isEmpty() && !hasPathSeparator(name);
}

bool hasWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// Stricter than isBareName: wildcards, quotes, angle brackets, the bar and control characters are
// refused as well.
bool isFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    return !name.isEmpty() && std::none_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c);
    });
}

// Empty when no drive holds the program folder.
QString programFolder()
{
    return toWindowsPath(environment().programFolderHost);
}

} // namespace quillora::platform
