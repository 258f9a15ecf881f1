// Which code page a folder's menus are read and written in: the folder's record, else the platform's.
#include "support/DiskFaults.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include "platform/CodePages.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using quillora::testing::ProgramFolder;
using quillora::testing::ScopedEnv;
using namespace quillora::platform;
using quillora::menudef::CodePage;

TEST(PlatformCodePage, TheSettingWinsOverTheLocaleWhichIsLcAllElseLcCtypeElseLang)
{
    if (quillora::testing::kWindowsDesktop)
        GTEST_SKIP() << "Windows gives its own ANSI code page";
    // A null pointer stands for a variable that is not set, as opposed to one set to an empty
    // string.
    struct Case {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        const char* setting;
        unsigned codePage;
    };
    // The language and country choose the page, not the encoding after the point: ru_RU.UTF-8
    // gives 1251, not 65001. UTF-8 comes only from the setting here, and a locale that names no
    // language, such as C.UTF-8, ends at 1252.
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", nullptr, 1251},
        {nullptr, "ja_JP.UTF-8", "ru_RU.UTF-8", nullptr, 932},
        {"el_GR.UTF-8", "ja_JP.UTF-8", "ru_RU.UTF-8", nullptr, 1253},
        {"", "", "pl_PL", nullptr, 1250}, // an empty variable is no choice
        {nullptr, nullptr, nullptr, nullptr, 1252},
        {nullptr, nullptr, "C.UTF-8", nullptr, 1252},
        {nullptr, nullptr, "ru_RU.UTF-8", "65001", 65001},
        {"ko_KR.UTF-8", nullptr, nullptr, "1250", 1250},
        {nullptr, nullptr, "ko_KR.UTF-8", "", 949},
    };
    for (const Case& c : cases) {
        // All four variables are given in each round, so that nothing in the machine's own
        // environment decides a result.
        const ScopedEnv lcAll("LC_ALL", c.lcAll);
        const ScopedEnv lcCtype("LC_CTYPE", c.lcCtype);
        const ScopedEnv lang("LANG", c.lang);
        const ScopedEnv setting("QUILLORA_CODEPAGE", c.setting);
        EXPECT_EQ(platformCodePage().number(), c.codePage)
            << (c.lcAll ? c.lcAll : "-") << ' ' << (c.lcCtype ? c.lcCtype : "-") << ' ' << (c.lang ? c.lang : "-")
            << ' ' << (c.setting ? c.setting : "-");
    }
}

TEST(PlatformCodePage, ASettingTheKitCannotUseIsRefusedWithTheReason)
{
    ScopedEnv setting("QUILLORA_CODEPAGE");
    for (const char* good : {"", "1251", "932", "65001"}) {
        setting.set(good);
        EXPECT_TRUE(checkCodePageSetting()) << good;
    }
    // Two kinds of refusal: 1200 is a number but no known page, while "cp1251" and "-1251" are not
    // taken as numbers at all.
    const std::pair<const char*, const char*> bad[] = {
        {"1200", "QUILLORA_CODEPAGE=1200: code page 1200 is not one this kit knows"},
        {"cp1251", "QUILLORA_CODEPAGE=cp1251: \"cp1251\" is not a code page's number"},
        {"-1251", "QUILLORA_CODEPAGE=-1251: \"-1251\" is not a code page's number"},
    };
    for (const auto& [value, reason] : bad) {
        setting.set(value);
        // From here to the end of the round this name hides the environment guard outside the
        // loop, so the variable has to be set before this line.
        const auto setting = checkCodePageSetting();
        EXPECT_FALSE(setting) << value;
        EXPECT_TRUE(setting.reason().startsWith(QLatin1String(reason))) << setting.reason().toStdString();
        // Until the program refuses to start, the setting counts as none.
        EXPECT_EQ(&platformCodePage(), &systemCodePage());
    }
}

TEST(FolderCodePage, TheRecordWinsAndAFileThatIsNoRecordCountsAsNone)
{
    const ProgramFolder folder;
    // Differs from the 1252 recorded below, so the page that comes back tells which source was
    // used. Pages are compared by address, which relies on utf8() and windows1252() giving the
    // same object at each call.
    const CodePage& platforms = CodePage::utf8(); // the platform's here
    FolderCodePage none = folderCodePage(folder.windowsPath(), platforms);
    EXPECT_EQ(none.page, &platforms);
    EXPECT_FALSE(none.recorded);
    EXPECT_EQ(none.recordName, QString());

    folder.write(QStringLiteral("QUILLORA.CPG"), "1252\r\n");
    const FolderCodePage recorded = folderCodePage(folder.windowsPath(), platforms);
    EXPECT_EQ(recorded.page, &CodePage::windows1252());
    EXPECT_TRUE(recorded.recorded);
    // Found whatever its letter case (Windows gives back the spelling asked for).
    EXPECT_EQ(recorded.recordName.compare(QStringLiteral("Quillora.cpg"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(recorded.problem, QString());

    // A line feed alone does not end a record. The file then counts as none and the platform's
    // page is used, but the problem is told.
    folder.write(QStringLiteral("QUILLORA.CPG"), "1252\n");
    const FolderCodePage broken = folderCodePage(folder.windowsPath(), platforms);
    EXPECT_EQ(broken.page, &platforms);
    EXPECT_FALSE(broken.recorded);
    EXPECT_EQ(broken.problem, QStringLiteral("holds something other than a code page's number and CR LF"));

    // Only the first bytes are read: a large file is told apart from a record without reading it whole.
    folder.write(QStringLiteral("QUILLORA.CPG"), QByteArray(1 << 20, '1'));
    // The file holds 1 << 20 = 1048576 digits, far above the limit of 16 bytes.
    EXPECT_EQ(folderCodePage(folder.windowsPath(), platforms).problem, QStringLiteral("is larger than 16 bytes"));
}

// The record is swapped for a FIFO just before each of its look-up's and its read's opens in turn: the folder's
// code page is then told as unreadable or absent at once, never left waiting for a writer (no program would start).
TEST(FolderCodePage, ARecordSwappedForAFifoIsNotWaitedOn)
{
    if (!quillora::testing::inShimChild({}))
        return;
    const ProgramFolder folder;
    const CodePage& platforms = CodePage::utf8();
    const QString real = QFileInfo(folder.hostPath()).canonicalFilePath() + QStringLiteral("/Quillora.cpg");
    const ScopedEnv swapEntry("QUILLORA_SHIM_SWAP_ENTRY", QFile::encodeName(real));
    const ScopedEnv swapEntryTo("QUILLORA_SHIM_SWAP_ENTRY_TO", QByteArray(""));
    const ScopedEnv swapEntryKind("QUILLORA_SHIM_SWAP_ENTRY_KIND", QByteArray("fifo"));
    ScopedEnv swapEntryAt("QUILLORA_SHIM_SWAP_ENTRY_AT");
    ScopedEnv swapped("QUILLORA_SHIM_SWAPPED");
    // Counts the opens from 1. The loop has no fixed bound: it ends in the first round where no
    // swap took place, which means the look-up made fewer opens than this number.
    int moment = 1;
    for (;; ++moment) {
        // Clears what the round before left under both names, so that each round begins with an
        // ordinary record.
        QFile::remove(real);
        QFile::remove(real + QStringLiteral(".moved"));
        folder.write(QStringLiteral("Quillora.cpg"), "1251\r\n");
        // Has to be emptied before the look-up, because a value found in it afterwards is the sign
        // that the swap happened.
        swapped.set(std::nullopt);
        swapEntryAt.set(QByteArray::number(moment));
        const FolderCodePage found = folderCodePage(folder.windowsPath(), platforms);
        // Switched off at once, so that the file work of the next round is not swapped too.
        swapEntryAt.set(std::nullopt);
        if (qgetenv("QUILLORA_SHIM_SWAPPED").isEmpty()) {
            EXPECT_TRUE(found.recorded);
            break;
        }
        EXPECT_FALSE(found.recorded) << "at " << moment;
        EXPECT_EQ(found.page, &platforms) << "at " << moment;
    }
    // Leaving the loop at 1 would mean that no open was ever met by a FIFO and the test had shown
    // nothing.
    EXPECT_GT(moment, 1) << "the record was never swapped";
}

TEST(FolderCodePage, SavingNeedsARecordForAnyCodePageButWindows1252OrWhereOneIsThere)
{
    const CodePage& w1252 = CodePage::windows1252();
    const CodePage& utf8 = CodePage::utf8();
    FolderCodePage none{&w1252, false, {}, {}};
    EXPECT_FALSE(needsCodePageRecord(none, w1252)) << "a Windows-1252 folder stays as it was";
    EXPECT_TRUE(needsCodePageRecord(none, utf8));
    FolderCodePage saysUtf8{&utf8, true, QStringLiteral("Quillora.cpg"), {}};
    EXPECT_FALSE(needsCodePageRecord(saysUtf8, utf8));
    EXPECT_TRUE(needsCodePageRecord(saysUtf8, w1252)) << "a record that says another code page is put right";
    // Same page as in the first case, but a file with the record's name is there, so a record is
    // needed even for Windows-1252.
    FolderCodePage broken{&w1252, false, QStringLiteral("Quillora.cpg"), QStringLiteral("holds something other")};
    EXPECT_TRUE(needsCodePageRecord(broken, w1252));
}

TEST(FolderCodePage, TheRecordIsWrittenUnderItsOwnSpellingAndAFailedWriteSaysWhy)
{
    const ProgramFolder folder;
    ASSERT_TRUE(quillora::testing::worked(writeCodePageRecord(folder.windowsPath(), CodePage::utf8())));
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.cpg")), QByteArray("65001\r\n"));

    // The first spelling has to go, or two files differing only in letter case could lie side by
    // side on Linux.
    QFile::remove(folder.hostFile(QStringLiteral("Quillora.cpg")));
    folder.write(QStringLiteral("quillora.CPG"), "junk");
    ASSERT_TRUE(quillora::testing::worked(writeCodePageRecord(folder.windowsPath(), CodePage::windows1252())));
    EXPECT_EQ(folder.read(QStringLiteral("quillora.CPG")), QByteArray("1252\r\n"));
    // On Windows both spellings name one file, so the check for a second one counts only
    // elsewhere.
    EXPECT_FALSE(folder.exists(QStringLiteral("Quillora.cpg")) && !quillora::testing::kWindowsDesktop);

    if (!quillora::testing::readOnlyFoldersRefuseWrites())
        GTEST_SKIP() << "this user writes into read-only folders";
    QFile::remove(folder.hostFile(QStringLiteral("quillora.CPG")));
    // Without the right to write, no file can be created in the folder, while reading and entering
    // it still work.
    QFile::setPermissions(folder.hostPath(), QFile::ReadOwner | QFile::ExeOwner);
    const auto refused = writeCodePageRecord(folder.windowsPath(), CodePage::utf8());
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.reason(), QString());
    // Given back before the test ends, since files cannot be removed from a folder without it.
    QFile::setPermissions(folder.hostPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(folder.exists(QStringLiteral("Quillora.cpg")));
}
