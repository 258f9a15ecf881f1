// Looking names up without regard to case, listing folders, and writing files so a failure loses nothing.
#include "support/DiskFaults.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include "menudef/MenuSession.h"

#include "platform/FileReplacement.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/MenuFileLookup.h"
#include "platform/Paths.h"
#include "platform/SaveTemporaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#else
#include <windows.h>
#endif

using quillora::testing::ProgramFolder;
using quillora::testing::ScopedEnv;
using quillora::testing::worked;
using namespace quillora::platform;

namespace {

QStringList filesIn(const QString& hostFolder)
{
    QStringList names = QDir(hostFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(quillora::testing::FullTmpfs::fillerName());
    return names;
}

// Drives for the fault tests: D is the program folder, E the folder of the test program, whose own
// file is a copy source larger than any disk left to the writes.
QString faultDrives()
{
    return QStringLiteral("D=%1;E=") + QCoreApplication::applicationDirPath();
}

// menu.ini and to.bmp are replaced, and fresh files made, on a disk that fails once failDisk has run:
// with less than Qt's write buffer (the bytes go out only when the file is closed) and with more.
// Each write reports its failure, and the folder holds exactly the old files, byte for byte.
void replaceOnAFailingDisk(const ProgramFolder& folder, const std::function<void()>& failDisk)
{
    const QByteArray old("[old]\r\nline two\r\n\x80\x9f\r\n");
    folder.write(QStringLiteral("menu.ini"), old);
    folder.write(QStringLiteral("to.bmp"), old);
    folder.write(QStringLiteral("small.bmp"), QByteArray(5000, 'b'));
    const QString large = QStringLiteral("E:\\") + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    failDisk();

    for (std::size_t size : {std::size_t(5000), std::size_t(70000)}) {
        const QString error = writeFileAtomically(QStringLiteral("D:\\MENU.INI"), std::string(size, 'n')).reason();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(writeFileAtomically(QStringLiteral("D:\\fresh.ini"), std::string(size, 'n'))) << size;
    }
    for (const QString& source : {QStringLiteral("D:\\small.bmp"), large}) {
        const QString error = copyFile(source, QStringLiteral("D:\\to.bmp")).reason();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(copyFile(source, QStringLiteral("D:\\fresh.bmp"))) << source.toStdString();
    }

    EXPECT_EQ(folder.read(QStringLiteral("menu.ini")), old);
    EXPECT_EQ(folder.read(QStringLiteral("to.bmp")), old);
    EXPECT_EQ(filesIn(folder.hostPath()), (QStringList{"menu.ini", "small.bmp", "to.bmp"}))
        << "a temporary file was left behind";
}

} // namespace

TEST(LookUp, NamesAreFoundWithoutRegardToCase)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("a.i"), "x");
    folder.write(QStringLiteral("Sub Dir/Quillora.INI"), "menu");
    folder.write(QStringLiteral("quil*.ini"), "literal");
    QDir(folder.hostPath()).mkpath(QStringLiteral("Folder.ini"));

    struct Case {
        const char* path;
        const char* host; // relative to the folder; nullptr: no file
    };
    const Case cases[] = {
        {"D:\\a.i", "a.i"}, // a name of three characters or fewer is a file like any other
        {"D:\\A.I", "a.i"},
        {"d:\\sub dir\\quillora.ini", "Sub Dir/Quillora.INI"},
        {"D:\\SUB DIR\\QUILLORA.INI", "Sub Dir/Quillora.INI"},
        {"D:\\quil*.ini", "quil*.ini"}, // the wildcard is a plain character
        {"D:\\QUIL*.INI", "quil*.ini"},
        {"D:\\quil?.ini", nullptr},
        {"D:\\q*", nullptr},
        {"D:\\*.*", nullptr},
        {"D:\\Folder.ini", nullptr}, // a folder is not a file
        {"D:\\a.i\\x", nullptr},
        {"D:\\missing.ini", nullptr},
        {"D:\\", nullptr},
        {"Q:\\a.i", nullptr},
        {"a.i", nullptr},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        const QString expected = c.host ? folder.hostFile(QString::fromUtf8(c.host)) : QString();
        EXPECT_EQ(findHostFile(path), expected) << c.path;
        EXPECT_EQ(fileExists(path), c.host != nullptr) << c.path;
    }

    EXPECT_TRUE(folderExists(QStringLiteral("D:\\folder.INI")));
    EXPECT_TRUE(folderExists(QStringLiteral("D:\\")));
    EXPECT_FALSE(folderExists(QStringLiteral("D:\\a.i")));
    EXPECT_EQ(findFolder(QStringLiteral("d:\\SUB DIR\\")), QStringLiteral("D:\\Sub Dir"));
    EXPECT_EQ(findFolder(QStringLiteral("D:\\nowhere")), QString());
}

TEST(LookUp, TheExactSpellingComesFirst)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("MENU.ini"), "upper");
    folder.write(QStringLiteral("menu.ini"), "lower");
    EXPECT_EQ(findHostFile(QStringLiteral("D:\\menu.ini")), folder.hostFile(QStringLiteral("menu.ini")));
    EXPECT_EQ(findHostFile(QStringLiteral("D:\\MENU.ini")), folder.hostFile(QStringLiteral("MENU.ini")));
    EXPECT_EQ(readFile(QStringLiteral("D:\\menu.ini")), std::string("lower"));
}

// Look-ups keep a folder's listing between calls; a change to the folder, by this or any other program, must
// show at once, also one made within the same tick of the file system's clock as the listing.
TEST(LookUp, KeptListingsSeeEveryChangeToTheFolder)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("Old.ini"), "old");
    const std::filesystem::path host = QFile::encodeName(folder.hostPath()).toStdString();
    const auto age = [&] {
        std::filesystem::last_write_time(host, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    };

    // A settled folder: its listing is kept after the first look-up that needs it.
    age();
    EXPECT_FALSE(fileExists(QStringLiteral("D:\\NEW.INI")));
    EXPECT_TRUE(fileExists(QStringLiteral("D:\\OLD.INI")));
    EXPECT_EQ(fileNames(QStringLiteral("D:\\")), QStringList{"Old.ini"});
    folder.write(QStringLiteral("new.ini"), "new");
    EXPECT_EQ(findHostFile(QStringLiteral("D:\\NEW.INI")), folder.hostFile(QStringLiteral("new.ini")));
    EXPECT_EQ(fileNames(QStringLiteral("D:\\")), (QStringList{"new.ini", "Old.ini"}));

    age();
    EXPECT_TRUE(fileExists(QStringLiteral("D:\\NEW.INI")));
    ASSERT_TRUE(
        QFile::rename(folder.hostFile(QStringLiteral("new.ini")), folder.hostFile(QStringLiteral("Renamed.ini"))));
    EXPECT_FALSE(fileExists(QStringLiteral("D:\\NEW.INI")));
    EXPECT_EQ(findHostFile(QStringLiteral("D:\\renamed.INI")), folder.hostFile(QStringLiteral("Renamed.ini")));
    EXPECT_EQ(fileNames(QStringLiteral("D:\\")), (QStringList{"Old.ini", "Renamed.ini"}));

    age();
    EXPECT_TRUE(fileExists(QStringLiteral("D:\\old.INI")));
    ASSERT_TRUE(QFile::remove(folder.hostFile(QStringLiteral("Old.ini"))));
    folder.write(QStringLiteral("OLD.INI"), "again");
    EXPECT_EQ(findHostFile(QStringLiteral("D:\\old.ini")), folder.hostFile(QStringLiteral("OLD.INI")));
    EXPECT_EQ(readFile(QStringLiteral("D:\\Old.Ini")), std::string("again"));
    EXPECT_EQ(fileNames(QStringLiteral("D:\\")), (QStringList{"OLD.INI", "Renamed.ini"}));

    // A folder changed just now: files made right after a look-up, within the same clock tick, are found.
    for (int i = 0; i < 50; ++i) {
        const QString name = QStringLiteral("quick%1.ini").arg(i);
        EXPECT_FALSE(fileExists(QStringLiteral("D:\\") + name.toUpper()));
        folder.write(name, "x");
        EXPECT_TRUE(fileExists(QStringLiteral("D:\\") + name.toUpper())) << name.toStdString();
    }
}

// A folder whose change time lies within the last three seconds is listed again at every look-up: a change
// made in the same tick of a coarse clock leaves that time as it was, so a kept listing would miss it.
TEST(LookUp, AListingOfAFolderChangedWithinThreeSecondsIsNotKept)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("Old.ini"), "old");
    const std::filesystem::path host = QFile::encodeName(folder.hostPath()).toStdString();
    const auto changed = std::filesystem::file_time_type::clock::now() - std::chrono::milliseconds(1500);
    std::filesystem::last_write_time(host, changed);
    EXPECT_TRUE(fileExists(QStringLiteral("D:\\OLD.INI")));
    EXPECT_FALSE(fileExists(QStringLiteral("D:\\NEW.INI")));
    EXPECT_EQ(fileNames(QStringLiteral("D:\\")), QStringList{"Old.ini"});
    folder.write(QStringLiteral("New.ini"), "new");
    std::filesystem::last_write_time(host, changed); // the same change time, as a coarse clock would keep it
    EXPECT_EQ(fileNames(QStringLiteral("D:\\")), (QStringList{"New.ini", "Old.ini"}));
    EXPECT_TRUE(fileExists(QStringLiteral("D:\\NEW.INI")));
    EXPECT_EQ(findHostFile(QStringLiteral("D:\\new.ini")), folder.hostFile(QStringLiteral("New.ini")));
}

TEST(LookUp, NotReadyDriveFindsNothing)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("E=%1/gone"));
    EXPECT_FALSE(fileExists(QStringLiteral("E:\\a.ini")));
    EXPECT_FALSE(folderExists(QStringLiteral("E:\\")));
    EXPECT_FALSE(readFile(QStringLiteral("E:\\a.ini")));
    EXPECT_TRUE(fileNames(QStringLiteral("E:\\")).isEmpty());
}

TEST(Listing, NamesSortedWithoutRegardToCaseAndFilesApartFromFolders)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    for (const char* name : {"b.bmp", "C.BMP", "a.ini", "Quil2.ini", ".hidden"})
        folder.write(QString::fromLatin1(name), "x");
    QDir(folder.hostPath()).mkpath(QStringLiteral("Zeta"));
    QDir(folder.hostPath()).mkpath(QStringLiteral("alpha"));

    EXPECT_EQ(fileNames(QStringLiteral("d:\\")), (QStringList{"a.ini", "b.bmp", "C.BMP", "Quil2.ini"}));
    EXPECT_EQ(folderNames(QStringLiteral("D:\\")), (QStringList{"alpha", "Zeta"}));
    EXPECT_TRUE(fileNames(QStringLiteral("D:\\missing")).isEmpty());
}

#ifndef _WIN32
// The folder's files as Qt's own listing and case-insensitive comparison give them, whatever the entry is: links
// to files, folders, nothing or a pipe, hidden names, names Qt cannot decode, and names that sort differently
// lowered than upper-cased ("_" against letters) or only by their case.
TEST(Listing, FileNamesAreQtsFilesInQtsCaseInsensitiveOrder)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    const QString host = folder.hostPath();
    QStringList names = {"b.bmp",         "B.bmp",          "_a.ini",      "a_b",       "A[b",
                         "Zed",           "zeD.txt",        "~x",          "Quil2.ini", "quil10.ini",
                         "\u00e9t\u00e9", "\u00c9T\u00c9z", "stra\u00dfe", "STRASSE",   "\u0130i",
                         "\U0001F600",    "\uFF21wide",     "a b",         "a.B.c",     ".hidden"};
    for (const QString& name : names)
        folder.write(name, "x");
    // Random ASCII names, so the order of punctuation against letters of either case is covered, here and in a
    // folder of ASCII names alone.
    QDir(host).mkpath(QStringLiteral("ascii"));
    std::srand(29);
    for (int i = 0; i < 300; ++i) {
        QString name;
        for (int n = 1 + std::rand() % 6; n > 0; --n) {
            const char c = static_cast<char>(0x21 + std::rand() % 0x5E);
            name += QLatin1Char(c == '/' || c == ':' ? 'q' : c); // no folder, no Qt resource
        }
        if (!name.startsWith(QLatin1Char('.'))) {
            folder.write(name, "x");
            folder.write(QStringLiteral("ascii/") + name, "x");
        }
        // Long names that share their first eight or sixteen characters, in either case.
        const QString tail = name.startsWith(QLatin1Char('.')) ? name.mid(1) : name;
        folder.write(QStringLiteral("ascii/") + (i % 2 ? "SharedPrefix" : "sharedpREFIX") + tail, "x");
        if (i % 3 == 0)
            folder.write(QStringLiteral("ascii/") + (i % 2 ? "Sixteen-Letters_" : "sixteen-letters_") + tail, "x");
    }
    for (const char* name :
         {"abcdefgh", "ABCDEFGHi", "abcdefg", "abcdefghijklmnop", "ABCDEFGHIJKLMNOP", "abcdefghijklmnopq",
          "abcdefghijklmnoP_", "Abcdefghijklmnopq", "abcdefgh_", "abcdefghijklmno"})
        folder.write(QStringLiteral("ascii/") + QLatin1String(name), "x");
    QDir(host).mkpath(QStringLiteral("folder.bmp"));
    ASSERT_EQ(::symlink("b.bmp", QFile::encodeName(host + "/to-file").constData()), 0);
    ASSERT_EQ(::symlink("folder.bmp", QFile::encodeName(host + "/to-folder").constData()), 0);
    ASSERT_EQ(::symlink("gone", QFile::encodeName(host + "/to-nothing").constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(host + "/pipe").constData(), 0600), 0);
    ASSERT_EQ(::symlink("pipe", QFile::encodeName(host + "/to-pipe").constData()), 0);
    const QByteArray undecodable = QFile::encodeName(host) + "/bad\xff.ini";
    const int fd = ::open(undecodable.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Qt cannot see the name to remove it with the folder.
    const std::unique_ptr<const char, std::function<void(const char*)>> removal(undecodable.constData(), ::unlink);

    const auto qtFiles = [](const QString& hostFolder) {
        QStringList names = QDir(hostFolder).entryList(QDir::Files | QDir::NoDotAndDotDot);
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        return names;
    };
    const QStringList expected = qtFiles(host);
    ASSERT_GT(expected.size(), 250);
    EXPECT_TRUE(expected.contains(QStringLiteral("to-file")) && expected.contains(QStringLiteral("to-pipe")));
    EXPECT_EQ(fileNames(QStringLiteral("D:\\")), expected);
    const QStringList ascii = qtFiles(host + QStringLiteral("/ascii"));
    ASSERT_GT(ascii.size(), 600);
    EXPECT_EQ(fileNames(QStringLiteral("D:\\ascii")), ascii);
}

// A settled folder's walk is kept, but what a link in it leads to is asked anew: a link whose file became a
// folder elsewhere, the folder itself unchanged, is no file any more.
TEST(Listing, AKeptFolderTellsWhatItsLinksLeadToNow)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    const QString host = folder.hostPath();
    folder.write(QStringLiteral("other/target"), "x");
    folder.write(QStringLiteral("a.ini"), "x");
    ASSERT_EQ(::symlink("other/target", QFile::encodeName(host + "/link.bmp").constData()), 0);
    std::filesystem::last_write_time(QFile::encodeName(host).toStdString(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(fileNames(QStringLiteral("D:\\")), (QStringList{"a.ini", "link.bmp"}));
    ASSERT_TRUE(QFile::remove(host + QStringLiteral("/other/target")));
    ASSERT_TRUE(QDir(host).mkpath(QStringLiteral("other/target")));
    EXPECT_EQ(fileNames(QStringLiteral("D:\\")), QStringList{"a.ini"});
}

// The entries a name matches without regard to case, for the look-up of a name not spelled as on disk: every
// entry Qt lists (folders, hidden names, broken links and pipes among them), in the order of a plain sort,
// compared as Qt compares without regard to case.
TEST(LookUp, NamesMatchedIgnoringCaseAreQtsEntriesInPlainOrder)
{
    const QTemporaryDir dir;
    const QString host = dir.path();
    const QStringList names = {"Menu.ini",    "MENU.INI",    "menu.ini", "mEnu.Ini", ".Hidden", ".HIDDEN", "\u00e4.bmp",
                               "\u00c4.BMP",  "stra\u00dfe", "STRASSE",  "\u1e9e",   "\u00df",  "K",       "\u212a",
                               "\U0001F600x", "\U0001F600X", "_a",       "_A",       "Folder",  "folder.x"};
    for (const QString& name : names) {
        QFile file(host + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Enough names that the index of a folder's names has long runs to search.
    for (int i = 0; i < 300; ++i) {
        QFile file(host + QStringLiteral("/Name%1.%2").arg(i).arg(i % 2 ? "TXT" : "txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir(host).mkpath(QStringLiteral("FOLDER"));
    ASSERT_EQ(::symlink("gone", QFile::encodeName(host + "/folder.X").constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(host + "/Pipe").constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(host + "/pipe").constData(), 0600), 0);

    QStringList all = QDir(host).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    std::sort(all.begin(), all.end());
    ASSERT_GT(all.size(), 320);
    QStringList asked = all;
    asked << QStringLiteral("MeNu.InI") << QStringLiteral(".hidden") << QStringLiteral("k") << QStringLiteral("PIPE")
          << QStringLiteral("\u00e4.BmP") << QStringLiteral("nothing") << QStringLiteral("NAME7.txt")
          << QStringLiteral("name299.TXT");
    for (const QString& name : asked) {
        QStringList expected;
        for (const QString& entry : all)
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                expected.append(entry);
        EXPECT_EQ(FolderListing::matchesIgnoringCase(host, name), expected) << name.toStdString();
    }
}
#endif

TEST(Listing, PatternsUseOnlyStarAndQuestionMarkAndIgnoreCase)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"logo.bmp", "*.bmp", true},
        {"LOGO.BMP", "*.bmp", true},
        {"logo.bmpx", "*.bmp", false},
        {"quil2.ini", "Quil*.INI", true},
        {"Quillora.ini", "Quil*.INI", true},
        {"menu.ini", "Quil*.INI", false},
        {"a1.ini", "a?.ini", true},
        {"a.ini", "a?.ini", false},
        {"a12.ini", "a?.ini", false},
        {"README", "*.*", true},
        {"x", "*", true},
        {"[a].txt", "[a].txt", true},
        {"a.txt", "[a].txt", false},
        {"x.bmp", "*.ico;*.bmp", true},
        {"x.gif", "*.ico;*.bmp", false},
        {"aXbXc", "a*b*c", true},
        {"abc", "a*b*c*d", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesPattern(QString::fromLatin1(c.name), QString::fromLatin1(c.pattern)), c.matches)
            << c.name << " ~ " << c.pattern;
}

TEST(AtomicWrite, CreatesAndReplacesTheFileFoundWithoutRegardToCase)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    ASSERT_TRUE(
        worked(writeFileAtomically(folder.path(QStringLiteral("new.ini")), std::string("a\r\nb\r\n\0\xff", 8))));
    EXPECT_EQ(folder.read(QStringLiteral("new.ini")), QByteArray("a\r\nb\r\n\0\xff", 8));

    folder.write(QStringLiteral("Quillora.INI"), "old contents, longer than the new");
    ASSERT_TRUE(worked(writeFileAtomically(folder.path(QStringLiteral("quillora.ini")), "new")));
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.INI")), QByteArray("new"));
    EXPECT_EQ(filesIn(folder.hostPath()), (QStringList{"Quillora.INI", "new.ini"}));
}

TEST(AtomicWrite, AFileSizeLimitFailsTheWriteAndKeepsTheOldFiles)
{
    if (!quillora::testing::inFaultChild())
        return;
    ProgramFolder folder(faultDrives());
    replaceOnAFailingDisk(folder, [] { quillora::testing::limitFileSize(4096); });
    // Within the limit all goes well.
    EXPECT_TRUE(writeFileAtomically(QStringLiteral("D:\\small.ini"), std::string(4096, 's')));
    EXPECT_EQ(folder.read(QStringLiteral("small.ini")), QByteArray(4096, 's'));
}

TEST(AtomicWrite, AFullDiskFailsTheWriteAndKeepsTheOldFiles)
{
    ProgramFolder folder(faultDrives());
    quillora::testing::FullTmpfs disk(folder.hostPath());
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs can be mounted by root only";
    replaceOnAFailingDisk(folder, [&disk] { disk.fill(); });
}

// Owners and permission bits are POSIX: Windows files have neither.
#ifndef _WIN32
namespace {

mode_t modeOf(const QString& hostPath)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(hostPath).constData(), &st), 0);
    return st.st_mode & 07777;
}

} // namespace

TEST(AtomicWrite, TheReplacedFileKeepsItsPermissionBits)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("menu.ini"), "old");
    folder.write(QStringLiteral("logo.bmp"), "old");
    folder.write(QStringLiteral("from.bmp"), "new");
    // The set-id and sticky bits too: a replaced file keeps its whole mode.
    for (mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0755), mode_t(04755), mode_t(02750), mode_t(01644)}) {
        ASSERT_EQ(::chmod(QFile::encodeName(folder.hostFile(QStringLiteral("menu.ini"))).constData(), mode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.hostFile(QStringLiteral("logo.bmp"))).constData(), mode), 0);
        ASSERT_TRUE(writeFileAtomically(QStringLiteral("D:\\menu.ini"), "new"));
        ASSERT_TRUE(copyFile(QStringLiteral("D:\\from.bmp"), QStringLiteral("D:\\logo.bmp")));
        EXPECT_EQ(modeOf(folder.hostFile(QStringLiteral("menu.ini"))), mode);
        EXPECT_EQ(modeOf(folder.hostFile(QStringLiteral("logo.bmp"))), mode);
    }
    EXPECT_EQ(folder.read(QStringLiteral("logo.bmp")), QByteArray("new"));
}

// A sync or a close that fails below Qt: the write and the copy fail with the system's reason, and the old
// files stay as they were.
struct FailingCall {
    const char* variable;
    int error;
    const char* says = nullptr; // the reason given; the error's own text when null
};

class FailingCalls : public ::testing::TestWithParam<FailingCall> {};

TEST_P(FailingCalls, FailTheSaveWithTheReasonAndKeepTheOldFiles)
{
    const FailingCall& call = GetParam();
    if (!quillora::testing::inShimChild({{QString::fromLatin1(call.variable), QString::number(call.error)}}))
        return;
    ProgramFolder folder(QStringLiteral("D=%1"));
    const QByteArray old("[old]\r\n");
    folder.write(QStringLiteral("menu.ini"), old);
    folder.write(QStringLiteral("to.bmp"), old);
    folder.write(QStringLiteral("from.bmp"), "picture");
    const QString reason = call.says ? QString::fromUtf8(call.says) : QString::fromLocal8Bit(std::strerror(call.error));
    ScopedEnv shimFolder("QUILLORA_SHIM_FOLDER", QFile::encodeName(QFileInfo(folder.hostPath()).canonicalFilePath()));
    QString error = writeFileAtomically(QStringLiteral("D:\\menu.ini"), "new").reason();
    EXPECT_TRUE(error.contains(reason)) << error.toStdString();
    error = copyFile(QStringLiteral("D:\\from.bmp"), QStringLiteral("D:\\to.bmp")).reason();
    EXPECT_TRUE(error.contains(reason)) << error.toStdString();
    EXPECT_FALSE(writeFileAtomically(QStringLiteral("D:\\fresh.ini"), "new"));
    shimFolder.set(std::nullopt);

    EXPECT_EQ(folder.read(QStringLiteral("menu.ini")), old);
    EXPECT_EQ(folder.read(QStringLiteral("to.bmp")), old);
    EXPECT_EQ(filesIn(folder.hostPath()), (QStringList{"from.bmp", "menu.ini", "to.bmp"}));
}

INSTANTIATE_TEST_SUITE_P(
    SyncAndClose, FailingCalls,
    ::testing::Values(FailingCall{"QUILLORA_SHIM_SYNC_ERRNO", EIO}, FailingCall{"QUILLORA_SHIM_SYNC_ERRNO", ENOSPC},
                      FailingCall{"QUILLORA_SHIM_SYNC_ERRNO", EDQUOT}, FailingCall{"QUILLORA_SHIM_CLOSE_ERRNO", EIO},
                      // a disk that takes no bytes and says nothing is not asked for ever
                      FailingCall{"QUILLORA_SHIM_WRITE_ZERO", 1, "The disk took none of the bytes written"}));

// The new file is in place when the folder's sync fails: the save and the copy succeed, with the caution that the
// file may not survive a power cut.
TEST(AtomicWrite, AFolderSyncFailingAfterTheRenameSavesWithACaution)
{
    if (!quillora::testing::inShimChild({{QStringLiteral("QUILLORA_SHIM_FOLDER_SYNC_ERRNO"), QString::number(EIO)}}))
        return;
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("menu.ini"), "old");
    folder.write(QStringLiteral("from.bmp"), "picture");
    ScopedEnv shimFolder("QUILLORA_SHIM_FOLDER", QFile::encodeName(QFileInfo(folder.hostPath()).canonicalFilePath()));
    const auto saved = writeFileAtomically(QStringLiteral("D:\\menu.ini"), "new");
    ASSERT_TRUE(worked(saved));
    const QString says = QStringLiteral("The file was saved, but the disk did not confirm its folder (%1): the file "
                                        "may not survive a power cut")
                             .arg(QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(saved->caution, says);
    const auto copied = copyFile(QStringLiteral("D:\\from.bmp"), QStringLiteral("D:\\to.bmp"));
    ASSERT_TRUE(worked(copied));
    EXPECT_EQ(copied->caution, says);
    shimFolder.set(std::nullopt);
    const auto again = writeFileAtomically(QStringLiteral("D:\\menu.ini"), "newer");
    ASSERT_TRUE(worked(again));
    EXPECT_EQ(again->caution, QString());
    EXPECT_EQ(folder.read(QStringLiteral("to.bmp")), QByteArray("picture"));
    EXPECT_EQ(folder.read(QStringLiteral("menu.ini")), QByteArray("newer"));
    EXPECT_EQ(filesIn(folder.hostPath()), (QStringList{"from.bmp", "menu.ini", "to.bmp"}));
}

// Right after the save has looked at the name (the first time, the second, ... each moment in turn), it becomes
// a link to another user's file outside the folder: the save may fail or replace the link inside the folder, but
// it never writes through the link.
TEST(Links, ALinkSwappedInDuringASaveIsNeverWrittenThrough)
{
    if (!quillora::testing::inShimChild({}))
        return;
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outside");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("from.bmp"), "picture");
    const QString real = QFileInfo(folder.hostPath()).canonicalFilePath();
    struct Save {
        const char* name;
        std::function<bool()> run;
    };
    const Save saves[] = {
        {"Quillora.ini", [] { return writeFileAtomically(QStringLiteral("D:\\Quillora.ini"), "new").ok(); }},
        {"Logo.bmp", [] { return copyFile(QStringLiteral("D:\\from.bmp"), QStringLiteral("D:\\Logo.bmp")).ok(); }},
    };
    for (const Save& save : saves) {
        const QString name = QString::fromLatin1(save.name);
        const ScopedEnv swap("QUILLORA_SHIM_SWAP", QFile::encodeName(real + QLatin1Char('/') + name));
        const ScopedEnv swapTo("QUILLORA_SHIM_SWAP_TO", QFile::encodeName(secret));
        ScopedEnv swapAfter("QUILLORA_SHIM_SWAP_AFTER");
        ScopedEnv swapped("QUILLORA_SHIM_SWAPPED");
        int moment = 1;
        for (;; ++moment) {
            QFile::remove(folder.hostFile(name));
            folder.write(name, "old");
            swapAfter.set(QByteArray::number(moment));
            swapped.set(std::nullopt);
            const bool saved = save.run();
            if (qgetenv("QUILLORA_SHIM_SWAPPED").isEmpty())
                break; // the save looked at the name fewer times than this
            QFile f(secret);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("outside")) << save.name << " at moment " << moment;
            EXPECT_EQ(modeOf(secret), mode_t(0600));
            EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"secret"});
            if (saved) {
                EXPECT_FALSE(QFileInfo(folder.hostFile(name)).isSymLink()) << save.name << " at moment " << moment;
            }
        }
        EXPECT_GT(moment, 1) << "the link was never swapped in: " << save.name;
    }
}

namespace {

// A file's bytes made what a swap test needs, and read back ("(missing)" when there is none).
void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

// The program folder's own entry is swapped, just before each of the save's opens and resolutions in turn, for a
// link to another folder or for that folder itself, moved into its place. Another folder's Quillora.ini is never
// written, and the program folder holds either the old file or the saved one, as the save said.
TEST(Links, AProgramFolderSwappedDuringASaveIsNeverWrittenThrough)
{
    if (!quillora::testing::inShimChild({}))
        return;
    ProgramFolder holder(QStringLiteral("D=%1"));
    const QString holderReal = QFileInfo(holder.hostPath()).canonicalFilePath();
    const struct {
        const char* name;
        const char* folder; // the program folder, below the drive's root
        const char* kind;
    } cases[] = {
        {"the root, for a link", "", "link"},
        {"the root, for a folder", "", "folder"},
        {"a folder below it, for a link", "cd/Quillora", "link"},
        {"a folder below it, for a folder", "cd/Quillora", "folder"},
    };
    for (const auto& c : cases) {
        QTemporaryDir outside;
        const QString other = outside.filePath(QStringLiteral("other"));
        const QString program = c.folder[0] ? holderReal + QLatin1Char('/') + QLatin1String(c.folder) : holderReal;
        const QString moved = program + QStringLiteral(".moved");
        QDir().mkpath(program);
        QDir().mkpath(other);
        const ScopedEnv programFolderEnv("QUILLORA_FOLDER", QFile::encodeName(program));
        const ScopedEnv drives("QUILLORA_DRIVES", QFile::encodeName(QStringLiteral("D=") + holderReal));
        reloadEnvironment();
        const ScopedEnv swapEntry("QUILLORA_SHIM_SWAP_ENTRY", QFile::encodeName(program));
        const ScopedEnv swapEntryTo("QUILLORA_SHIM_SWAP_ENTRY_TO", QFile::encodeName(other));
        const ScopedEnv swapEntryKind("QUILLORA_SHIM_SWAP_ENTRY_KIND", QByteArray(c.kind));
        ScopedEnv swapEntryAt("QUILLORA_SHIM_SWAP_ENTRY_AT");
        ScopedEnv swapped("QUILLORA_SHIM_SWAPPED");
        int moment = 1;
        for (;; ++moment) {
            putBytes(program + QStringLiteral("/Quillora.ini"), "old");
            putBytes(other + QStringLiteral("/Quillora.ini"), "other");
            swapEntryAt.set(QByteArray::number(moment));
            swapped.set(std::nullopt);
            const bool saved =
                writeFileAtomically(joinPath(programFolder(), QStringLiteral("Quillora.ini")), "new").ok();
            const bool wasSwapped = !qgetenv("QUILLORA_SHIM_SWAPPED").isEmpty();
            swapEntryAt.set(std::nullopt);
            if (!wasSwapped) {
                EXPECT_TRUE(saved) << c.name;
                EXPECT_EQ(bytesOf(program + QStringLiteral("/Quillora.ini")), QByteArray("new")) << c.name;
                break; // the save opened and resolved fewer names than this
            }
            if (QFileInfo(program).isSymLink())
                ASSERT_TRUE(QFile::remove(program));
            else
                ASSERT_TRUE(QDir().rename(program, other));
            ASSERT_TRUE(QDir().rename(moved, program));
            EXPECT_EQ(bytesOf(other + QStringLiteral("/Quillora.ini")), QByteArray("other"))
                << c.name << " at " << moment;
            EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden), QStringList{"Quillora.ini"})
                << c.name << " at " << moment;
            EXPECT_EQ(bytesOf(program + QStringLiteral("/Quillora.ini")), saved ? QByteArray("new") : QByteArray("old"))
                << c.name << " at " << moment;
        }
        EXPECT_GT(moment, 2) << "the folder was swapped at fewer moments than expected: " << c.name;
    }
}

// A folder on the way from the drive's root to the file, outside the program folder or below it, becomes, just
// before each of the save's opens and resolutions in turn (the walk's open of that very name below its parent's
// descriptor among them), a link to a folder outside the drive: the file there is never written.
TEST(Links, AFolderOnTheWayToTheFileIsNeverFollowedOutOfTheDrive)
{
    if (!quillora::testing::inShimChild({}))
        return;
    ProgramFolder holder(QStringLiteral("D=%1"));
    const QString root = QFileInfo(holder.hostPath()).canonicalFilePath();
    const QString program = root + QStringLiteral("/cd/Quillora");
    const struct {
        const char* name;
        const char* folder; // below the drive's root, swapped
        const char* windowsPath;
    } cases[] = {
        {"a folder outside the program folder", "docs", "D:\\docs\\notes.txt"},
        {"a folder below the program folder", "cd/Quillora/sub", "D:\\cd\\Quillora\\sub\\notes.txt"},
    };
    for (const auto& c : cases) {
        const QString folder = root + QLatin1Char('/') + QLatin1String(c.folder);
        QTemporaryDir outside;
        const QString other = outside.filePath(QStringLiteral("other"));
        ASSERT_TRUE(QDir().mkpath(program) && QDir().mkpath(folder) && QDir().mkpath(other));
        const ScopedEnv folderEnv("QUILLORA_FOLDER", QFile::encodeName(program));
        const ScopedEnv drivesEnv("QUILLORA_DRIVES", QFile::encodeName(QStringLiteral("D=") + root));
        reloadEnvironment();
        const ScopedEnv entry("QUILLORA_SHIM_SWAP_ENTRY", QFile::encodeName(folder));
        const ScopedEnv to("QUILLORA_SHIM_SWAP_ENTRY_TO", QFile::encodeName(other));
        const ScopedEnv kind("QUILLORA_SHIM_SWAP_ENTRY_KIND", "link");
        int moment = 1;
        for (;; ++moment) {
            putBytes(folder + QStringLiteral("/notes.txt"), "old");
            putBytes(other + QStringLiteral("/notes.txt"), "other");
            qputenv("QUILLORA_SHIM_SWAP_ENTRY_AT", QByteArray::number(moment));
            qunsetenv("QUILLORA_SHIM_SWAPPED");
            const bool saved = writeFileAtomically(QString::fromLatin1(c.windowsPath), "new").ok();
            const bool swapped = !qgetenv("QUILLORA_SHIM_SWAPPED").isEmpty();
            qunsetenv("QUILLORA_SHIM_SWAP_ENTRY_AT");
            if (!swapped) {
                EXPECT_TRUE(saved) << c.name;
                EXPECT_EQ(bytesOf(folder + QStringLiteral("/notes.txt")), QByteArray("new")) << c.name;
                break; // the save opened and resolved fewer names than this
            }
            ASSERT_TRUE(QFileInfo(folder).isSymLink()) << c.name << " at " << moment;
            ASSERT_TRUE(QFile::remove(folder));
            ASSERT_TRUE(QDir().rename(folder + QStringLiteral(".moved"), folder));
            EXPECT_EQ(bytesOf(other + QStringLiteral("/notes.txt")), QByteArray("other")) << c.name << " at " << moment;
            EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"})
                << c.name << " at " << moment;
            EXPECT_EQ(bytesOf(folder + QStringLiteral("/notes.txt")), saved ? QByteArray("new") : QByteArray("old"))
                << c.name << " at " << moment;
        }
        EXPECT_GT(moment, 1) << "the folder was never swapped: " << c.name;
    }
}

// Each kind of file is read up to what Windows reads of it and no further; what is no regular file is refused
// before a byte is read, so a FIFO no one writes to and an endless device end the read at once.
TEST(BoundedReads, AreRefusedUnreadAboveTheirKindsLimitOrWhenNoRegularFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "no FIFOs or devices in Windows folders";
#else
    QTemporaryDir dir;
    const auto sized = [&](const char* name, qint64 size) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(size)); // sparse
        return path;
    };
    const QString fifo = dir.filePath(QStringLiteral("pipe.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.bmp"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    using quillora::menudef::FileKind;
    const struct {
        QString path;
        FileKind kind;
        qint64 size; // -1: refused
        QString says;
    } cases[] = {
        {sized("Autorun.inf", 64 * 1024), FileKind::Autorun, 64 * 1024, {}},
        {sized("AUTORUN.INF", 64 * 1024 + 1), FileKind::Autorun, -1,
         QStringLiteral(" is 65537 bytes, more than Windows reads of Autorun.inf (64 KB)")},
        {sized("title.bmp", 2ll * 1024 * 1024 * 1024 + 1), FileKind::Bitmap, -1,
         QStringLiteral(" is 2147483649 bytes, more than Windows loads of a bitmap (2 GB)")},
        {sized("menu.ini", 16 * 1024 * 1024 + 1), FileKind::Menu, -1,
         QStringLiteral(" is 16777217 bytes, more than a menu file may hold (16 MB)")},
        {fifo, FileKind::Menu, -1, QStringLiteral(" is not a regular file")},
        {zero, FileKind::Bitmap, -1, QStringLiteral(" is not a regular file")},
        {QStringLiteral("/dev/zero"), FileKind::MenuProgram, -1, QStringLiteral(" is not a regular file")},
    };
    for (const auto& c : cases) {
        const auto bytes = readHostFile(c.path, c.kind);
        EXPECT_EQ(bytes ? qint64(bytes->size()) : -1, c.size) << c.path.toStdString();
        EXPECT_EQ(bytes.reason().reason, c.size < 0 ? c.path + c.says : QString()) << c.path.toStdString();
        // The same bounds hold where the kind is told by the file's name.
        EXPECT_EQ(readHostFile(c.path).ok(), c.size >= 0) << c.path.toStdString();
    }
#endif
}

// A file of the folder is swapped for a FIFO just before each of the read's opens and resolutions in turn, after the
// look-up found a regular file there: the read is refused at once, never left waiting for a writer.
TEST(BoundedReads, AFifoSwappedInAfterTheLookUpIsRefusedAtOnce)
{
    if (!quillora::testing::inShimChild({}))
        return;
    ProgramFolder folder(QStringLiteral("D=%1"));
    const QString real = QFileInfo(folder.hostPath()).canonicalFilePath() + QStringLiteral("/Quillora.ini");
    QString host;
    FileBytes bytes = std::string();
    const int moments = quillora::testing::swapAtEachMoment(
        real, "fifo",
        [&] {
            folder.write(QStringLiteral("Quillora.ini"), "menu");
            host = findHostFile(QStringLiteral("D:\\Quillora.ini"));
            ASSERT_FALSE(host.isEmpty());
        },
        [&] { bytes = readHostFile(host); },
        [&](int moment, bool swapped) {
            if (swapped) {
                EXPECT_FALSE(bytes) << "at " << moment;
            } else {
                EXPECT_EQ(bytes, std::string("menu"));
            }
        });
    EXPECT_GT(moments, 1) << "the file was never swapped";
}

// A file grows, by someone else's write just after its size was asked and before its first byte is read, past what its
// kind may hold: the read itself stops one byte past the bound and refuses it. Grown to the bound exactly, it is read
// whole. The menu session, which asked the size first, refuses such a menu for its size.
TEST(BoundedReads, AFileThatGrowsPastItsLimitBeforeItsReadIsRefused)
{
    if (!quillora::testing::inShimChild({}))
        return;
    ProgramFolder folder(QStringLiteral("D=%1"));
    const QString real = QFileInfo(folder.hostPath()).canonicalFilePath();
    ScopedEnv grow("QUILLORA_SHIM_GROW");
    ScopedEnv growTo("QUILLORA_SHIM_GROW_TO");
    ScopedEnv grown("QUILLORA_SHIM_GROWN");
    const auto growing = [&](const QString& name, qint64 to) {
        const QString path = real + QLatin1Char('/') + name;
        putBytes(path, "[small]\r\n");
        grow.set(QFile::encodeName(path));
        growTo.set(QByteArray::number(to));
        grown.set(std::nullopt);
        return path;
    };
    using quillora::menudef::FileKind;
    constexpr qint64 kMenu = 16 * 1024 * 1024;
    const struct {
        const char* name;
        FileKind kind;
        qint64 grownTo;
        const char* says; // empty: read whole
    } cases[] = {
        {"Quillora.ini", FileKind::Menu, kMenu + 1, " is 16777217 bytes, more than a menu file may hold (16 MB)"},
        {"quilsub.ini", FileKind::Menu, kMenu, ""},
        {"Autorun.inf", FileKind::Autorun, 64 * 1024 + 1,
         " is 65537 bytes, more than Windows reads of Autorun.inf (64 KB)"},
    };
    for (const auto& c : cases) {
        const QString path = growing(QString::fromLatin1(c.name), c.grownTo);
        const auto bytes = readHostFile(path, c.kind);
        ASSERT_FALSE(qgetenv("QUILLORA_SHIM_GROWN").isEmpty()) << c.name << ": the file did not grow";
        EXPECT_EQ(bytes.reason().reason, c.says[0] ? path + QLatin1String(c.says) : QString()) << c.name;
        EXPECT_EQ(bytes ? qint64(bytes->size()) : -1, c.says[0] ? -1 : c.grownTo) << c.name;
    }

    growing(QStringLiteral("Quillora.ini"), kMenu + 1);
    const MenuFileLookup files;
    quillora::menudef::MenuSession session(files, {folder.windowsPath().toStdString()});
    const quillora::menudef::SessionSteps steps = session.start();
    ASSERT_FALSE(qgetenv("QUILLORA_SHIM_GROWN").isEmpty()) << "the menu did not grow";
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().kind, quillora::menudef::SessionStep::Kind::Message);
    EXPECT_NE(steps.front().text.find("is larger than a menu file can be (16 MB)"), std::string::npos)
        << steps.front().text;
    EXPECT_NE(steps.front().finding.find("is 16777217 bytes"), std::string::npos) << steps.front().finding;
    EXPECT_TRUE(session.ended());
}

namespace {

// A named user's entry with the owning group read-only and a mask that allows writing, in Linux's form.
QByteArray accessList()
{
    QByteArray list("\x02\0\0\0", 4);
    const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        const char bytes[8] = {char(tag & 0xff), char(tag >> 8),       char(permissions),     0,
                               char(id & 0xff),  char(id >> 8 & 0xff), char(id >> 16 & 0xff), char(id >> 24)};
        list.append(bytes, 8);
    };
    entry(0x01, 6, 0xffffffff); // owner rw-
    entry(0x02, 6, 12345);      // a named user rw-
    entry(0x04, 4, 0xffffffff); // the owning group r--
    entry(0x10, 6, 0xffffffff); // mask rw-
    entry(0x20, 4, 0xffffffff); // others r--
    return list;
}

QByteArray attributeOf(const QString& hostPath, const char* name)
{
    QByteArray value(4096, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(hostPath).constData(), name, value.data(), value.size());
    return size < 0 ? QByteArray() : value.left(size);
}

// The menu file, with an access list and a user attribute, saved once; false when this file system has neither.
bool saveWithAttributes(const ProgramFolder& folder)
{
    folder.write(QStringLiteral("menu.ini"), "old");
    const QByteArray host = QFile::encodeName(folder.hostFile(QStringLiteral("menu.ini")));
    const QByteArray list = accessList();
    if (::setxattr(host.constData(), "system.posix_acl_access", list.constData(), list.size(), 0) != 0 ||
        ::setxattr(host.constData(), "user.origin", "cd", 2, 0) != 0)
        return false;
    EXPECT_EQ(modeOf(folder.hostFile(QStringLiteral("menu.ini"))), mode_t(0664));
    EXPECT_TRUE(worked(writeFileAtomically(QStringLiteral("D:\\menu.ini"), "new")));
    EXPECT_EQ(folder.read(QStringLiteral("menu.ini")), QByteArray("new"));
    return true;
}

} // namespace

TEST(AtomicWrite, TheReplacedFileKeepsItsAccessListAndUserAttributes)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    if (!saveWithAttributes(folder))
        GTEST_SKIP() << "no access lists or user attributes on this file system";
    const QString file = folder.hostFile(QStringLiteral("menu.ini"));
    EXPECT_EQ(attributeOf(file, "system.posix_acl_access"), accessList());
    EXPECT_EQ(attributeOf(file, "user.origin"), QByteArray("cd"));
    EXPECT_EQ(modeOf(file), mode_t(0664));
}

// Where the list cannot be set on the new file, the save still goes through, and the owning group keeps read
// only: the list's mask would otherwise become its bits.
TEST(AtomicWrite, WithoutItsAccessListTheOwningGroupKeepsItsOwnBits)
{
    if (!quillora::testing::inShimChild({{QStringLiteral("QUILLORA_SHIM_XATTR_ERRNO"), QString::number(ENOTSUP)}}))
        return;
    ProgramFolder folder(QStringLiteral("D=%1"));
    if (!saveWithAttributes(folder))
        GTEST_SKIP() << "no access lists or user attributes on this file system";
    const QString file = folder.hostFile(QStringLiteral("menu.ini"));
    EXPECT_EQ(attributeOf(file, "system.posix_acl_access"), QByteArray());
    EXPECT_EQ(modeOf(file), mode_t(0644));
}

TEST(AtomicWrite, RootSavingAnotherUsersFileLeavesItTheirs)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("menu.ini"), "old");
    const QByteArray host = QFile::encodeName(folder.hostFile(QStringLiteral("menu.ini")));
    ASSERT_EQ(::chown(host.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(host.constData(), 0664), 0);
    ASSERT_TRUE(writeFileAtomically(QStringLiteral("D:\\menu.ini"), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(host.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(folder.read(QStringLiteral("menu.ini")), QByteArray("new"));
}

// A new file gets the mode the user's umask leaves of 0666, as every program's new files do.
TEST(AtomicWrite, ANewFileFollowsTheUmask)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        const QString name = QStringLiteral("new%1.ini").arg(mask, 0, 8);
        const mode_t old = ::umask(mask);
        const bool written = writeFileAtomically(folder.path(name), "new").ok();
        ::umask(old);
        ASSERT_TRUE(written) << name.toStdString();
        EXPECT_EQ(modeOf(folder.hostFile(name)), mode_t(0666 & ~mask)) << name.toStdString();
    }
}

// A read-only file is kept though its folder would let it be replaced. Root writes every file, so as root the
// save runs in a child as nobody, the folder and the file theirs.
TEST(AtomicWrite, AReadOnlyFileInAWritableFolderIsKept)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("menu.ini"), "old");
    folder.write(QStringLiteral("open.ini"), "old");
    const QByteArray root = QFile::encodeName(folder.hostPath());
    const QByteArray locked = QFile::encodeName(folder.hostFile(QStringLiteral("menu.ini")));
    const QByteArray open = QFile::encodeName(folder.hostFile(QStringLiteral("open.ini")));
    ASSERT_EQ(::chmod(locked.constData(), 0444), 0);
    const bool asNobody = geteuid() == 0;
    if (asNobody) {
        for (const QByteArray& path : {root, locked, open})
            ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
    }
    // 0: written, 1: refused, 125: nobody could not be become.
    const auto save = [&](const QString& name) {
        if (!asNobody)
            return writeFileAtomically(folder.path(name), "new") ? 0 : 1;
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(125);
            ::_exit(writeFileAtomically(folder.path(name), "new") ? 0 : 1);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const int control = save(QStringLiteral("open.ini"));
    if (control == 125)
        GTEST_SKIP() << "nobody cannot be become here";
    if (asNobody && control != 0)
        GTEST_SKIP() << "nobody cannot reach " << folder.hostPath().toStdString() << " (a folder above is closed)";
    EXPECT_EQ(control, 0);
    EXPECT_EQ(folder.read(QStringLiteral("open.ini")), QByteArray("new"));
    EXPECT_EQ(save(QStringLiteral("menu.ini")), 1);
    EXPECT_EQ(folder.read(QStringLiteral("menu.ini")), QByteArray("old"));
    EXPECT_EQ(modeOf(QFile::decodeName(locked)), mode_t(0444));
    for (const QByteArray& path : {root, locked, open})
        (void)::chown(path.constData(), ::geteuid(), ::getegid());
}
#endif

TEST(AtomicWrite, ErrorsAreReported)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    QDir(folder.hostPath()).mkpath(QStringLiteral("Folder"));
    const QString paths[] = {folder.path(QStringLiteral("no such folder\\menu.ini")),
                             folder.path(QStringLiteral("folder")), folder.windowsPath(),
                             QStringLiteral("Q:\\menu.ini"), QStringLiteral("menu.ini")};
    for (const QString& path : paths) {
        const QString error = writeFileAtomically(path, "x").reason();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
    EXPECT_EQ(filesIn(folder.hostPath()), QStringList{});
}

TEST(AtomicWrite, ReadOnlyFolderKeepsTheOldFile)
{
    if (!quillora::testing::readOnlyFoldersRefuseWrites())
        GTEST_SKIP() << "this user writes into read-only folders (root, or Windows)";
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("locked/menu.ini"), "old");
    const QString locked = folder.hostFile(QStringLiteral("locked"));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const QString error = writeFileAtomically(folder.path(QStringLiteral("locked\\menu.ini")), "new").reason();
    EXPECT_FALSE(error.isEmpty());
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(folder.read(QStringLiteral("locked/menu.ini")), QByteArray("old"));
}

TEST(Copy, ReplacesTheTargetAndNeverCopiesAFileOntoItself)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1;E=%1/sub"));
    const QByteArray picture(70000, '\x42'); // more than one read's worth
    folder.write(QStringLiteral("sub/Logo.bmp"), picture);
    folder.write(QStringLiteral("LOGO.BMP"), "old");

    ASSERT_TRUE(worked(copyFile(QStringLiteral("D:\\SUB\\logo.bmp"), QStringLiteral("D:\\logo.bmp"))));
    EXPECT_EQ(folder.read(QStringLiteral("LOGO.BMP")), picture);
    EXPECT_EQ(filesIn(folder.hostPath()), QStringList{"LOGO.BMP"});

    // The same file reached through another drive or another spelling.
    EXPECT_TRUE(sameFile(QStringLiteral("E:\\logo.bmp"), QStringLiteral("D:\\Sub\\LOGO.bmp")));
    EXPECT_FALSE(sameFile(QStringLiteral("E:\\logo.bmp"), QStringLiteral("D:\\logo.bmp")));
    EXPECT_FALSE(copyFile(QStringLiteral("E:\\logo.bmp"), QStringLiteral("D:\\sub\\logo.bmp")).reason().isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("sub/Logo.bmp")), picture);

    EXPECT_FALSE(copyFile(QStringLiteral("D:\\missing.bmp"), QStringLiteral("D:\\x.bmp")));
    EXPECT_FALSE(folder.exists(QStringLiteral("x.bmp")));
}

// Whether a name of the program folder really lies inside it: decided on whole path components (the folder
// "Quillora2" beside "Quillora" is outside), and a name whose real place cannot be told (a chain of links that
// ends in nothing or goes round) counts as outside. Inside, it is read and written; outside, neither.
TEST(Links, InsideTheProgramFolderIsTestedOnWholeNamesAndRealPlaces)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    const QString sibling = folder.hostPath() + QStringLiteral("2"); // the folder's name with "2" after it
    ASSERT_TRUE(QDir().mkpath(sibling));
    {
        QFile f(sibling + QStringLiteral("/secret.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outside");
    }
    folder.write(QStringLiteral("sub/real.ini"), "inside");
    folder.write(QStringLiteral("from.ini"), "copied");
    const QString base = QFileInfo(folder.hostPath()).fileName();
    const struct {
        const char* name;
        QStringList links; // the first is the name looked up; each links to the next
        bool inside;
    } cases[] = {
        {"the folder's name as a prefix", {"prefix.ini", sibling + "/secret.ini"}, false},
        {"the same, relative", {"relative.ini", "../" + base + "2/secret.ini"}, false},
        {"a chain ending in nothing", {"chain.ini", "middle.ini", "gone.ini"}, false},
        {"a chain ending in nothing outside", {"away.ini", sibling + "/gone.ini"}, false},
        {"a chain that goes round", {"round.ini", "round2.ini", "round.ini"}, false},
        {"a link inside", {"alias.ini", "sub/real.ini"}, true},
        {"a link out and back in", {"back.ini", "../" + base + "/sub/real.ini"}, true},
    };
    for (const auto& c : cases) {
        for (int i = 0; i + 1 < c.links.size(); ++i) {
            const QString from = folder.hostFile(c.links.at(i));
            if (!QFileInfo(from).isSymLink()) {
                ASSERT_TRUE(QFile::link(c.links.at(i + 1), from)) << c.name;
            }
        }
        const QString path = QStringLiteral("D:\\") + c.links.first();
        EXPECT_EQ(fileExists(path), c.inside) << c.name;
        EXPECT_EQ(readFile(path).ok(), c.inside) << c.name;
        EXPECT_EQ(writeFileAtomically(path, "written").ok(), c.inside) << c.name;
        EXPECT_EQ(copyFile(QStringLiteral("D:\\from.ini"), path).ok(), c.inside) << c.name;
    }
    QFile secret(sibling + QStringLiteral("/secret.ini"));
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    EXPECT_EQ(secret.readAll(), QByteArray("outside"));
    EXPECT_EQ(QDir(sibling).entryList(QDir::Files), QStringList{"secret.ini"});
    EXPECT_FALSE(folder.exists(QStringLiteral("gone.ini")));
    EXPECT_EQ(folder.read(QStringLiteral("sub/real.ini")), QByteArray("copied"));
    QDir(sibling).removeRecursively();
}

// A program folder reached through a link (an author's shortcut to the CD folder): its own files are inside it,
// and a link in it that leads out is caught all the same.
TEST(Links, AProgramFolderReachedThroughALinkKeepsItsFilesAndRefusesLinksOut)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    QTemporaryDir outside;
    {
        QFile f(outside.filePath(QStringLiteral("secret")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outside");
    }
    ProgramFolder holder;
    holder.write(QStringLiteral("real/menu.ini"), "menu");
    holder.write(QStringLiteral("real/sub/deep.ini"), "deep");
    ASSERT_TRUE(QFile::link(outside.path(), holder.hostFile(QStringLiteral("real/sub/away"))));
    ASSERT_TRUE(
        QFile::link(outside.filePath(QStringLiteral("secret")), holder.hostFile(QStringLiteral("real/out.ini"))));
    const QString via = holder.hostFile(QStringLiteral("via"));
    ASSERT_TRUE(QFile::link(holder.hostFile(QStringLiteral("real")), via));
    const ScopedEnv programFolderEnv("QUILLORA_FOLDER", via.toLocal8Bit());
    const ScopedEnv drives("QUILLORA_DRIVES", (QStringLiteral("D=") + via).toLocal8Bit());
    reloadEnvironment();

    EXPECT_EQ(readFile(QStringLiteral("D:\\menu.ini")), std::string("menu"));
    EXPECT_EQ(readFile(QStringLiteral("D:\\SUB\\deep.ini")), std::string("deep"));
    EXPECT_TRUE(writeFileAtomically(QStringLiteral("D:\\sub\\deep.ini"), "saved"));
    EXPECT_EQ(holder.read(QStringLiteral("real/sub/deep.ini")), QByteArray("saved"));
    for (const char* name : {"D:\\out.ini", "D:\\sub\\away\\secret"}) {
        EXPECT_FALSE(fileExists(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(writeFileAtomically(QString::fromLatin1(name), "written")) << name;
    }
    QFile secret(outside.filePath(QStringLiteral("secret")));
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    EXPECT_EQ(secret.readAll(), QByteArray("outside"));
}

// Blanks around a drive's folder in QUILLORA_DRIVES are no part of its name.
TEST(Drives, BlanksAroundADrivesFolderAreDropped)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder holder;
    holder.write(QStringLiteral("cd/menu.ini"), "menu");
    const ScopedEnv drives(
        "QUILLORA_DRIVES",
        (QStringLiteral("D=  ") + holder.hostFile(QStringLiteral("cd")) + QStringLiteral(" \t;")).toLocal8Bit());
    reloadEnvironment();
    EXPECT_EQ(readFile(QStringLiteral("D:\\menu.ini")), std::string("menu"));
}

// Links in the program folder: one that stays inside works, one that leads out is not there.
TEST(Links, ANameThatLeadsOutOfTheProgramFolderIsNeitherReadNorWritten)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outside");
    }
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("sub/real.ini"), "inside");
    folder.write(QStringLiteral("from.bmp"), "picture");
    const auto link = [&](const QString& target, const char* name) {
        ASSERT_TRUE(QFile::link(target, folder.hostFile(QString::fromLatin1(name)))) << name;
    };
    link(secret, "quilmore.ini");
    link(secret, "Logo.bmp");
    link(outside.filePath(QStringLiteral("missing")), "INIProg.ini");
    link(outside.path(), "away");
    link(folder.hostFile(QStringLiteral("sub/real.ini")), "alias.ini");
    // Links to folders, below a real folder: out of the program folder, and back into it.
    link(outside.path(), "sub/deeper");
    link(folder.hostFile(QStringLiteral("sub")), "inner");

    for (const char* name : {"D:\\quilmore.ini", "D:\\QUILMORE.INI", "D:\\Logo.bmp", "D:\\INIProg.ini",
                             "D:\\away\\secret", "D:\\sub\\deeper\\secret", "D:\\Sub\\Deeper\\SECRET"}) {
        const QString path = QString::fromLatin1(name);
        EXPECT_FALSE(fileExists(path)) << name;
        EXPECT_FALSE(readFile(path)) << name;
        const QString error = writeFileAtomically(path, "written").reason();
        EXPECT_FALSE(error.isEmpty()) << name;
        EXPECT_FALSE(copyFile(QStringLiteral("D:\\from.bmp"), path)) << name;
    }
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"secret"});
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("outside"));

    EXPECT_EQ(readFile(QStringLiteral("D:\\alias.ini")), std::string("inside"));
    EXPECT_EQ(readFile(QStringLiteral("D:\\inner\\real.ini")), std::string("inside"));
    EXPECT_TRUE(writeFileAtomically(QStringLiteral("D:\\alias.ini"), "saved"));
    EXPECT_EQ(folder.read(QStringLiteral("sub/real.ini")), QByteArray("saved"));
    EXPECT_TRUE(QFileInfo(folder.hostFile(QStringLiteral("alias.ini"))).isSymLink());
}

// A save's temporary file is told by its name alone, for the file it belongs to and for any file.
TEST(SaveTemporaries, AreToldByTheirNames)
{
    EXPECT_EQ(saveTemporaryName("Quillora.ini", 42), ".Quillora.ini.000042.tmp");
    EXPECT_EQ(saveTemporaryName("a", 1234567), ".a.234567.tmp");
    struct Case {
        const char* entry;
        bool any;
        bool ofQuilloraIni;
    };
    const Case cases[] = {
        {".Quillora.ini.000042.tmp", true, true},
        {".Quillora.ini.42.tmp", true, true}, // as older versions wrote them
        {".Quillora.ini.1234567.tmp", false, false},
        {".quillora.ini.000042.tmp", true, false},
        {".Sub.ini.000042.tmp", true, false},
        {".Quillora.ini..tmp", false, false},
        {".Quillora.ini.00004x.tmp", false, false},
        {"Quillora.ini.000042.tmp", false, false},
        {".Quillora.ini.000042.tmp~", false, false},
        {"..000042.tmp", false, false},
        {".000042.tmp", false, false},
        {".x.1.tmp", true, false},
        {"Quillora.ini", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSaveTemporary(c.entry), c.any) << c.entry;
        EXPECT_EQ(isSaveTemporaryOf(c.entry, "Quillora.ini"), c.ofQuilloraIni) << c.entry;
    }
    EXPECT_FALSE(isSaveTemporaryOf(".Quillora.ini.000042.tmp", ""));
}

// What saves killed mid-way left for the file saved is removed by the next save of it; what is left for other
// files, and the temporary file of a save still running (it holds its lock, or on Windows keeps it open), stays.
TEST(SaveTemporaries, ASaveRemovesWhatKilledSavesOfTheSameFileLeft)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("Quillora.ini"), "old");
    const QStringList left = {QString::fromStdString(saveTemporaryName("Quillora.ini", 123)),
                              QStringLiteral(".Quillora.ini.42.tmp")};
    const QStringList kept = {QStringLiteral(".Quillora.ini.000777.tmp"), QStringLiteral(".Sub.ini.000001.tmp"),
                              QStringLiteral(".quillora.ini.000002.tmp"), QStringLiteral("notes.tmp")};
    for (const QString& name : left + kept)
        folder.write(name, "part");
    QDir(folder.hostPath()).mkdir(QStringLiteral(".Quillora.ini.000555.tmp"));
#ifdef _WIN32
    // Open as a running save holds it: not to be deleted.
    QFile running(folder.hostFile(kept.first()));
    ASSERT_TRUE(running.open(QIODevice::ReadOnly));
#else
    const int running = ::open(QFile::encodeName(folder.hostFile(kept.first())).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
#endif

    EXPECT_TRUE(worked(writeFileAtomically(folder.path(QStringLiteral("QUILLORA.INI")), "new")));
#ifdef _WIN32
    running.close();
#else
    ::close(running);
#endif
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")), QByteArray("new"));
    QStringList expected = kept;
    expected.append(QStringLiteral("Quillora.ini"));
    expected.sort();
    EXPECT_EQ(filesIn(folder.hostPath()), expected);
    EXPECT_TRUE(QFileInfo(folder.hostFile(QStringLiteral(".Quillora.ini.000555.tmp"))).isDir());
}

#ifdef _WIN32
// A read-only file stays as it is, though its folder is writable; a replaced file keeps its attributes, here hidden.
TEST(AtomicWrite, OnWindowsAReadOnlyFileIsKeptAndAReplacedOneKeepsItsAttributes)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("locked.ini"), "old");
    folder.write(QStringLiteral("hidden.ini"), "old");
    const auto native = [&](const char* name) {
        return QDir::toNativeSeparators(folder.hostFile(QString::fromLatin1(name))).toStdWString();
    };
    ASSERT_TRUE(SetFileAttributesW(native("locked.ini").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(SetFileAttributesW(native("hidden.ini").c_str(), FILE_ATTRIBUTE_HIDDEN));
    const auto refused = writeFileAtomically(folder.path(QStringLiteral("locked.ini")), "new");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason(),
              QStringLiteral("Existing file %1 is not writable").arg(folder.path(QStringLiteral("locked.ini"))));
    EXPECT_TRUE(worked(writeFileAtomically(folder.path(QStringLiteral("hidden.ini")), "new")));
    EXPECT_NE(GetFileAttributesW(native("hidden.ini").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    ASSERT_TRUE(SetFileAttributesW(native("locked.ini").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(folder.read(QStringLiteral("locked.ini")), QByteArray("old"));
    EXPECT_EQ(folder.read(QStringLiteral("hidden.ini")), QByteArray("new"));
    EXPECT_EQ(filesIn(folder.hostPath()), (QStringList{"hidden.ini", "locked.ini"}));
}

// While a save runs, no folder on its way can be moved away (to put another or a link in its place): the save holds
// each of them; once it has ended, they can.
TEST(AtomicWrite, OnWindowsTheFoldersOfARunningSaveCannotBeMovedAway)
{
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("sub/deeper/menu.ini"), "old");
    const QString root = QFileInfo(folder.hostPath()).canonicalFilePath();
    const auto native = [&](const char* name) {
        return QDir::toNativeSeparators(root + QLatin1Char('/') + QLatin1String(name)).toStdWString();
    };
    quillora::platform::detail::FolderChain chain;
    chain.root = root;
    chain.names = {QStringLiteral("sub"), QStringLiteral("deeper")};
    {
        quillora::platform::detail::FileReplacement save;
        ASSERT_TRUE(worked(save.open(chain, QStringLiteral("menu.ini"))));
        for (const char* name : {"sub", "sub/deeper"})
            EXPECT_FALSE(MoveFileExW(native(name).c_str(), native("moved").c_str(), 0)) << name;
        ASSERT_TRUE(worked(save.write("new", 3)));
        ASSERT_TRUE(worked(save.commit()));
    }
    EXPECT_EQ(folder.read(QStringLiteral("sub/deeper/menu.ini")), QByteArray("new"));
    EXPECT_TRUE(MoveFileExW(native("sub").c_str(), native("moved").c_str(), 0));
}
#endif
