// The checker's file look-up on this machine's drives: what a path names, spelled as on disk.
#include "support/TestSupport.h"

#include "menudef/Checker.h"
#include "platform/MenuFileLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using quillora::menudef::FileLookup;
using quillora::platform::MenuFileLookup;
using quillora::testing::ProgramFolder;

// Builds a small tree on drive D, then puts a table of paths through find. The cases vary letter
// case, slash kind, a trailing backslash, links and an unmapped drive, and each hit must come back
// with its kind and the spelling on disk.
TEST(MenuFileLookup, FindsFilesAndFoldersSpelledAsOnDisk)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("Docs/Guide.TXT"), "guide");
    // The file Setup and the folder setup can lie side by side only where the file system tells
    // case apart. The three Setup cases in the table rest on that.
    folder.write(QStringLiteral("Setup"), "a file");
    QDir(folder.hostPath()).mkpath(QStringLiteral("setup"));
    QDir(folder.hostPath()).mkpath(QStringLiteral("Pictures/Old"));
    // A link that stays in the program folder is followed; one that leads out of it names nothing.
    QTemporaryDir outside;
    // In.ini leads to Docs/Guide.TXT, yet the look-up must report it under the link's own name,
    // D:\In.ini, not under its target's.
    ASSERT_TRUE(
        QFile::link(folder.hostFile(QStringLiteral("Docs/Guide.TXT")), folder.hostFile(QStringLiteral("In.ini"))));
    const QString secret = outside.filePath(QStringLiteral("secret.ini"));
    // Opening for writing creates the file, and the temporary QFile closes it at once. The target
    // must exist, so that Out.ini is refused for where it leads and not because it dangles.
    ASSERT_TRUE(QFile(secret).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(secret, folder.hostFile(QStringLiteral("Out.ini"))));

    struct Case {
        const char* path;
        std::optional<FileLookup::Kind> kind; // nothing: not found
        const char* spelled;
    };
    using Kind = FileLookup::Kind;
    const Case cases[] = {
        {"d:\\docs\\guide.txt", Kind::File, "D:\\Docs\\Guide.TXT"},
        {"D:\\DOCS\\GUIDE.TXT", Kind::File, "D:\\Docs\\Guide.TXT"},
        {"D:\\docs/guide.txt", Kind::File, "D:\\Docs\\Guide.TXT"}, // a slash leads into the folder too
        {"D:\\docs\\guide.txt\\", Kind::File, "D:\\Docs\\Guide.TXT"},
        {"D:\\pictures\\old", Kind::Folder, "D:\\Pictures\\Old"},
        {"D:\\", Kind::Folder, "D:\\"},
        // A file and a folder that differ only in case: the exact spelling wins, else the first in order.
        {"D:\\Setup", Kind::File, "D:\\Setup"},
        {"D:\\setup", Kind::Folder, "D:\\setup"},
        {"D:\\SETUP", Kind::File, "D:\\Setup"},
        {"D:\\docs\\missing.txt", std::nullopt, ""},
        {"D:\\in.ini", Kind::File, "D:\\In.ini"},
        {"D:\\out.ini", std::nullopt, ""},
        {"Q:\\docs\\guide.txt", std::nullopt, ""},
    };
    const MenuFileLookup files;
    // read has to refuse the outward link by itself, since a caller can ask for the contents
    // without calling find first.
    EXPECT_EQ(files.read("D:\\out.ini"), std::nullopt);
    for (const Case& c : cases) {
        const auto entry = files.find(c.path);
        // This must be an ASSERT: the lines below dereference both optionals, and once it holds, a
        // found entry means that c.kind has a value too.
        ASSERT_EQ(entry.has_value(), c.kind.has_value()) << c.path;
        if (!entry)
            continue;
        EXPECT_EQ(entry->kind, *c.kind) << c.path;
        // The path comes back in one form whatever was asked: the drive letter in upper case,
        // backslashes, and no trailing backslash except at a drive's root.
        EXPECT_EQ(entry->path, c.spelled) << c.path;
    }
}

// Covers the questions asked by path alone: contents, the names in a folder, and the host path,
// each for something present and something absent.
TEST(MenuFileLookup, ReadsListsAndSaysWhereAPathLies)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("Menus/Main.ini"), "[Menu]\r\n");
    folder.write(QStringLiteral("Menus/b.bmp"), "BM");
    QDir(folder.hostPath()).mkpath(QStringLiteral("Menus/Sub"));
    const MenuFileLookup files;

    // The path matches without regard to case, and the contents come back byte for byte, with the
    // carriage return kept.
    EXPECT_EQ(files.read("D:\\MENUS\\MAIN.INI"), std::optional<std::string>("[Menu]\r\n"));
    EXPECT_EQ(files.read("D:\\menus\\none.ini"), std::nullopt);
    // The folder Sub is left out, as only files are listed. The order ignores case: by byte value
    // "Main.ini" (M is 77) would come before "b.bmp" (b is 98).
    EXPECT_EQ(files.fileNames("D:\\menus"), (std::vector<std::string>{"b.bmp", "Main.ini"}));
    // A folder that does not exist gives an empty list, so a caller cannot tell it from an empty
    // folder by this call.
    EXPECT_TRUE(files.fileNames("D:\\nothing").empty());

    const std::string host = folder.hostPath().toStdString();
    EXPECT_EQ(files.hostPath("D:\\menus\\main.ini"), host + "/Menus/Main.ini");
    // Even the folder part keeps the spelling asked for, "menus", although the disk has "Menus".
    EXPECT_EQ(files.hostPath("D:\\menus\\none.ini"), host + "/menus/none.ini"); // missing: as asked
    // A drive outside the table has no place on the host, which the empty string tells.
    EXPECT_EQ(files.hostPath("Q:\\none.ini"), "");
}

// Takes one entry from find and keeps it while the file at its host path is replaced three times.
// readFound must look at what lies there now and give nothing for each replacement.
TEST(MenuFileLookup, AFileFoundIsReadWhereItLiesAndNotIfALinkOutOrAPipeIsSwappedIn)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("Menus/Main.ini"), "[Menu]\r\n");
    const MenuFileLookup files;
    const auto entry = files.find("D:\\MENUS\\MAIN.INI");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->host, folder.hostFile(QStringLiteral("Menus/Main.ini")).toStdString());
    // Eight bytes: the six of "[Menu]" and the two of the line break.
    EXPECT_EQ(entry->size, std::optional<std::uint64_t>(8));
    EXPECT_EQ(files.readFound(*entry), std::optional<std::string>("[Menu]\r\n"));
    EXPECT_FALSE(files.find("D:\\menus")->size); // a folder has no size to tell

    // Swapped in after the look-up: a link out of the program folder, a folder, a pipe (whose read would wait).
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.ini"));
    QFile secretFile(secret);
    // The file gets real contents, so reading through the link would return "secret" and could not
    // be mistaken for a refusal.
    ASSERT_TRUE(secretFile.open(QIODevice::WriteOnly) && secretFile.write("secret") == 6);
    secretFile.close();
    const QString host = folder.hostFile(QStringLiteral("Menus/Main.ini"));
    // QFile::link does not replace an existing file, so the name has to be freed first.
    ASSERT_TRUE(QFile::remove(host));
    ASSERT_TRUE(QFile::link(secret, host));
    EXPECT_EQ(files.readFound(*entry), std::nullopt) << "read through a link out of the program folder";
    // This removes the link itself and not the file it leads to, which frees the name for the
    // folder.
    ASSERT_TRUE(QFile::remove(host));
    ASSERT_TRUE(QDir().mkdir(host));
    EXPECT_EQ(files.readFound(*entry), std::nullopt);
#ifndef Q_OS_WIN
    ASSERT_TRUE(QDir().rmdir(host));
    // Opening a pipe for reading normally waits until a writer comes, and none does here. A
    // readFound that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(host).constData(), 0600), 0);
    EXPECT_EQ(files.readFound(*entry), std::nullopt);
#endif
}

namespace {

// The same look-up, telling nothing beyond what a path names: every size, read and host path is walked for anew.
class WalkingFiles : public FileLookup {
public:
    std::optional<Entry> find(std::string_view path) const override
    {
        auto entry = files_.find(path);
        if (entry) {
            // Without a host path and a size in the entry, the checker has to ask for both by
            // path.
            entry->host.clear();
            entry->size.reset();
        }
        return entry;
    }
    // The rest passes straight through, so both look-ups see the same files and a difference in
    // the checker's results can only stem from the two cleared fields.
    std::optional<std::string> read(std::string_view path) const override { return files_.read(path); }
    std::optional<std::uint64_t> fileSize(std::string_view path) const override { return files_.fileSize(path); }
    bool isSpecialFile(std::string_view path) const override { return files_.isSpecialFile(path); }
    std::vector<std::string> fileNames(std::string_view folder) const override { return files_.fileNames(folder); }
    std::string hostPath(std::string_view path) const override { return files_.hostPath(path); }
    std::string composed(std::string_view name) const override { return files_.composed(name); }

private:
    MenuFileLookup files_;
};

} // namespace

// The checker takes a menu's size, bytes and place from its one look-up: its findings and actions are those of a
// checker that walks to the file for each of them.
TEST(MenuFileLookup, TheCheckerTellsTheSameFromOneLookUpAsFromAWalkForEachQuestion)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    // Wraps button lines in a menu's head and tail. The buttons come without a final line break,
    // because one is added here. Each button is five lines, such as "&Sub", "25", "QUILSUB.INI",
    // an empty one and "0"; the last button of each menu ends in "1".
    const auto menu = [](const std::string& buttons) {
        return QByteArray::fromStdString("Quillora Menu Editor Menu Definition File. Version: 2.0.0\r\nMain\r\n"
                                         "logo.bmp\r\n2\r\n20\r\n0\r\n-1\r\n-1\r\n-1\r\n\r\n" +
                                         buttons + "\r\n\r\n\r\n\r\n");
    };
    folder.writeBitmap(QStringLiteral("Quillora/logo.bmp"), 8, 8);
    folder.write(QStringLiteral("docs/Guide.txt"), "guide");
    folder.write(QStringLiteral("Quillora/Quillora.ini"),
                 menu("&Sub\r\n25\r\nQUILSUB.INI\r\n\r\n0\r\n&Big\r\n25\r\nquilbig.ini\r\n\r\n0\r\n"
                      "&Guide\r\n25\r\n\\DOCS\\guide.txt\r\n\r\n0\r\n&Gone\r\n25\r\n\\docs\\gone.txt\r\n\r\n0\r\n"
                      "&Out\r\n25\r\nquilout.ini\r\n\r\n0\r\nE&xit\r\n25\r\n\r\n\r\n1"));
    // This menu leads back to the first one. The expected list names Quillora.ini once, so the
    // checker must not follow the circle again.
    folder.write(QStringLiteral("Quillora/quilsub.ini"), menu("&Back\r\n25\r\nquillora.ini\r\n\r\n1"));
    QFile big(folder.hostFile(QStringLiteral("Quillora/quilbig.ini"))); // over the 16 MB a menu may hold
    // resize sets the length, 17,825,792 bytes, without the test having to write that much data.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(17 * 1024 * 1024));
    big.close();
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("quilout.ini"));
    QFile secretFile(secret);
    // The file outside is a proper menu, so if the link were followed it would turn up among the
    // menus instead of as missing.
    ASSERT_TRUE(secretFile.open(QIODevice::WriteOnly) && secretFile.write(menu("E&xit\r\n25\r\n\r\n\r\n1")) > 0);
    secretFile.close();
    ASSERT_TRUE(QFile::link(secret, folder.hostFile(QStringLiteral("Quillora/quilout.ini"))));

    quillora::menudef::CheckOptions options;
    options.programFolder = "D:\\Quillora";
    const auto once = quillora::menudef::checkMenus(MenuFileLookup(), options);
    const auto walked = quillora::menudef::checkMenus(WalkingFiles(), options);
    // The first menu leads, then its submenus in button order, spelled as on disk. quilbig.ini is
    // listed although it cannot be read, while quilout.ini is not listed at all.
    EXPECT_EQ(once.menus, (std::vector<std::string>{"Quillora.ini", "quilsub.ini", "quilbig.ini"}));
    EXPECT_EQ(once.findings, walked.findings);
    EXPECT_EQ(once.actions, walked.actions);
    EXPECT_EQ(once.menus, walked.menus);
    // Counts the findings with one code, so that a finding reported twice fails as surely as one
    // left out.
    const auto code = [&](const std::string& wanted) {
        return std::count_if(once.findings.begin(), once.findings.end(),
                             [&](const auto& f) { return f.code == wanted; });
    };
    EXPECT_EQ(code("unreadable-menu"), 1) << "the menu over 16 MB";
    EXPECT_EQ(code("missing-submenu"), 1) << "the link out of the program folder";
    ASSERT_GE(once.actions.size(), 3u);
    // The button says QUILSUB.INI; the action must carry the name the file really has on the host.
    EXPECT_EQ(once.actions[0].hostPath, folder.hostFile(QStringLiteral("Quillora/quilsub.ini")).toStdString());
}
