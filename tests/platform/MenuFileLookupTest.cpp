// The checker's file look-up on this machine's drives: what a path names, spelled as on disk.
#include "support/TestSupport.h"

#include "platform/MenuFileLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using quillora::menudef::FileLookup;
using quillora::platform::MenuFileLookup;
using quillora::testing::ProgramFolder;

TEST(MenuFileLookup, FindsFilesAndFoldersSpelledAsOnDisk)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("Docs/Guide.TXT"), "guide");
    folder.write(QStringLiteral("Setup"), "a file");
    QDir(folder.hostPath()).mkpath(QStringLiteral("setup"));
    QDir(folder.hostPath()).mkpath(QStringLiteral("Pictures/Old"));
    // A link that stays in the program folder is followed; one that leads out of it names nothing.
    QTemporaryDir outside;
    ASSERT_TRUE(
        QFile::link(folder.hostFile(QStringLiteral("Docs/Guide.TXT")), folder.hostFile(QStringLiteral("In.ini"))));
    const QString secret = outside.filePath(QStringLiteral("secret.ini"));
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
    EXPECT_EQ(files.read("D:\\out.ini"), std::nullopt);
    for (const Case& c : cases) {
        const auto entry = files.find(c.path);
        ASSERT_EQ(entry.has_value(), c.kind.has_value()) << c.path;
        if (!entry)
            continue;
        EXPECT_EQ(entry->kind, *c.kind) << c.path;
        EXPECT_EQ(entry->path, c.spelled) << c.path;
    }
}

TEST(MenuFileLookup, ReadsListsAndSaysWhereAPathLies)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    ProgramFolder folder(QStringLiteral("D=%1"));
    folder.write(QStringLiteral("Menus/Main.ini"), "[Menu]\r\n");
    folder.write(QStringLiteral("Menus/b.bmp"), "BM");
    QDir(folder.hostPath()).mkpath(QStringLiteral("Menus/Sub"));
    const MenuFileLookup files;

    EXPECT_EQ(files.read("D:\\MENUS\\MAIN.INI"), std::optional<std::string>("[Menu]\r\n"));
    EXPECT_EQ(files.read("D:\\menus\\none.ini"), std::nullopt);
    EXPECT_EQ(files.fileNames("D:\\menus"), (std::vector<std::string>{"b.bmp", "Main.ini"}));
    EXPECT_TRUE(files.fileNames("D:\\nothing").empty());

    const std::string host = folder.hostPath().toStdString();
    EXPECT_EQ(files.hostPath("D:\\menus\\main.ini"), host + "/Menus/Main.ini");
    EXPECT_EQ(files.hostPath("D:\\menus\\none.ini"), host + "/menus/none.ini"); // missing: as asked
    EXPECT_EQ(files.hostPath("Q:\\none.ini"), "");
}
