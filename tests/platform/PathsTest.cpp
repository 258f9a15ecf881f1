// The drive table and Windows paths over the host's folders.
#include "support/TestSupport.h"

#include "platform/Paths.h"

#include <QDir>
#include <gtest/gtest.h>

using quillora::testing::ProgramFolder;
using namespace quillora::platform;

namespace {

// Moves the working directory for one test and back.
class WorkingDirectory {
public:
    // The initialiser list runs before the body, so old_ takes the path from before the move;
    // reading it after setCurrent would make the destructor a no-op.
    explicit WorkingDirectory(const QString& path) : old_(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingDirectory() { QDir::setCurrent(old_); }

private:
    QString old_;
};

} // namespace

TEST(DriveTable, MappedDrivesAddToCAndLongestPrefixWins)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    // The expectations below show %1 standing for the test's own folder. E lies inside D, so a
    // path under cd/inner matches both entries, and the lower-case f must come back as F.
    ProgramFolder folder(QStringLiteral("D=%1/cd;E=%1/cd/inner;f=%1/usb"));
    QDir(folder.hostPath()).mkpath(QStringLiteral("cd/inner"));
    QDir(folder.hostPath()).mkpath(QStringLiteral("cd/innerfolder"));
    const QString root = folder.hostPath();

    // C is listed although the setting does not name it: an entry adds to the built-in drive that
    // maps the host's root.
    EXPECT_EQ(driveLetters(), (QStringList{"C", "D", "E", "F"}));

    struct Case {
        QString host;
        QString windows;
    };
    // For cd/inner/x.ini the folders of C (/), D (cd) and E (cd/inner) are all prefixes; E's is
    // the longest, so the result is E:\x.ini and not D:\inner\x.ini.
    const Case cases[] = {
        {QStringLiteral("/"), QStringLiteral("C:\\")},
        {QStringLiteral("/usr/bin/env"), QStringLiteral("C:\\usr\\bin\\env")},
        {root + "/cd", QStringLiteral("D:\\")},
        {root + "/cd/dir/file.exe", QStringLiteral("D:\\dir\\file.exe")},
        {root + "/cd/inner", QStringLiteral("E:\\")},
        {root + "/cd/inner/x.ini", QStringLiteral("E:\\x.ini")},
        // A name that merely starts like a drive's folder is not inside it.
        {root + "/cd/innerfolder", QStringLiteral("D:\\innerfolder")},
        {root + "/usb/a", QStringLiteral("F:\\a")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toWindowsPath(c.host), c.windows) << c.host.toStdString();
        // The way back is compared after cleanPath, so a drive root may come back with or without
        // a trailing slash.
        EXPECT_EQ(QDir::cleanPath(toHostPath(c.windows)), c.host) << c.windows.toStdString();
    }
}

TEST(DriveTable, HostPathsFromWindowsPaths)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    const QString root = folder.hostPath();
    struct Case {
        QString windows;
        QString host; // empty: no host path
    };
    // Letters match in either case and both slashes separate. A bare D: means the root, yet
    // D:relative has no host path, since it depends on a current folder. In D:\a\.\b\..\c the dot
    // drops out and .. cancels b, which leaves a/c.
    const Case cases[] = {
        {QStringLiteral("d:\\dir\\file.exe"), root + "/dir/file.exe"},
        {QStringLiteral("D:/dir/file.exe"), root + "/dir/file.exe"},
        {QStringLiteral("D:"), root},
        {QStringLiteral("D:\\"), root},
        {QStringLiteral("D:\\dir\\"), root + "/dir"},
        // Climbing above a drive's root stays at the root, as on Windows.
        {QStringLiteral("D:\\..\\..\\etc\\passwd"), root + "/etc/passwd"},
        {QStringLiteral("D:\\a\\.\\b\\..\\c"), root + "/a/c"},
        {QStringLiteral("Q:\\dir"), QString()},
        {QStringLiteral("D:relative"), QString()},
        {QStringLiteral("\\dir\\file"), QString()},
        {QStringLiteral("file.ini"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toHostPath(c.windows), c.host) << c.windows.toStdString();
}

TEST(DriveTable, ReplacingCAndPathsOutsideEveryDrive)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("C=%1"));
    EXPECT_EQ(driveLetters(), QStringList{"C"});
    EXPECT_EQ(toHostPath(QStringLiteral("C:\\x")), folder.hostPath() + "/x");
    // With C moved off the host's root, no drive's folder contains /usr, so there is no Windows
    // path to give.
    EXPECT_EQ(toWindowsPath(QStringLiteral("/usr")), QString());
}

TEST(DriveTable, MalformedEntriesAreSkipped)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    // Dropped in turn are a two-letter name, a missing name, a digit and an entry without a
    // folder; the empty entries at the end do no harm. H still counts, so one bad entry does not
    // spoil those after it.
    ProgramFolder folder(QStringLiteral("DD=/x;=/y;5=/z;G=;H=%1;;"));
    EXPECT_EQ(driveLetters(), (QStringList{"C", "H"}));
}

TEST(DriveTable, ReadyOnlyWhenTheFolderExists)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    // E is mapped but its folder is never created, while Q is not mapped at all; both count as not
    // ready.
    ProgramFolder folder(QStringLiteral("D=%1;E=%1/missing"));
    EXPECT_TRUE(driveReady('C'));
    EXPECT_TRUE(driveReady('d'));
    EXPECT_FALSE(driveReady('E'));
    EXPECT_FALSE(driveReady('Q'));
}

TEST(DriveTable, CurrentFolderIsTheWorkingDirectoryOnItsDriveAndTheRootElsewhere)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    QDir(folder.hostPath()).mkpath(QStringLiteral("work/here"));
    // Declared after folder, so it is destroyed first and the working directory moves back while
    // folder still exists.
    WorkingDirectory cd(folder.hostFile(QStringLiteral("work/here")));

    EXPECT_EQ(currentDrive(), QChar('D'));
    EXPECT_EQ(currentFolder('D'), QStringLiteral("D:\\work\\here"));
    EXPECT_EQ(currentFolder('d'), QStringLiteral("D:\\work\\here"));
    // C's folder, the host's root, also contains the working directory, but the longer prefix
    // gives that to D, so C answers with its root.
    EXPECT_EQ(currentFolder('C'), QStringLiteral("C:\\"));
}

TEST(DriveTable, ProgramFolderComesFromTheEnvironment)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("P=%1"));
    EXPECT_EQ(programFolder(), QStringLiteral("P:\\"));
    EXPECT_EQ(folder.windowsPath(), QStringLiteral("P:\\"));
}

TEST(WindowsPaths, JoinNamePartParentAndNameChecks)
{
    EXPECT_EQ(joinPath(QStringLiteral("C:\\"), QStringLiteral("a.ini")), QStringLiteral("C:\\a.ini"));
    EXPECT_EQ(joinPath(QStringLiteral("C:\\dir"), QStringLiteral("a.ini")), QStringLiteral("C:\\dir\\a.ini"));
    // A bare drive gets a backslash too; without it the result would be C:a.ini, a path relative
    // to the drive's current folder.
    EXPECT_EQ(joinPath(QStringLiteral("C:"), QStringLiteral("a.ini")), QStringLiteral("C:\\a.ini"));

    struct Case {
        QString path;
        QString name;
        QString parent;
    };
    const Case cases[] = {
        {QStringLiteral("C:\\dir\\menu.ini"), QStringLiteral("menu.ini"), QStringLiteral("C:\\dir")},
        {QStringLiteral("C:\\dir"), QStringLiteral("dir"), QStringLiteral("C:\\")},
        {QStringLiteral("C:\\"), QString(), QStringLiteral("C:\\")},
        {QStringLiteral("C:\\a\\b\\"), QString(), QStringLiteral("C:\\a")},
        {QStringLiteral("D:menu.ini"), QStringLiteral("menu.ini"), QStringLiteral("D:menu.ini")},
        {QStringLiteral("menu.ini"), QStringLiteral("menu.ini"), QStringLiteral("menu.ini")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNamePart(c.path), c.name) << c.path.toStdString();
        EXPECT_EQ(parentFolder(c.path), c.parent) << c.path.toStdString();
    }

    for (const char* name : {"a\\b", "a/b", "c:x"})
        EXPECT_TRUE(hasPathSeparator(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(hasPathSeparator(QStringLiteral("quil.ini")));
    EXPECT_TRUE(hasWildcard(QStringLiteral("quil*.ini")));
    EXPECT_TRUE(hasWildcard(QStringLiteral("a?.ini")));
    EXPECT_FALSE(hasWildcard(QStringLiteral("a.ini")));
}

TEST(DriveTable, ATableGivenAsAValueLeavesTheEnvironmentAlone)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("E=%1/usb"));
    QDir(folder.hostPath()).mkpath(QStringLiteral("cd"));
    QDir(folder.hostPath()).mkpath(QStringLiteral("usb"));
    const QByteArray setting = qgetenv("QUILLORA_DRIVES");
    // The given table and program folder outlast the calls that set them, so they are cleared on
    // every way out of the test. Being declared after folder, this runs before folder is
    // destroyed.
    struct BackToTheSetting {
        ~BackToTheSetting()
        {
            useDriveTable(std::nullopt);
            workInProgramFolder(std::nullopt);
        }
    } back;

    useDriveTable(QStringLiteral("d=%1/cd").arg(folder.hostPath()));
    EXPECT_EQ(qgetenv("QUILLORA_DRIVES"), setting);
    EXPECT_EQ(driveLetters(), (QStringList{"C", "D"})); // in place of the setting's E:, not beside it
    EXPECT_EQ(toWindowsPath(folder.hostPath() + QStringLiteral("/cd/x.ini")), QStringLiteral("D:\\x.ini"));
    EXPECT_TRUE(driveFromTable(QLatin1Char('D')));
    EXPECT_FALSE(driveFromTable(QLatin1Char('C'))); // the machine's own, not the author's
    EXPECT_FALSE(driveFromTable(QLatin1Char('E')));

    // Re-reading the environment keeps what the tool was given.
    workInProgramFolder(folder.hostPath() + QStringLiteral("/cd"));
    // The environment still names only E here. Had the reload gone back to it, D would be gone and
    // the program folder could not be D:\.
    reloadEnvironment();
    EXPECT_EQ(programFolder(), QStringLiteral("D:\\"));
    EXPECT_EQ(qgetenv("QUILLORA_DRIVES"), setting);

    // An empty optional withdraws the given table, so the setting's E returns and D disappears.
    useDriveTable(std::nullopt);
    EXPECT_EQ(driveLetters(), (QStringList{"C", "E"}));
    EXPECT_TRUE(driveFromTable(QLatin1Char('e')));
}
