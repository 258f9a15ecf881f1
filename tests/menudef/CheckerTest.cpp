// The menu checker's rules, over fixture CDs read into memory and small menus built here.
#include "menudef/Checker.h"
#include "MemoryFiles.h"
#include "menudef/Autorun.h"
#include "menudef/Bitmap.h"
#include "menudef/CommandForm.h"
#include "menudef/DiscName.h"
#include "menudef/MenuFile.h"
#include "menudef/MenuFindings.h"
#include "menudef/PlainText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quillora::menudef;
using quillora::testing::MemoryFiles;
using quillora::testing::tinyBmp;

namespace {

using namespace std::chrono_literals;
// The checks take today's date as a parameter, so a fixed day keeps the expiry results the same on
// every run. The boundary cases depend on it: 2026-6-1 counts as expired and 2026-6-2 does not.
// Moving this date means moving those cases in ExpiryDatesMustBeWholeRealAndCarryAMessage, and the
// 2030 dates used as future ones must stay after it.
constexpr std::chrono::year_month_day kToday = 2026y / 6 / 1;

std::filesystem::path fixtureCd(const std::string& name)
{
    // QUILLORA_FIXTURES must be defined by the build as the folder that holds "checker". u8path
    // reads the name as UTF-8, so the result does not depend on the platform's narrow character
    // set.
    return std::filesystem::path(QUILLORA_FIXTURES) / "checker" / std::filesystem::u8path(name);
}

// Keeps the checker's order, so a test that compares this list with an expected one pins the order
// of the findings as well as their file, line, severity, text and code.
std::vector<std::string> formatted(const std::vector<Finding>& findings)
{
    std::vector<std::string> lines;
    for (const Finding& finding : findings)
        lines.push_back(formatFinding(finding));
    return lines;
}

// Runs the whole checker over the "clean" fixture CD on drive D, with the overlay fixture handed
// to loadFixture alongside it. An empty overlay passes an empty path, which gives the clean CD
// alone. The folder is a parameter because some findings concern the program folder itself, such
// as a root folder or a name the code page cannot hold.
CheckResult checkFixture(const std::string& overlay, const std::string& folder = "D:\\Quillora")
{
    MemoryFiles files;
    files.loadFixture(fixtureCd("clean"), 'D', overlay.empty() ? std::filesystem::path() : fixtureCd(overlay));
    CheckOptions options;
    options.programFolder = folder;
    options.today = kToday;
    return checkMenus(files, options);
}

// Builds a menu with nothing to report in its own lines, apart from what the given buttons add. A
// test then changes one field and can expect exactly the findings of that change. The default
// bitmap is the file MemoryCd puts beside the menus; another name also brings the bitmap findings
// into play.
MenuLines menu(std::vector<ButtonLines> buttons, std::string bitmap = "logo.bmp")
{
    // The three "-1" values are the expiry year, month and day, where -1 means no date, so the
    // empty message after them is no finding. Gap 0 and animation style 0 lie inside their
    // permitted ranges of 0 to 20 and 0 to 3.
    MenuLines lines{"Caption", std::move(bitmap), "0", "20", "0", "-1", "-1", "-1", "", std::move(buttons)};
    return lines;
}

// The empty command is what makes this an exit button. Most menus here include it, since a menu
// without such a button gets the no-exit-button finding and an otherwise empty expected list would
// fail.
ButtonLines exitButton()
{
    // The values are caption, height, command, argument and exit flag. The caption's access key is
    // "x", so two of these in one menu would also bring a duplicate-key finding.
    return {"E&xit", "25", "", "", "1"};
}

// A CD in memory: D:\Quillora with logo.bmp, and the given menus.
struct MemoryCd {
    MemoryFiles files;
    CheckOptions options;

    // Sets up a CD that gives no findings once a sound Quillora.ini is added: the default title
    // bitmap exists, and Autorun.inf opens a program that exists in a subfolder. The main menu
    // itself is left out, so each test must add one before calling check().
    MemoryCd()
    {
        files.addFile("D:\\Quillora\\logo.bmp", tinyBmp());
        files.addFile("D:\\Autorun.inf", "[autorun]\r\nopen=Quillora\\Quillora.exe\r\n");
        files.addFile("D:\\Quillora\\Quillora.exe", "stand-in");
        options.programFolder = "D:\\Quillora";
        // Without a date here the options would keep their default, and expiry findings would not
        // be compared with the fixed day the expected texts assume.
        options.today = kToday;
    }
    // Writes the menu through the real writer in its default code page, then stores the bytes in
    // the program folder. Tests that need another code page call writeMenu themselves and add the
    // bytes with addFile.
    void addMenu(const std::string& name, const MenuLines& lines)
    {
        files.addFile("D:\\Quillora\\" + name, writeMenu(lines, "Quillora Menu Editor").value());
    }
    // Reads the files and options as they stand at the call, so a test can change an option and
    // check the same CD again, as the tests for start menus and code pages do.
    CheckResult check() const { return checkMenus(files, options); }
    std::vector<std::string> findings() const { return formatted(check().findings); }
};

// Compares the full list for each fixture, not just the presence of one code. A new rule that also
// fires on one of these CDs therefore fails here, and the expected lists have to be updated with
// it.
TEST(CheckerFixtures, EachKindOfFaultIsFoundOnceOnItsFixtureCd)
{
    // An empty folder means the usual D:\Quillora. The name-encoding and root-folder cases set
    // their own, because the program folder itself is what they test.
    struct Case {
        const char* fixture;
        const char* folder;
        std::vector<std::string> findings;
    };
    const std::string q = "D:\\Quillora";
    const Case cases[] = {
        {"clean", "", {}},
        {"short-file",
         "",
         {"quilsub.ini: error: the file ends after line 7: the reader finds no buttons, not even the "
          "empty lines that end a menu [short-file]"}},
        {"lost-button",
         "",
         {"quilsub.ini:21: error: button 3 \"&Readme\" is lost: the file does not end with the empty "
          "lines that follow the last button, so the reader takes this button for them [lost-button]"}},
        {"skipped-value",
         "",
         {"Quillora.ini:5: warning: frame delay \"fast\" is no number: the reader skips the line and "
          "keeps the value it had [skipped-value]"}},
        {"animation-style",
         "",
         {"Quillora.ini:6: warning: animation style 7 is none of the styles 0 to 3 "
          "[animation-style]"}},
        {"button-height",
         "",
         {"Quillora.ini:12: warning: button 1 \"&Guide\": height \"0\" is 0 or less, so the button "
          "is invisible [button-height]"}},
        {"expiry-message",
         "",
         {"Quillora.ini:10: warning: the menu has an expiry date but an empty expiry message "
          "[expiry-message]"}},
        {"expiry-partial",
         "",
         {"Quillora.ini:7: warning: only one of the expiry date's year, month and day are set (-1 "
          "is none) [expiry-partial]"}},
        {"expiry-date", "", {"Quillora.ini:7: warning: the expiry date 2030-2-30 does not exist [expiry-date]"}},
        {"expiry-past",
         "",
         {"Quillora.ini:7: info: the expiry date 2020-1-31 is not in the future: the menu shows its "
          "expiry message [expiry-past]"}},
        {"too-many-buttons",
         "",
         {"quilsub.ini:111: error: the menu has 21 buttons, more than the 20 the editor holds "
          "[too-many-buttons]"}},
        {"duplicate-key",
         "",
         {"Quillora.ini:16: warning: button 2 \"&Guides\": the access key \"g\" is also that of "
          "button 1 \"&Guide\" [duplicate-key]"}},
        {"no-exit-button",
         "",
         {"quilsub.ini: info: the menu has no exit button (a button without a command) "
          "[no-exit-button]"}},
        {"missing-menu",
         "",
         {"Quillora.ini: error: \"Quillora.ini\" is not in the program folder "
          "(D:\\Quillora\\Quillora.ini) [missing-menu]",
          "quilsub.ini: info: no menu reaches this menu from the main menu [unreached-menu]"}},
        {"unreadable-menu", "", {"quilsub.ini: error: the menu file cannot be read [unreadable-menu]"}},
        {"bitmap-missing",
         "",
         {"quilsub.ini:3: error: the title bitmap \"gone.bmp\" is not in the program folder "
          "[bitmap-missing]"}},
        {"bitmap-folder",
         "",
         {"quilsub.ini:3: error: the title bitmap \"pics\\sub.bmp\" has a folder in its name: the "
          "menu program looks for it in its own folder only [bitmap-folder]"}},
        {"bitmap-unreadable",
         "",
         {"quilsub.ini:3: error: the title bitmap \"sub.bmp\" is not a BMP file (it does not "
          "begin with \"BM\") [bitmap-unreadable]"}},
        {"frames",
         "",
         {"Quillora.ini:3: info: the title bitmap \"logo.bmp\" has 2 animation frames: logo1.bmp, "
          "logo2.bmp [frames]"}},
        {"frame-gap",
         "",
         {"Quillora.ini:3: info: the title bitmap \"logo.bmp\" has 2 animation frames: logo1.bmp, "
          "logo3.bmp [frames]",
          "Quillora.ini:3: warning: animation frame logo2.bmp is missing before logo3.bmp [frame-gap]"}},
        {"missing-target",
         "",
         {"quilsub.ini:23: error: button 3 \"&Readme\": \\docs\\gone.txt is not on the CD "
          "(D:\\docs\\gone.txt) [missing-target]"}},
        {"missing-submenu",
         "",
         {"quilsub.ini:23: error: button 3 \"&Readme\": the sub-menu \"quilgone.ini\" is not in "
          "the program folder (D:\\Quillora\\quilgone.ini) [missing-submenu]"}},
        {"other-drive",
         "",
         {"quilsub.ini:23: warning: button 3 \"&Readme\": E:\\setup.exe names drive E:, but a CD gets "
          "another letter on each machine: the CD form (\\setup.exe) works everywhere [other-drive]"}},
        {"local-disk",
         "",
         {"quilsub.ini:23: info: button 3 \"&Readme\": C:\\Windows\\notepad.exe names the user's own "
          "disk C:, not the disc [local-disk]"}},
        {"ini-not-submenu",
         "",
         {"quilsub.ini:23: warning: button 3 \"&Readme\": \"menu.ini\" does not match quil*.ini: "
          "the menu program opens it as a document, not as a sub-menu [ini-not-submenu]"}},
        {"relative-name",
         "",
         {"quilsub.ini:23: warning: button 3 \"&Readme\": \"docs\\guide.txt\" has no drive and does "
          "not begin with \"\\\": where it is looked for depends on the machine; the CD form "
          "(\\folder\\name) works everywhere [relative-name]"}},
        {"web-address",
         "",
         {"quilsub.ini:23: warning: button 3 \"&Readme\": the internet address \"www.example.com\" "
          "has no scheme (such as http://) [web-address]"}},
        {"argument-ignored",
         "",
         {"quilsub.ini:24: info: button 3 \"&Readme\": has the argument \"/x\", but only a "
          "program takes one [argument-ignored]"}},
        {"disc-name",
         "",
         {"quilsub.ini:23: error: button 3 \"&Readme\": the name \"a-name-far-too-long-for-the-joliet-"
          "file-system-of-a-cd-rom-to-keep.txt\" is longer than the 64 characters a CD name may have "
          "(70) [disc-name]"}},
        {"name-encoding",
         "D:\\Menus\xE2\x9C\x93",
         {"D:\\Menus\xE2\x9C\x93: error: the program folder: the name \"Menus\xE2\x9C\x93\" holds a character "
          "Windows-1252 cannot hold, so no menu can name it [name-encoding]"}},
        {"unreached-menu", "", {"quilold.ini: info: no menu reaches this menu from the main menu [unreached-menu]"}},
        {"root-folder",
         "D:\\",
         {"D:\\: error: the program folder is the root of its drive: the menu program must sit in "
          "a subfolder [root-folder]"}},
        {"autorun-missing",
         "",
         {"D:\\Autorun.inf: warning: there is no Autorun.inf at the CD's root: the menu does not "
          "start when the disc goes in [autorun-missing]"}},
        {"autorun-section", "", {"D:\\Autorun.inf: warning: Autorun.inf has no [autorun] section [autorun-section]"}},
        {"autorun-open",
         "",
         {"D:\\Autorun.inf:2: warning: open=Quillora\\Missing.exe names D:\\Quillora\\Missing.exe, "
          "which is not on the CD [autorun-open]"}},
        {"autorun-icon",
         "",
         {"D:\\Autorun.inf:3: warning: icon=Quillora\\none.ico,0 names no file on the CD "
          "[autorun-icon]"}},
    };
    std::set<std::string> codes;
    for (const Case& c : cases) {
        const std::string name = c.fixture;
        // The clean CD is the base of every case, so it is passed as an empty overlay and not laid
        // over itself.
        const CheckResult result = checkFixture(name == "clean" ? "" : name, *c.folder ? std::string(c.folder) : q);
        EXPECT_EQ(formatted(result.findings), c.findings) << name;
        for (const Finding& finding : result.findings)
            codes.insert(finding.code);
        // A fixture folder is named after the finding code it shows, so a new case needs a folder
        // with the code's exact spelling. "clean" stands for no finding and is left out of this
        // check.
        if (name != "clean") {
            EXPECT_TRUE(codes.count(name)) << name << " shows no finding of its own code";
        }
    }
}

// Pins the order and wording of the actions: the menus in the order they are reached from the main
// menu, and within each menu the buttons in file order. The line given is that of the command, so
// the main menu's five buttons stand at 13, 18, 23, 28 and 33.
TEST(Checker, CleanCdResolvesEveryButtonOnTheCdDrive)
{
    const CheckResult result = checkFixture("");
    EXPECT_EQ(result.menus, (std::vector<std::string>{"Quillora.ini", "quilsub.ini"}));
    std::vector<std::string> described;
    for (const ButtonAction& action : result.actions)
        described.push_back(action.file + ":" + std::to_string(action.line) + " " + describeAction(action));
    // For a target on the CD the text after the arrow is where MemoryFiles says the file lies on
    // the host. The web page and the closing buttons have no such file and no arrow.
    const std::vector<std::string> expected = {
        "Quillora.ini:13 opens the document D:\\docs\\guide.txt \xE2\x86\x92 /host/D/docs/guide.txt",
        "Quillora.ini:18 opens the folder D:\\docs \xE2\x86\x92 /host/D/docs",
        "Quillora.ini:23 opens the web page http://www.example.com/",
        "Quillora.ini:28 opens the sub-menu quilsub.ini \xE2\x86\x92 /host/D/Quillora/quilsub.ini",
        "Quillora.ini:33 closes the menu",
        "quilsub.ini:13 closes the menu",
        "quilsub.ini:18 starts the program D:\\Quillora\\Quillora.exe \xE2\x86\x92 /host/D/Quillora/Quillora.exe with "
        "the argument \"/s\"",
        "quilsub.ini:23 opens the document D:\\docs\\guide.txt \xE2\x86\x92 /host/D/docs/guide.txt",
    };
    EXPECT_EQ(described, expected);
    // Index 4 is the main menu's fifth button, which has no command, so it counts as closing the
    // menu. Index 1 is the folder \docs, given in the CD form without a drive letter.
    EXPECT_TRUE(result.actions[4].exits);
    EXPECT_EQ(result.actions[1].place, Place::Cd);
}

TEST(Checker, TheCdDriveOptionMovesCdFormTargetsAndAnotherLetterOnTheCdIsLookedUpToo)
{
    MemoryCd cd;
    // guide.txt is put on E alone and D has no docs folder, so the first target can be found only
    // if the drive option is what completes the CD form.
    cd.files.addFile("E:\\docs\\guide.txt", "on E");
    cd.addMenu("Quillora.ini", menu({{"&Guide", "25", "\\docs\\guide.txt", "", "0"},
                                     {"&Setup", "25", "E:\\setup.exe", "", "0"},
                                     {"&Folder", "25", "\\docs", "", "0"},
                                     exitButton()}));
    // A lower-case letter is accepted, and the targets below still come out with "E:".
    cd.options.cdDrive = 'e';
    const CheckResult result = cd.check();
    EXPECT_EQ(result.actions[0].target, "E:\\docs\\guide.txt");
    EXPECT_TRUE(result.actions[0].found);
    // "\docs" names a folder without the trailing backslash: it opens as one.
    EXPECT_EQ(result.actions[2].kind, ActionKind::Folder);
    EXPECT_EQ(formatted(result.findings),
              (std::vector<std::string>{
                  "Quillora.ini:18: warning: button 2 \"&Setup\": E:\\setup.exe names drive E:, but a CD gets another "
                  "letter on each machine: the CD form (\\setup.exe) works everywhere [other-drive]",
                  "Quillora.ini:18: error: button 2 \"&Setup\": E:\\setup.exe is not on the CD (E:\\setup.exe) "
                  "[missing-target]",
                  "E:\\Autorun.inf: warning: there is no Autorun.inf at the CD's root: the menu does not start when "
                  "the disc goes in [autorun-missing]"}));
}

TEST(Checker, AFolderFormNeedsAFolderAndAFileIsNotOne)
{
    MemoryCd cd;
    cd.files.addFile("D:\\docs\\guide.txt", "x");
    // The trailing backslash asks for a folder, while the only thing of that name is the file
    // guide.txt. The upper case makes sure the lookup meets the file and turns it down for its
    // kind, rather than missing it by its spelling.
    cd.addMenu("Quillora.ini", menu({{"&Guide", "25", "\\DOCS\\GUIDE.TXT\\", "", "0"}, exitButton()}));
    const CheckResult result = cd.check();
    // ASSERT and not EXPECT, because the next line indexes the list: ASSERT leaves the test when
    // the size is wrong, so an empty list is a clear failure and not a read past the end.
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].code, "missing-target");
    EXPECT_FALSE(result.actions[0].found);
}

TEST(Checker, ANameWithoutFolderIsNotLookedUpAndSaysSo)
{
    MemoryCd cd;
    // The file really exists in the program folder, yet the checker must neither report it found
    // nor missing. The single finding is relative-name, which shows that no lookup result leaked
    // into the report.
    cd.files.addFile("D:\\Quillora\\setup.exe", "there, but the menu program may look elsewhere");
    cd.addMenu("Quillora.ini", menu({{"&Setup", "25", "setup.exe", "/q", "1"}, exitButton()}));
    const CheckResult result = cd.check();
    ASSERT_EQ(result.actions.size(), 2u);
    // The closing words "then the menu closes" come from the exit flag "1" on the first button,
    // and the argument is quoted because the target is a program.
    EXPECT_EQ(describeAction(result.actions[0]),
              "starts the program setup.exe with the argument \"/q\" (where it is looked for is not fixed), then the "
              "menu closes");
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].code, "relative-name");
}

// The folder is searched for frames once per title bitmap; every menu that shows it is still told.
TEST(Checker, MenusSharingATitleBitmapAreEachToldItsFrames)
{
    MemoryCd cd;
    // The stored frame names differ in case from the bitmap, and the second menu writes
    // "Logo.bmp". The expected texts keep two spellings apart: a frame that exists is shown as the
    // folder stores it, while the absent frame 2 is named after the bitmap as that menu spells it,
    // so logo2.bmp in one and Logo2.bmp in the other.
    cd.files.addFile("D:\\Quillora\\LOGO1.BMP", tinyBmp());
    cd.files.addFile("D:\\Quillora\\logo3.bmp", tinyBmp());
    cd.addMenu("Quillora.ini", menu({{"&More", "25", "quilmore.ini", "", "0"}, exitButton()}));
    cd.addMenu("quilmore.ini", menu({exitButton()}, "Logo.bmp"));
    EXPECT_EQ(cd.findings(),
              (std::vector<std::string>{
                  "Quillora.ini:3: info: the title bitmap \"logo.bmp\" has 2 animation frames: LOGO1.BMP, logo3.bmp "
                  "[frames]",
                  "Quillora.ini:3: warning: animation frame logo2.bmp is missing before logo3.bmp [frame-gap]",
                  "quilmore.ini:3: info: the title bitmap \"Logo.bmp\" has 2 animation frames: LOGO1.BMP, logo3.bmp "
                  "[frames]",
                  "quilmore.ini:3: warning: animation frame Logo2.bmp is missing before logo3.bmp [frame-gap]"}));
}

// Each row has two buttons and so one gap. Row one gives 1 + 4 + 663 + 25 + 4 + 31 = 728, which
// just fits; one more pixel of height gives 729 and the warning. Row three adds a gap of 11 to 654
// and reaches 730. Without its bitmap, row four is 225 + 4 + 470 + 25 + 4 + 31 = 759.
TEST(Checker, AMenuTallerThanASmallScreensWorkAreaIsToldByHowMuch)
{
    struct Case {
        const char* bitmap; // logo.bmp is 1 pixel high; a missing one leaves the 225-pixel blank area
        const char* height; // of the first button, above the 25-pixel exit button
        const char* gap;
        const char* message; // nullptr: no finding
    };
    // Window: bitmap + 4 + buttons and gaps + 4 + a 31-pixel frame, against 728 pixels above the taskbar.
    const Case cases[] = {
        {"logo.bmp", "663", "0", nullptr},
        {"logo.bmp", "664", "0",
         "Quillora.ini: warning: the menu's window is 729 pixels tall, 1 more than the 728 a 1366 x 768 screen has "
         "above its taskbar: there its buttons scroll [menu-too-tall]"},
        {"logo.bmp", "654", "11", "Quillora.ini: warning: the menu's window is 730 pixels tall, 2 more"},
        {"gone.bmp", "470", "0", "Quillora.ini: warning: the menu's window is 759 pixels tall, 31 more"},
        {"logo.bmp", "32767", "0", "Quillora.ini: warning: the menu's window is 32832 pixels tall, 32104 more"},
        {"logo.bmp", "40000", "0", nullptr}, // no height the window shows: it keeps the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bitmap) + " " + c.height + " gap " + c.gap);
        MemoryCd cd;
        MenuLines lines = menu({{"&Tall", c.height, "", "", "0"}, exitButton()}, c.bitmap);
        lines.gap = c.gap;
        cd.addMenu("Quillora.ini", lines);
        std::vector<std::string> tall;
        // Only this rule's findings are kept, since some rows bring others on purpose: gone.bmp is
        // not in the folder, and the heights of most rows are above the 150 a button may have.
        for (const Finding& finding : cd.check().findings)
            if (finding.code == "menu-too-tall")
                tall.push_back(formatFinding(finding));
        if (!c.message) {
            // googletest evaluates what is streamed after the macro only when the check fails.
            // front() is therefore reached only when the list holds something.
            EXPECT_TRUE(tall.empty()) << tall.front();
            continue;
        }
        ASSERT_EQ(tall.size(), 1u);
        // Compares the beginning of the text, because only the first warning in the table is
        // written out in full; the others stop after the numbers that differ.
        EXPECT_TRUE(tall.front().starts_with(c.message)) << tall.front();
    }
}

// Holds a loop between quila and quilb, a button that opens its own menu and a way back to the
// main menu. If menus already read were not recognised regardless of letter case, the walk would
// list some twice or not end.
TEST(Checker, EveryReachableMenuIsReadOnceWhateverTheLoopsAndTheLetterCase)
{
    MemoryCd cd;
    cd.addMenu("Quillora.ini", menu({{"&A", "25", "quilA.ini", "", "0"}, exitButton()}));
    cd.addMenu("quila.ini",
               menu({{"&B", "25", "QUILB.INI", "", "0"}, {"&Main", "25", "Quillora.ini", "", "0"}, exitButton()}));
    cd.addMenu("quilb.ini",
               menu({{"&A", "25", "quila.ini", "", "0"}, {"&B", "25", "quilb.ini", "", "0"}, exitButton()}));
    cd.addMenu("quilc.ini", menu({exitButton()}));
    const CheckResult result = cd.check();
    // The names are those the folder stores, not those the buttons use: the button says quilA.ini,
    // the list says quila.ini.
    EXPECT_EQ(result.menus, (std::vector<std::string>{"Quillora.ini", "quila.ini", "quilb.ini"}));
    // Two buttons in Quillora.ini and three each in quila.ini and quilb.ini make 8. A menu read
    // twice would raise the count.
    EXPECT_EQ(result.actions.size(), 8u);
    EXPECT_EQ(formatted(result.findings),
              (std::vector<std::string>{"quilc.ini: info: no menu reaches this menu from the main menu "
                                        "[unreached-menu]"}));

    // Started from one menu: that menu and what it reaches, and no word of the others.
    cd.options.menus = {"quilb.ini"};
    // The walk goes breadth first from quilb: first quila, then from there Quillora. quilc is
    // still unreached, but that finding is given only when the walk starts at the main menu by
    // default.
    const CheckResult fromOne = cd.check();
    EXPECT_EQ(fromOne.menus, (std::vector<std::string>{"quilb.ini", "quila.ini", "Quillora.ini"}));
    EXPECT_TRUE(fromOne.findings.empty()) << formatFinding(fromOne.findings.front());
}

TEST(Checker, FramesAreNamedAfterTheTitleBitmapNumberedFromOneAndMustBeBitmaps)
{
    MemoryCd cd;
    cd.addMenu("Quillora.ini", menu({exitButton()}));
    cd.files.addFile("D:\\Quillora\\LOGO2.BMP", tinyBmp());
    // A frame with unreadable content still counts as frame 4. It is listed, it makes frame 3 a
    // gap, and it gets an error of its own, so all three findings depend on the name and only the
    // last on the bytes.
    cd.files.addFile("D:\\Quillora\\logo4.bmp", "not a bitmap");
    cd.files.addFile("D:\\Quillora\\logo01.bmp", tinyBmp()); // not frame 1: the menu program names frames "logo1"
    cd.files.addFile("D:\\Quillora\\logox.bmp", tinyBmp());
    // The gap search starts at 1, so a set beginning with LOGO2.BMP is told that logo1.bmp is
    // absent. logo01.bmp and logox.bmp appear nowhere, neither as frames nor as gaps.
    EXPECT_EQ(cd.findings(),
              (std::vector<std::string>{
                  "Quillora.ini:3: info: the title bitmap \"logo.bmp\" has 2 animation frames: LOGO2.BMP, logo4.bmp "
                  "[frames]",
                  "Quillora.ini:3: warning: animation frame logo1.bmp is missing before LOGO2.BMP [frame-gap]",
                  "Quillora.ini:3: warning: animation frame logo3.bmp is missing before logo4.bmp [frame-gap]",
                  "Quillora.ini:3: error: the animation frame \"logo4.bmp\" is not a BMP file (it does not begin with "
                  "\"BM\") [bitmap-unreadable]"}));
}

TEST(Checker, AutorunOpenMustNameAProgramInASubfolder)
{
    struct Case {
        const char* open;
        std::string finding; // empty: none
    };
    const Case cases[] = {
        {"Quillora\\Quillora.exe", ""},
        {"quillora\\QUILLORA.EXE", ""},
        {"\\Quillora\\Quillora.exe", ""},
        {"Quillora\\Quillora.exe /start", ""},
        {"My Menu\\Quillora.exe", ""}, // a blank in the name itself: no argument is cut off
        {"setup.exe", "open=setup.exe names a program in the CD's root: the menu program must sit in a subfolder"},
        {"Quillora\\readme.txt", "open=Quillora\\readme.txt names no program"},
        {"", "Autorun.inf names no program to open"},
    };
    for (const Case& c : cases) {
        // A new CD for each row, so that the Autorun.inf of one case cannot affect the next.
        MemoryCd cd;
        cd.addMenu("Quillora.ini", menu({exitButton()}));
        cd.files.addFile("D:\\setup.exe", "stand-in");
        cd.files.addFile("D:\\Quillora\\readme.txt", "text");
        cd.files.addFile("D:\\My Menu\\Quillora.exe", "stand-in");
        // The name is in another letter case than in MemoryCd's constructor. The expected findings
        // carry this spelling and the content written here, so the file added last is the one the
        // checker reads.
        cd.files.addFile("D:\\AUTORUN.INF", std::string("[autorun]\r\nopen=") + c.open + "\r\n");
        const CheckResult result = cd.check();
        if (c.finding.empty()) {
            EXPECT_TRUE(result.findings.empty()) << c.open << ": " << formatFinding(result.findings.front());
        } else {
            ASSERT_EQ(result.findings.size(), 1u) << c.open;
            EXPECT_EQ(result.findings[0].message, c.finding);
            EXPECT_EQ(result.findings[0].file, "D:\\AUTORUN.INF");
            EXPECT_EQ(result.findings[0].line, 2);
        }
    }
}

TEST(Checker, FoldersNamedOnceAreCheckedOnceAndForbiddenCharactersAreErrors)
{
    MemoryCd cd;
    // This file exists in memory although Windows could not hold its name, so the name is judged
    // on its own and not as a lookup failure. Button 3's file is not added, and it gets both
    // findings: the missing target first, then the forbidden character.
    cd.files.addFile("D:\\docs\\what?.txt", "x");
    cd.addMenu("Quillora.ini", menu({{"&1", "25", "\\docs\\what?.txt", "", "0"},
                                     {"&2", "25", "\\docs\\what?.txt", "", "0"},
                                     {"&3", "25", "\\docs\\missing|.txt", "", "0"},
                                     exitButton()}));
    EXPECT_EQ(
        cd.findings(),
        (std::vector<std::string>{
            "Quillora.ini:13: error: button 1 \"&1\": the name \"what?.txt\" holds \"?\", which Windows forbids "
            "in names [disc-name]",
            "Quillora.ini:23: error: button 3 \"&3\": \\docs\\missing|.txt is not on the CD "
            "(D:\\docs\\missing|.txt) [missing-target]",
            "Quillora.ini:23: error: button 3 \"&3\": the name \"missing|.txt\" holds \"|\", which Windows forbids "
            "in names [disc-name]"}));
}

TEST(Checker, AMenuWithoutFolderIsReportedWhenTheMainMenuIsMissing)
{
    MemoryFiles files;
    files.addFolder("D:\\Empty");
    CheckOptions options;
    // The trailing backslash must not be doubled when a file name is joined on: the expected path
    // below has a single one. The date option stays at its default, since no menu is read.
    options.programFolder = "D:\\Empty\\";
    const CheckResult result = checkMenus(files, options);
    EXPECT_TRUE(result.menus.empty());
    ASSERT_EQ(result.findings.size(), 2u);
    EXPECT_EQ(result.findings[0].code, "missing-menu");
    EXPECT_EQ(result.findings[0].message, "\"Quillora.ini\" is not in the program folder (D:\\Empty\\Quillora.ini)");
    EXPECT_EQ(result.findings[1].code, "autorun-missing");
}

// The findings that come from the lines alone.
std::vector<std::string> lineFindings(const std::string& bytes, std::chrono::year_month_day today = kToday)
{
    return formatted(readMenuForChecking(bytes, "m.ini", today).findings);
}

// For tests where the code of a finding matters and not its text. The order is kept here too, and
// a code given twice appears twice.
std::vector<std::string> codes(const std::string& bytes, std::chrono::year_month_day today = kToday)
{
    std::vector<std::string> out;
    for (const Finding& finding : readMenuForChecking(bytes, "m.ini", today).findings)
        out.push_back(finding.code);
    return out;
}

std::string write(const MenuLines& lines)
{
    return writeMenu(lines, "Quillora Setup Wizard").value();
}

TEST(MenuFindings, TheLastButtonOfAFileWithoutEndLinesIsLostAndNamed)
{
    // The second button has no command, so it is the menu's exit button. Losing it is what brings
    // the second finding below: only "&One" is left, and that one has a command.
    const std::string whole = write(menu({{"&One", "25", "a.exe", "", "0"}, {"&Two", "25", "", "", "1"}}));
    // Cut off the two end-marker lines and the final line end.
    const std::string cut = whole.substr(0, whole.size() - 6);
    const MenuReading reading = readMenuForChecking(cut, "m.ini", kToday);
    EXPECT_EQ(formatted(reading.findings),
              (std::vector<std::string>{"m.ini:16: error: button 2 \"&Two\" is lost: the file does not end with the "
                                        "empty lines that follow the last button, so the reader takes this button for "
                                        "them [lost-button]",
                                        "m.ini: info: the menu has no exit button (a button without a command) "
                                        "[no-exit-button]"}));
    ASSERT_EQ(reading.buttons.size(), 1u);
    EXPECT_EQ(reading.buttons[0].text.caption, "&One");
    // One line end after the last button is enough: the reader's extra group is empty.
    EXPECT_TRUE(lineFindings(cut + "\r\n").empty());
    // A menu without buttons is no fault of its lines, but has no exit button.
    EXPECT_EQ(codes(write(menu({}))), (std::vector<std::string>{"no-exit-button"}));
}

TEST(MenuFindings, SkippedNumberLinesAreNamedWithTheirLines)
{
    // Neither "yes" nor "1.4" is a plain whole number, but only "yes" is reported: "1.4" is a
    // number and is rounded. Both buttons have empty commands, so no finding about an exit button
    // is mixed in.
    MenuLines lines = menu({{"&One", "25", "", "", "yes"}, {"&Two", "25", "", "", "1.4"}});
    lines.gap = "12.7"; // the whole part is taken
    lines.frameDelay = "";
    lines.animationStyle = "99999";
    // A skipped line keeps the earlier value, here no date. Year and month are -1 as well, so the
    // three still agree and no expiry-partial finding follows.
    lines.expiryDay = "x";
    EXPECT_EQ(
        lineFindings(write(lines)),
        (std::vector<std::string>{
            "m.ini:5: warning: frame delay \"\" is no number: the reader skips the line and keeps the value it "
            "had [skipped-value]",
            "m.ini:6: warning: animation style \"99999\" lies outside -32768 to 32767: the reader skips the line "
            "and keeps the value it had [skipped-value]",
            "m.ini:9: warning: expiry day \"x\" is no number: the reader skips the line and keeps the value it had "
            "[skipped-value]",
            "m.ini:15: warning: button 1 \"&One\": exit flag \"yes\" is no number: the reader skips the line and "
            "keeps the value it had [skipped-value]"}));
    lines = menu({exitButton()});
    // The gap may be 0 to 20 with both ends included: 25 and -1 are skipped, while 20 passes
    // further down.
    lines.gap = "25";
    EXPECT_EQ(
        lineFindings(write(lines)),
        (std::vector<std::string>{"m.ini:4: warning: button gap \"25\" lies outside 0 to 20: the reader skips the "
                                  "line and keeps the value it had [skipped-value]"}));
    lines.gap = "-1";
    EXPECT_EQ(codes(write(lines)), (std::vector<std::string>{"skipped-value"}));
    lines.gap = "20";
    lines.animationStyle = "3.4"; // rounds to 3
    EXPECT_TRUE(lineFindings(write(lines)).empty());
    // 3.5 rounds to 4, just past the last style, while 3.4 above becomes 3. These values are
    // numbers the reader can take, so the finding is animation-style and not skipped-value.
    for (const char* style : {"4", "3.5", "-1"}) {
        lines.animationStyle = style;
        EXPECT_EQ(codes(write(lines)), (std::vector<std::string>{"animation-style"})) << style;
    }
}

// Heights are rounded to a whole number with halves going to the even one, and must then be 1 to
// 150. So 0.5 becomes 0 and is reported, 0.6 becomes 1 and passes, 150.5 becomes 150 and passes,
// and 150.6 becomes 151 and is reported. Text that is no number gives button-height as well, and
// no skipped-value beside it.
TEST(MenuFindings, HeightsThatHideAButtonOrPassTheLimit)
{
    const std::pair<const char*, bool> cases[] = {
        {"25", false}, {"1", false},     {"150", false},  {"150.4", false}, {"0.6", false},
        {"0.5", true}, {"150.5", false}, {"150.6", true}, {"", true},       {"abc", true},
        {"0", true},   {"0.4", true},    {"-3", true},    {"151", true},    {"1e6", true},
    };
    for (const auto& [height, found] : cases) {
        const auto found_ = codes(write(menu({{"&One", height, "", "", "0"}})));
        EXPECT_EQ(found_, found ? std::vector<std::string>{"button-height"} : std::vector<std::string>{}) << height;
    }
}

TEST(MenuFindings, ExpiryDatesMustBeWholeRealAndCarryAMessage)
{
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        const char* message;
        std::vector<std::string> codes;
    };
    // The date rules exclude one another: a date is partial, or unreal, or past, and only the
    // first that applies is reported. The message rule is separate, so a lone month without a
    // message gives two codes, the message's first. A message of line breaks and blanks counts as
    // empty.
    const Case cases[] = {
        {"-1", "-1", "-1", "", {}},
        {"2030", "12", "31", "Gone.", {}},
        {"2028", "2", "29", "Gone.", {}}, // a leap year
        {"2027", "2", "29", "Gone.", {"expiry-date"}},
        {"2030", "13", "1", "Gone.", {"expiry-date"}},
        {"2030", "0", "1", "Gone.", {"expiry-date"}},
        {"0", "1", "1", "Gone.", {"expiry-date"}},
        {"2030", "12", "-1", "Gone.", {"expiry-partial"}},
        {"-1", "12", "-1", "", {"expiry-message", "expiry-partial"}},
        {"2030", "12", "31", "\r\n ", {"expiry-message"}},
        {"2026", "6", "1", "Gone.", {"expiry-past"}}, // the day itself: the menu already shows the message
        {"2026", "6", "2", "Gone.", {}},
        {"2026", "5", "31.6", "Gone.", {"expiry-date"}}, // the day rounds to 32, which no month has
    };
    for (const Case& c : cases) {
        MenuLines lines = menu({exitButton()});
        lines.expiryYear = c.year;
        lines.expiryMonth = c.month;
        lines.expiryDay = c.day;
        lines.message = c.message;
        EXPECT_EQ(codes(write(lines)), c.codes) << c.year << "-" << c.month << "-" << c.day;
    }
    MenuLines past = menu({exitButton()});
    past.expiryYear = "2020";
    past.expiryMonth = "1";
    past.expiryDay = "1";
    past.message = "Gone.";
    // A year_month_day{} is all zeros and no valid date, which here means that today is unknown.
    // The 2020 date would otherwise be reported as past; it is real and complete, so nothing is
    // left to report.
    EXPECT_TRUE(codes(write(past), std::chrono::year_month_day{}).empty()) << "no date to compare with";
}

TEST(MenuFindings, AccessKeysFollowTheFirstSingleAmpersandWithoutRegardToCase)
{
    // A doubled ampersand shows one "&" and marks no key, so the search goes on after the pair:
    // "Save && &Quit" gives "q". An ampersand at the very end marks nothing. The key is a whole
    // character in lower case, which may take up to four bytes, as the emoji does.
    const std::pair<const char*, const char*> keys[] = {
        {"&Save", "s"},
        {"Sa&ve", "v"},
        {"&&Save", ""},
        {"Save && &Quit", "q"},
        {"Save&", ""},
        {"", ""},
        {"\xC3\x89&\xC3\x89t\xC3\xA9", "\xC3\xA9"},
        {"&1", "1"},
        {"&\xE2\x82\xAC uro", "\xE2\x82\xAC"},
        {"&\xF0\x9F\x98\x80 smile", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [caption, key] : keys)
        EXPECT_EQ(accessKey(caption), key) << caption;
    // The third caption starts with a pair and so has no key, which is why there is one finding
    // and not two.
    EXPECT_EQ(codes(write(
                  menu({{"&Save", "25", "", "", "0"}, {"&sound", "25", "", "", "0"}, {"&&Safe", "25", "", "", "0"}}))),
              (std::vector<std::string>{"duplicate-key"}));
}

// Windows finds an access key through its upper case, in every script.
TEST(MenuFindings, AccessKeysOfEveryScriptAreFoundWithoutRegardToCase)
{
    // Each row expects the small form of the character after the ampersand, or the character
    // itself where the script has no case. The "d" in the Polish word is written \x64 because a
    // plain d after \xB3 would be read as one more hex digit of the escape.
    const std::pair<const char*, const char*> keys[] = {
        {"&\xD0\xA1\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0", "\xD1\x81"}, // Cyrillic capital to small
        {"&\xCE\x86\xCE\xBB\xCE\xBB\xCE\xB1", "\xCE\xAC"},                         // Greek alpha with tonos
        {"&\xCF\x82", "\xCF\x83"},                     // final sigma: its upper case is that of sigma
        {"&\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xC5\x82"}, // L with stroke
        {"&\xEF\xBC\xA1", "\xEF\xBD\x81"},             // full-width A
        {"&\xE3\x82\xBD\xE8\xA1\xA8", "\xE3\x82\xBD"}, // katakana has no case
    };
    for (const auto& [caption, key] : keys)
        EXPECT_EQ(accessKey(caption), key) << caption;
    // Capital and small Zhe are two different byte sequences, so the two captions share a key only
    // when the keys are compared after case conversion.
    EXPECT_EQ(codes(write(menu({{"&\xD0\x96", "25", "", "", "0"}, {"&\xD0\xB6", "25", "", "", "0"}}))),
              (std::vector<std::string>{"duplicate-key"}));
}

// Bytes that are no text in the code page the menu is read in are named once, at their first line; UTF-8 read in
// another code page gets the hint that names the fix instead.
TEST(MenuFindings, BytesThatAreNoTextInTheCodePageAreNamedAtTheirFirstLine)
{
    // Same as lineFindings but with a code page, so one text can be read in the page it was
    // written in and in a wrong one.
    const auto findings = [](const std::string& bytes, const CodePage& page) {
        return formatted(readMenuForChecking(bytes, "m.ini", kToday, page).findings);
    };
    MenuLines western = menu({{"Caf\xC3\xA9", "25", "", "", "0"}});
    western.caption = "Men\xC3\xBC";
    const std::string bytes = write(western); // Windows-1252: "\xFC" on line 2, "\xE9" on line 11
    EXPECT_EQ(findings(bytes, CodePage::utf8()),
              std::vector<std::string>{
                  "m.ini:2: warning: byte 0xFC starts no character in UTF-8, the code page the menu is read in, so no "
                  "program shows it as meant (1 more line holds such bytes): if the menu was written in another code "
                  "page, read it in that one (--code-page N, or QUILLORA_CODEPAGE=N for every program) "
                  "[invalid-text]"});
    EXPECT_EQ(findings(bytes, CodePage::windows1252()), std::vector<std::string>{});
    const std::string utf8 = writeMenu(western, "Quillora Setup Wizard", {}, CodePage::utf8()).value();
    EXPECT_EQ(findings(utf8, CodePage::utf8()), std::vector<std::string>{});
    // Here every byte can be read in Windows-1252, so there is no invalid-text finding. The hint
    // has no line number because it concerns the file as a whole.
    EXPECT_EQ(findings(utf8, CodePage::windows1252()),
              std::vector<std::string>{
                  "m.ini: info: the file is UTF-8 text with characters beyond ASCII, read in Windows-1252, so "
                  "\"\xC3\xA9\" reads as \"\xC3\x83\xC2\xA9\": if it is meant to be UTF-8, read it so (--code-page "
                  "65001, or QUILLORA_CODEPAGE=65001 for every program); else save it in Windows-1252 (ANSI) "
                  "[utf8-text]"});
    // A lead byte whose pair the line ends; and the hint in a double-byte code page.
    const CodePage& japanese = *CodePage::byNumber(932);
    const std::string cut = writeMenu(menu({exitButton()}), "Quillora Menu Editor", {}, japanese).value();
    const std::size_t captionEnd = cut.find("Caption\r") + 7;
    const std::vector<std::string> lone =
        findings(cut.substr(0, captionEnd) + "\x83" + cut.substr(captionEnd), japanese);
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(lone[0].rfind("m.ini:2: warning: byte 0x83 starts no character in Windows-932, ", 0), 0u) << lone[0];
    // In Windows-932 the bytes C3 and A9 are one half-width katakana each. The UTF-8 file
    // therefore reads without an invalid byte, and only the hint can tell that the code page is
    // wrong.
    const std::vector<std::string> hint = findings(utf8, japanese);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_NE(hint[0].find("read in Windows-932, so \"\xC3\xA9\" reads as \"\xEF\xBE\x83\xEF\xBD\xA9\""),
              std::string::npos)
        << hint[0];
}

TEST(MenuFindings, MoreThanTwentyButtonsIsAnErrorAtTheTwentyFirst)
{
    std::vector<ButtonLines> buttons(21, exitButton());
    EXPECT_TRUE(codes(write(menu(std::vector<ButtonLines>(20, {"Exit", "25", "", "", "1"})))).empty());
    // The captions lose their ampersand because twenty-one buttons with the key "x" would add
    // duplicate-key findings to the one expected here.
    for (auto& b : buttons)
        b.caption = "Exit";
    EXPECT_EQ(lineFindings(write(menu(buttons))),
              (std::vector<std::string>{"m.ini:111: error: the menu has 21 buttons, more than the 20 the editor holds "
                                        "[too-many-buttons]"}));
}

// Past the twenty every program shows, buttons are only counted: a button there holds no finding of its own,
// and the count and the lost button's line are those of the whole file.
TEST(MenuFindings, ButtonsPastTheTwentyShownAreOnlyCounted)
{
    // The captions have no access key, so repeating them brings no finding. The change at index 25
    // is the 26th button, past the twenty that are shown.
    std::vector<ButtonLines> buttons(30, {"Exit", "25", "", "", "1"});
    buttons[25] = {"&Gone", "25", "\\missing.exe", "", "x"}; // a skipped exit flag, a missing target
    std::string bytes = write(menu(buttons));
    EXPECT_EQ(lineFindings(bytes),
              (std::vector<std::string>{"m.ini:111: error: the menu has 30 buttons, more than the 20 the editor holds "
                                        "[too-many-buttons]"}));
    // Without the empty lines after the last button, that button is lost, counted from the whole file.
    bytes.resize(bytes.size() - 6);
    const auto lost = lineFindings(bytes);
    ASSERT_FALSE(lost.empty());
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(lost.front().rfind("m.ini:156: error: button 30 \"Exit\" is lost", 0), 0u) << lost.front();
}

TEST(CommandForm, EachFormIsToldApartByItsText)
{
    struct Case {
        const char* command;
        ActionKind kind;
        Place place;
        const char* target;
        bool scheme;
    };
    // Points that are easy to break: a letter written out counts as OtherDrive even when it is the
    // CD's own, C: is the user's disk, and "e:setup.exe" gains the backslash it lacks. The
    // sub-menu form needs quil*.ini without a folder, where the star may stand for nothing, so
    // quil.ini is one and sub\quilmore.ini is a document.
    const Case cases[] = {
        {"", ActionKind::Exit, Place::None, "", false},
        {"\\docs\\guide.txt", ActionKind::Document, Place::Cd, "D:\\docs\\guide.txt", false},
        {"\\setup.EXE", ActionKind::Program, Place::Cd, "D:\\setup.EXE", false},
        {"\\run.bat", ActionKind::Program, Place::Cd, "D:\\run.bat", false},
        {"\\docs\\", ActionKind::Folder, Place::Cd, "D:\\docs\\", false},
        {"\\", ActionKind::Folder, Place::Cd, "D:\\", false},
        {"c:\\windows\\notepad.exe", ActionKind::Program, Place::LocalDisk, "C:\\windows\\notepad.exe", false},
        {"C:\\", ActionKind::Folder, Place::LocalDisk, "C:\\", false},
        {"e:setup.exe", ActionKind::Program, Place::OtherDrive, "E:\\setup.exe", false},
        {"D:\\menu\\", ActionKind::Folder, Place::OtherDrive, "D:\\menu\\", false},
        {"http://www.example.com/a b", ActionKind::WebPage, Place::None, "http://www.example.com/a b", true},
        {"mailto:someone@example.com", ActionKind::WebPage, Place::None, "mailto:someone@example.com", true},
        {"www.example.com", ActionKind::WebPage, Place::None, "www.example.com", false},
        {"example.com/page.html", ActionKind::WebPage, Place::None, "example.com/page.html", false},
        {"quilmore.ini", ActionKind::SubMenu, Place::ProgramFolder, "quilmore.ini", false},
        {"QUILLORA.INI", ActionKind::SubMenu, Place::ProgramFolder, "QUILLORA.INI", false},
        {"menu.ini", ActionKind::Document, Place::Unknown, "menu.ini", false},
        {"quil.ini", ActionKind::SubMenu, Place::ProgramFolder, "quil.ini", false},
        {"sub\\quilmore.ini", ActionKind::Document, Place::Unknown, "sub\\quilmore.ini", false},
        {"setup.exe", ActionKind::Program, Place::Unknown, "setup.exe", false},
    };
    for (const Case& c : cases) {
        // The CD's drive is given in lower case; the targets expected for the CD form still begin
        // with "D:".
        const CommandForm form = classifyCommand(c.command, 'd');
        EXPECT_EQ(form.kind, c.kind) << c.command;
        EXPECT_EQ(form.place, c.place) << c.command;
        EXPECT_EQ(form.target, c.target) << c.command;
        EXPECT_EQ(form.hasScheme, c.scheme) << c.command;
    }
}

TEST(DiscName, JolietLengthWindowsCharactersAndTheCodePage)
{
    // A null code means the name is fine. The length is counted in UTF-16 units and judged before
    // the code page: 31 + 2 + 31 = 64 units pass it and fail on the emoji, while 65 give
    // disc-name. Device names are refused whatever extension follows and with a blank before the
    // dot, but COM0, COM10 and CONSOLE are ordinary names.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(64, 'a'), nullptr},
        {std::string(65, 'a'), "disc-name"},
        {"Men\xC3\xBC \xE2\x82\xAC.txt", nullptr}, // u-umlaut and the euro sign are in the code page
        {"a?b", "disc-name"},
        {"a\"b", "disc-name"},
        {"a<b", "disc-name"},
        {"tab\there", "disc-name"},
        {"unit\x1Fsep", "disc-name"},
        {"\x01", "disc-name"},
        {"check\xE2\x9C\x93", "name-encoding"},
        {"bad\xFF", "name-encoding"},
        {std::string(31, 'a') + "\xF0\x9F\x98\x80" + std::string(31, 'a'), "name-encoding"}, // 64 UTF-16 units
        {std::string(32, 'a') + "\xF0\x9F\x98\x80" + std::string(31, 'a'), "disc-name"},     // 65
        {"a;b.txt", "disc-name"}, // Joliet stores it as a_b.txt
        {"a*.txt", "disc-name"},
        {"a|b", "disc-name"},
        {"a:b", "disc-name"},
        {"notes.", "disc-name"},
        {"notes ", "disc-name"},
        {"notes. txt", nullptr},
        {".profile", nullptr},
        {"CON.txt", "disc-name"},
        {"con", "disc-name"},
        {"Nul.tar.gz", "disc-name"},
        {"aux .txt", "disc-name"},
        {"PRN", "disc-name"},
        {"COM1.log", "disc-name"},
        {"lpt9", "disc-name"},
        {"COM0", nullptr},
        {"COM10", nullptr},
        {"CONSOLE.txt", nullptr},
        {"LPT", nullptr},
        {"caf\xEF\xBF\xBD.txt", "name-encoding"}, // what a Latin-1 name is read as in UTF-8
    };
    for (const auto& [name, code] : cases) {
        const auto problem = discNameProblem(name);
        if (!code) {
            EXPECT_FALSE(problem) << name << ": " << problem->text;
        } else {
            // googletest would compare an empty result poorly with a code, so a name without a
            // problem reads as "none", and the failure message shows which side was empty.
            EXPECT_EQ(problem ? problem->code : "none", code) << name;
        }
    }
}

// Windows' own uppercase table: every script it cases, one character for one, and none Unicode cased later.
TEST(DiscName, NamesThatDifferOnlyInCaseAreOneInEveryScript)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // The words cover scripts whose case pairs lie outside ASCII. "Strasse" with a sharp s stays
    // apart from "STRASSE" because one character cannot match two. The katakana pair differs in
    // one character and guards against a comparison by bytes or by likeness.
    const Case cases[] = {
        {"\xD0\xA1\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0.txt",
         "\xD0\xA1\xD0\x9F\xD0\xA0\xD0\x90\xD0\x92\xD0\x9A\xD0\x90.TXT", true}, // Cyrillic
        {"\xCE\xAC\xCF\x82", "\xCE\x86\xCE\xA3", true},                         // Greek, tonos and final sigma
        {"\xC5\x82\xC3\xB3\x64\xC5\xBA", "\xC5\x81\xC3\x93\x44\xC5\xB9", true}, // Polish
        {"\xC4\xB0", "i", false},                                               // Turkish dotted capital I
        {"\xEF\xBD\x91", "\xEF\xBC\xB1", true},                                 // full-width q
        {"stra\xC3\x9F"
         "e",
         "STRASSE", false},                                              // no one-for-two folding
        {"\xE1\x83\x90", "\xE1\xB2\x90", false},                         // Georgian: its capitals came with Unicode 11
        {"\xE3\x82\xBD\xE8\xA1\xA8", "\xE3\x82\xBE\xE8\xA1\xA8", false}, // ソ表 and ゾ表
        {"\xD5\xA1", "\xD4\xB1", true},                                  // Armenian
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sameNameOnWindows(c.a, c.b), c.same) << c.a << " " << c.b;
        // Comparing names and comparing their keys are two ways to the same answer. Code that
        // looks names up by key would disagree with the comparison if one changed without the
        // other.
        EXPECT_EQ(windowsNameKey(c.a) == windowsNameKey(c.b), c.same) << c.a << " " << c.b;
    }
}

TEST(DiscName, APathHoldsJolietsLengthAndAFolderHoldsOneSpellingOfEachName)
{
    // Joliet holds 240 bytes of UCS-2 a path: 120 UTF-16 units, the "\" before each name counted.
    const std::string name59(59, 'n');
    // Each part is a backslash and 59 characters, 60 in all, so two parts make exactly 120. The
    // drive letter does not count, and a path without its first backslash is counted as if it had
    // one, so all three forms below pass.
    const std::string path120 = "\\" + name59 + "\\" + name59; // 120 with the separators
    EXPECT_FALSE(discPathProblem("D:" + path120));
    EXPECT_FALSE(discPathProblem(path120));
    EXPECT_FALSE(discPathProblem(path120.substr(1)));
    // Each path comes to 121 units. The last two keep 119 and add two: an e with an accent and an
    // x, or one emoji that needs two UTF-16 units. No single name passes 64, so it is the path
    // length that fails.
    for (const std::string& longer :
         {path120 + "x", "D:" + path120 + "x", path120.substr(0, 119) + "\xC3\xA9x",
          path120.substr(0, 119) + "\xF0\x9F\x98\x80"}) { // é, then one outside the BMP: two
        const auto problem = discPathLengthProblem(longer);
        ASSERT_TRUE(problem) << longer;
        EXPECT_EQ(problem->code, "disc-name");
        EXPECT_EQ(problem->text, "makes a path longer than the 120 characters (240 bytes) Joliet holds (121)");
    }
    EXPECT_EQ(discPathProblem("D:" + path120 + "x")->code, "disc-name");
    // A forward slash separates names too. The reserved name is a problem of the path as a whole,
    // while the length test alone, on the next line, has nothing to say about it.
    EXPECT_EQ(discPathProblem("docs/CON.txt")->code, "disc-name");
    EXPECT_EQ(discPathLengthProblem("docs/CON.txt"), std::nullopt);

    const std::vector<std::string> folder = {"Readme.txt", "README.TXT", "other.txt", "\xC3\xA9t\xC3\xA9.txt",
                                             "\xC3\x89T\xC3\x89.TXT"};
    // The twin is another name in the same folder that differs only in case. The name asked about
    // must itself be in the list with exactly this spelling, so that it is not taken for its own
    // twin and an unknown name gets no answer.
    EXPECT_EQ(caseTwin("Readme.txt", folder), "README.TXT");
    EXPECT_EQ(caseTwin("README.TXT", folder), "Readme.txt");
    EXPECT_EQ(caseTwin("other.txt", folder), std::nullopt);
    EXPECT_EQ(caseTwin("\xC3\xA9t\xC3\xA9.txt", folder), "\xC3\x89T\xC3\x89.TXT");
    EXPECT_EQ(caseTwin("readme.txt", folder), std::nullopt) << "a name the folder does not hold has no twin";
    EXPECT_TRUE(sameNameOnWindows("Readme.txt", "rEADME.TXT"));
    EXPECT_FALSE(sameNameOnWindows("Readme.txt", "Readme.tx"));
    // The key a folder's names are indexed by tells the same names apart as the comparison does.
    const std::vector<std::string> names = {"Readme.txt",
                                            "rEADME.TXT",
                                            "Readme.tx",
                                            "\xC3\xA9t\xC3\xA9.txt",
                                            "\xC3\x89T\xC3\x89.TXT",
                                            "\xFF\xFEx",
                                            "\xC3x",
                                            "\xC3X",
                                            "Stra\xC3\x9F"
                                            "e"};
    for (const std::string& a : names)
        for (const std::string& b : names) {
            EXPECT_EQ(windowsNameKey(a) == windowsNameKey(b), sameNameOnWindows(a, b))
                << testing::PrintToString(a) << " " << testing::PrintToString(b);
            // Equal keys must hash alike, or a lookup by hash would miss the name. Different keys
            // may share a hash, so that direction is not tested.
            if (windowsNameKey(a) == windowsNameKey(b)) {
                EXPECT_EQ(windowsNameHash(a), windowsNameHash(b)) << testing::PrintToString(a);
            }
        }
}

TEST(Bitmap, OnlyWholeWindowsBitmapsAreReadable)
{
    const std::string good = tinyBmp();
    // A bitmap with the older 12-byte header, where width and height take two bytes each. The size
    // field says 30, which is the two letters and the 28 bytes below; the pixels start at 14 + 12
    // = 26, and the one row of three bytes is padded to four.
    std::string coreHeader = "BM";
    const unsigned char core[] = {30, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0,
                                  0,  0, 1, 0, 1, 0, 1, 0, 24, 0, 1, 2, 3,  0};
    coreHeader.append(reinterpret_cast<const char*>(core), sizeof core);
    // Copies the good bitmap and changes one byte. The offsets used are those of the BMP headers:
    // 10 is where the pixels start, 14 the header size, 18 the width, 26 the planes, 28 the bits a
    // pixel and 30 the compression.
    const auto patched = [&](std::size_t at, unsigned char byte) {
        std::string b = good;
        b[at] = static_cast<char>(byte);
        return b;
    };
    std::string topDown = good;
    // The height is a signed 32-bit number at offset 22, so four FF bytes are -1. Taken as
    // unsigned it would be an enormous height, and the file would look cut short.
    topDown.replace(22, 4, "\xFF\xFF\xFF\xFF"); // height -1: rows stored top to bottom
    // One pixel of 16, 24 or 32 bits takes four bytes in a padded row, so the patched depths still
    // match the file's length. The good file is 54 bytes of headers and 4 of pixels: cut at 20 it
    // lacks headers, cut at 55 or 57 it lacks pixels.
    const std::pair<std::string, const char*> cases[] = {
        {good, nullptr},
        {coreHeader, nullptr},
        {topDown, nullptr},
        {"GIF89a", "is not a BMP file (it does not begin with \"BM\")"},
        {"", "is not a BMP file (it does not begin with \"BM\")"},
        {good.substr(0, 20), "is cut short (its headers are incomplete)"},
        {good.substr(0, 55), "is cut short (its pixels end early)"},
        {patched(14, 41), "has a bitmap header of unknown size (41 bytes)"},
        {patched(18, 0), "has no pixels (0 x 1)"},
        {patched(28, 7), "has 7 bits a pixel, which no bitmap has"},
        {patched(26, 2), "has 2 colour planes, where bitmaps have one"},
        {patched(30, 4), "is compressed in a form Windows bitmaps do not use (4)"},
        {patched(10, 200), "is cut short (its pixels would lie past its end)"},
        // 16 bits a pixel, plain and with colour masks; a row of three bytes is padded to four.
        {patched(28, 16), nullptr},
        {patched(30, 3).replace(28, 1, 1, '\x10'), nullptr},
        {patched(30, 3).replace(28, 1, 1, '\x20'), nullptr},
        {good.substr(0, 57), "is cut short (its pixels end early)"},
    };
    for (const auto& [bytes, problem] : cases) {
        const auto found = bmpProblem(bytes);
        EXPECT_EQ(found.value_or("none"), problem ? problem : "none") << testing::PrintToString(bytes);
    }
}

TEST(Autorun, TextHoldsThePathFromTheRootInTheCodePageWithCrLf)
{
    // The program and icon get the same folder in front, written from the root without a leading
    // backslash. Slashes at either end of the argument are dropped, as the next case shows.
    EXPECT_EQ(autorunText("Quillora"),
              std::optional<std::string>("[autorun]\r\nopen=Quillora\\Quillora.exe\r\nicon=Quillora\\Gen_CD.ico\r\n"));
    EXPECT_EQ(autorunText("\\Men\xC3\xBCs\\Quillora\\"),
              std::optional<std::string>(
                  "[autorun]\r\nopen=Men\xFCs\\Quillora\\Quillora.exe\r\nicon=Men\xFCs\\Quillora\\Gen_CD.ico\r\n"));
    // The main menu's caption names the disc in Explorer; a blank one writes no label=.
    EXPECT_EQ(autorunText("Quillora", " Caf\xC3\xA9 C\x7F"
                                      "D \x1B"),
              std::optional<std::string>("[autorun]\r\nopen=Quillora\\Quillora.exe\r\nicon=Quillora\\Gen_CD.ico\r\n"
                                         "label=Caf\xE9 CD\r\n"));
    EXPECT_EQ(autorunText("Quillora", "  "), autorunText("Quillora"));
    // The menu program's own icon for a folder without one; no icon= line for a file not on the CD.
    EXPECT_EQ(
        autorunText("Quillora", "", kMenuProgramName, CodePage::windows1252(), kMenuProgramName),
        std::optional<std::string>("[autorun]\r\nopen=Quillora\\Quillora.exe\r\nicon=Quillora\\Quillora.exe\r\n"));
    EXPECT_EQ(autorunText("Quillora", "", kMenuProgramName, CodePage::windows1252(), ""),
              std::optional<std::string>("[autorun]\r\nopen=Quillora\\Quillora.exe\r\n"));
    // No text can be written for a program in the root, since the menu must sit in a subfolder,
    // nor for a folder name the code page cannot hold. The empty result tells the caller that
    // there is nothing to save.
    EXPECT_EQ(autorunText(""), std::nullopt);
    EXPECT_EQ(autorunText("\\"), std::nullopt);
    EXPECT_EQ(autorunText("Check\xE2\x9C\x93"), std::nullopt);
    EXPECT_EQ(pathFromRoot("D:\\Menus\\Quillora\\"), "Menus\\Quillora");
    EXPECT_EQ(pathFromRoot("D:\\"), "");
    EXPECT_EQ(pathFromRoot("D:"), "");
}

TEST(Autorun, EntriesAreFoundWithAnyLineEndAndLetterCase)
{
    const AutorunEntries a = parseAutorun("; made by hand\n[Other]\nopen=other.exe\n[ AUTORUN ]\n"
                                          "  Open = Quillora\\Quillora.exe  \nopen=second.exe\rICON=Gen_CD.ico,0\r\n");
    EXPECT_TRUE(a.hasSection);
    EXPECT_EQ(a.open, "Quillora\\Quillora.exe");
    EXPECT_EQ(a.openLine, 5);
    EXPECT_EQ(a.icon, "Gen_CD.ico,0");
    EXPECT_EQ(a.iconLine, 7);
    // An entry before any section header does not count, so open stays empty, which is different
    // from an entry with an empty value.
    const AutorunEntries none = parseAutorun("open=Quillora\\Quillora.exe\r\n");
    EXPECT_FALSE(none.hasSection);
    EXPECT_FALSE(none.open);
    EXPECT_EQ(parseAutorun("[autorun]\r\nopen=Men\xFCs\\q.exe\r\n").open, "Men\xC3\xBCs\\q.exe");

    // UTF-16 after its byte order mark, either byte order, as Windows reads it.
    const auto utf16 = [](std::u16string_view text, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t c : text) {
            const char high = static_cast<char>(c >> 8);
            const char low = static_cast<char>(c & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    for (const bool bigEndian : {false, true}) {
        const AutorunEntries wide =
            parseAutorun(utf16(u"[autorun]\r\nopen=Men\u00FCs\\q.exe\r\nicon=\U0001F4BF.ico\r\n", bigEndian));
        EXPECT_TRUE(wide.hasSection) << bigEndian;
        EXPECT_EQ(wide.open, "Men\xC3\xBCs\\q.exe") << bigEndian;
        EXPECT_EQ(wide.icon, "\xF0\x9F\x92\xBF.ico") << bigEndian;
        EXPECT_EQ(wide.iconLine, 3);
    }
    // ShellExecute is a separate entry with its own line number and does not fill in open, so
    // callers must look at both.
    const AutorunEntries shell = parseAutorun("[autorun]\r\nShellExecute=docs\\index.html\r\n");
    EXPECT_EQ(shell.shellExecute, "docs\\index.html");
    EXPECT_EQ(shell.shellExecuteLine, 2);
    EXPECT_FALSE(shell.open);
}

// Beyond Windows-1252 the file is UTF-16 when its text is not plain ASCII: Windows reads Autorun.inf in its own
// code page, which need not be the menus'.
TEST(Autorun, OtherCodePagesWriteTextBeyondAsciiAsUtf16)
{
    const CodePage& utf8 = CodePage::utf8();
    // Plain ASCII text gives the same bytes as in Windows-1252, without a byte order mark. Only
    // the text decides on UTF-16 here, not the code page alone.
    EXPECT_EQ(autorunText("Quillora", "CD", kMenuProgramName, utf8), autorunText("Quillora", "CD"));
    const std::string folder = "\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E"; // Cyrillic
    const auto bytes = autorunText(folder, "\xF0\x9F\x92\xBF", kMenuProgramName, utf8);
    ASSERT_TRUE(bytes);
    // The length is given because the literals hold zero bytes, where a string built from a plain
    // literal would stop. Each letter is followed by its zero high byte, so the order is low byte
    // first, as FF FE announces.
    EXPECT_EQ(bytes->substr(0, 8), std::string("\xFF\xFE[\0a\0u\0", 8));
    EXPECT_NE(bytes->find(std::string("=\0\x1C\x04\x35\x04\x3D\x04\x4E\x04\\\0", 12)), std::string::npos);
    EXPECT_NE(bytes->find(std::string("=\0\x3D\xD8\xBF\xDC\r\0\n\0", 10)), std::string::npos); // a surrogate pair
    // The page passed here does not matter to the result, as the byte order mark decides. Two
    // lines below, the same folder without a mark is read correctly because the page given is
    // UTF-8.
    const AutorunEntries read = parseAutorun(*bytes, utf8);
    EXPECT_EQ(read.open, folder + "\\Quillora.exe");
    EXPECT_EQ(read.icon, folder + "\\Gen_CD.ico");
    EXPECT_EQ(parseAutorun("[autorun]\r\nopen=" + folder + "\\q.exe\r\n", utf8).open, folder + "\\q.exe");
    EXPECT_EQ(autorunText("bad\xFF", {}, kMenuProgramName, utf8), std::nullopt);
}

// A menu is read, its names checked and its Autorun.inf read in the code page the options give.
TEST(Checker, MenusAreCheckedInTheCodePageTheOptionsGive)
{
    const std::string help = "\xD0\xA1\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0"; // Cyrillic
    MemoryCd cd;
    MenuLines lines = menu({{"&" + help, "25", "\\docs\\" + help + ".txt", "", "0"}, exitButton()});
    lines.caption = help;
    // Written here and not through addMenu, which would use the default code page and could not
    // hold Cyrillic.
    cd.files.addFile("D:\\Quillora\\Quillora.ini",
                     writeMenu(lines, "Quillora Menu Editor", {}, CodePage::utf8()).value());
    cd.files.addFile("D:\\docs\\" + help + ".txt", "text");
    cd.options.codePage = &CodePage::utf8();
    const CheckResult result = cd.check();
    EXPECT_EQ(formatted(result.findings), std::vector<std::string>{});
    ASSERT_EQ(result.actions.size(), 2u);
    EXPECT_EQ(result.actions[0].caption, "&" + help);
    EXPECT_TRUE(result.actions[0].found);

    // Read as Windows-1252, the same bytes name no file on the disc, and the name is beyond the code page.
    cd.options.codePage = &CodePage::windows1252();
    const std::vector<std::string> asWestern = formatted(cd.check().findings);
    // Looks for a code anywhere in the formatted lines. The whole list is not compared, because
    // the misread names may bring findings beyond the two that matter here.
    const auto has = [&](std::string_view code) {
        return std::any_of(asWestern.begin(), asWestern.end(),
                           [&](const std::string& f) { return f.find(code) != std::string::npos; });
    };
    EXPECT_TRUE(has("[missing-target]"));
    EXPECT_TRUE(has("[utf8-text]"));
}

// What a menu holds may steer a terminal: control characters, and the marks that reorder right-to-left text.
TEST(CheckerText, EscapesWhatWouldEndALineOrReorderIt)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\x1B[2Jb\x7F", "a\\x1B[2Jb\\x7F"},
        {"\xC2\x85|\xE2\x80\xA8", "\\u0085|\\u2028"},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\xE2\x80\xAE"
         "exe.txt",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\\u202Eexe.txt"},
        {"\xE2\x81\xA6x\xE2\x81\xA9", "\\u2066x\\u2069"},
        {"\xD7\xA9\xE2\x80\x8F!", "\xD7\xA9\\u200F!"}, // a right-to-left mark too: it reorders what follows
        {"\xE2\x80\xAA"
         "a\xE2\x80\xAC",
         "\\u202Aa\\u202C"},
        // Zero-width characters and the soft hyphen: two names that look the same are told apart.
        {"guide\xE2\x80\x8B.txt", "guide\\u200B.txt"},
        {"a\xE2\x80\x8D"
         "b\xE2\x81\xA0"
         "c\xEF\xBB\xBF"
         "d\xC2\xAD"
         "e",
         "a\\u200Db\\u2060c\\uFEFFd\\u00ADe"},
        {"\xD8\x80"
         "1",
         "\\u06001"}, // an Arabic number sign
        {"\xF3\xA0\x80\x81"
         "x\xF0\x9D\x85\xB3",
         "\\U000E0001x\\U0001D173"}, // a language tag, a musical format mark
        {"\xE2\x80\x8A|\xE2\x80\x90|\xF0\x9F\x98\x80",
         "\xE2\x80\x8A|\xE2\x80\x90|\xF0\x9F\x98\x80"}, // a hair space, a hyphen, an emoji
        {"\\\xE3\x82\xBD\xE8\xA1\xA8\\a", "\\\xE3\x82\xBD\xE8\xA1\xA8\\a"},
        {"bad\xFF\xE3\x82", "bad\\xFF\\xE3\\x82"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(escapedControls(text), shown) << text;
}

// A menu per script, written in its code page, checked and read back: the bytes are the code page's own, every
// target and sub-menu is found, and what is read writes the same bytes again. In Windows-932 the second byte of
// "ソ" (83 5C) and "表" (95 5C) is that of "\", which must not cut a name.
TEST(Checker, AMenuInEachScriptIsWrittenCheckedAndReadBackByteForByte)
{
    struct Case {
        unsigned page;
        std::string text;  // caption, message and names all hold it
        std::string bytes; // the text in the code page
    };
    const Case cases[] = {
        {932, "\xE3\x82\xBD\xE8\xA1\xA8", "\x83\x5C\x95\x5C"},                                              // ソ表
        {1251, "\xD0\xA1\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0", "\xD1\xEF\xF0\xE0\xE2\xEA\xE0"}, // Справка
        {1253, "\xCE\x8C\xCE\xB4\xCE\xB7\xCE\xB3\xCF\x8C\xCF\x82", "\xBC\xE4\xE7\xE3\xFC\xF2"}, // Όδηγός
        {1250, "\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87", "\xAF\xF3\xB3\xE6"},                         // Żółć
        {1255, "\xD7\xA2\xD7\x96\xD7\xA8\xD7\x94", "\xF2\xE6\xF8\xE4"},                         // עזרה
        {936, "\xE5\xB8\xAE\xE5\x8A\xA9", "\xB0\xEF\xD6\xFA"},                                  // 帮助
        {949, "\xEB\x8F\x84\xEC\x9B\x80", "\xB5\xB5\xBF\xF2"},                                  // 도움
        {kUtf8CodePage, "\xE0\xA4\xB9\xE0\xA4\xBF", "\xE0\xA4\xB9\xE0\xA4\xBF"},                // हि
    };
    // The text is put in every place where a name is cut or matched: caption, message, folder,
    // file and sub-menu name. One trail byte taken for a backslash would show as a target not
    // found or as different bytes on writing back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const CodePage& page = *CodePage::byNumber(c.page);
        const std::string sub = "quil" + c.text + ".ini";
        MenuLines main = menu({{"&" + c.text, "25", "\\docs\\" + c.text + "\\" + c.text + ".txt", "", "0"},
                               {c.text + " &2", "25", sub, "", "0"},
                               exitButton()});
        main.caption = c.text;
        main.message = c.text + "\r\n" + c.text;
        // A date after kToday, so that the message belongs to a real expiry and no expiry-past
        // finding disturbs the empty list expected below.
        main.expiryYear = "2030";
        main.expiryMonth = "1";
        main.expiryDay = "1";
        const std::string bytes = writeMenu(main, "Quillora Menu Editor", {}, page).value();
        // The break in the message is stored as the code page's own pilcrow, or as a blank where
        // it has none. In the second case the line break cannot come back on reading, which is why
        // the expected message is changed further down.
        const std::string lineBreak = holdsMessageLineBreaks(page) ? page.encode("\xC2\xB6").value() : " ";
        EXPECT_NE(bytes.find("\r\n" + c.bytes + "\r\n"), std::string::npos);
        EXPECT_NE(bytes.find("\r\n" + c.bytes + lineBreak + c.bytes + "\r\n"), std::string::npos);
        EXPECT_NE(bytes.find("\r\n\\docs\\" + c.bytes + "\\" + c.bytes + ".txt\r\n"), std::string::npos);

        MemoryCd cd;
        cd.options.codePage = &page;
        cd.files.addFile("D:\\Quillora\\Quillora.ini", bytes);
        cd.files.addFile("D:\\Quillora\\" + sub,
                         writeMenu(menu({exitButton()}), "Quillora Menu Editor", {}, page).value());
        cd.files.addFile("D:\\docs\\" + c.text + "\\" + c.text + ".txt", "text");
        const CheckResult result = cd.check();
        EXPECT_EQ(formatted(result.findings), std::vector<std::string>{});
        EXPECT_EQ(result.menus, (std::vector<std::string>{"Quillora.ini", sub}));
        // Three buttons in the main menu and one in the sub-menu.
        ASSERT_EQ(result.actions.size(), 4u);
        EXPECT_EQ(result.actions[0].caption, "&" + c.text);
        EXPECT_TRUE(result.actions[0].found && result.actions[1].found);
        EXPECT_EQ(result.actions[1].kind, ActionKind::SubMenu);

        const ReadResult read = readMenu(bytes, 20, page);
        MenuLines expected = main;
        if (!holdsMessageLineBreaks(page))
            expected.message = c.text + " " + c.text;
        EXPECT_EQ(read.menu, expected);
        // Bytes to menu and back must lose nothing, even in the pages where the line break became
        // a blank: the blank is then simply part of the text and is written as one.
        EXPECT_EQ(writeMenu(read.menu, "Quillora Menu Editor", {}, page), bytes);
    }
}

// Only the pilcrow breaks the expiry message into lines; Thai and both Chinese code pages have none.
TEST(WriteMenu, TheMessageBreaksIntoLinesWhereTheCodePageHasAPilcrow)
{
    std::vector<unsigned> without;
    // Asks every code page the library lists, so adding one without a pilcrow fails here until it
    // is named below.
    for (const unsigned number : CodePage::numbers())
        if (!holdsMessageLineBreaks(*CodePage::byNumber(number)))
            without.push_back(number);
    EXPECT_EQ(without, (std::vector<unsigned>{874, 936, 950}));
    // CR LF counts as one break and not two, and a lone CR is a break as well, so there is one
    // blank for each.
    EXPECT_EQ(encodeMessage("a\r\nb\rc", *CodePage::byNumber(950)), "a b c");
    EXPECT_EQ(encodeMessage("a\r\nb", *CodePage::byNumber(932)), "a\xC2\xB6"
                                                                 "b");
}

TEST(CheckerText, FindingsAndSummaryReadLikeACompilers)
{
    CheckResult result;
    // The info count is left out when it is zero, while errors and warnings are given even then.
    // The words follow the number: 1 error, but 0 or 2 errors.
    EXPECT_EQ(summaryLine(result), "0 errors, 0 warnings in 0 menus");
    result.menus = {"Quillora.ini"};
    result.findings = {{"missing-target", Severity::Error, "Quillora.ini", 13, "it is gone"},
                       {"frames", Severity::Info, "Quillora.ini", 3, "two frames"},
                       {"autorun-missing", Severity::Warning, "D:\\Autorun.inf", 0, "no file"}};
    EXPECT_EQ(summaryLine(result), "1 error, 1 warning, 1 info in 1 menu");
    EXPECT_EQ(formatFinding(result.findings[0]), "Quillora.ini:13: error: it is gone [missing-target]");
    EXPECT_EQ(formatFinding(result.findings[2]), "D:\\Autorun.inf: warning: no file [autorun-missing]");
    result.findings.push_back(result.findings[0]);
    result.menus.push_back("quilmore.ini");
    EXPECT_EQ(summaryLine(result), "2 errors, 1 warning, 1 info in 2 menus");
}

} // namespace

// The menu program closes a menu after the command for the exit flag 1 alone; the checker says the same.
TEST(Checker, OnlyTheExitFlagOneClosesTheMenuAfterTheCommand)
{
    // The flag is rounded and compared as a number, so "01" and "1.4" count as 1. 65537 would be 1
    // if it were cut to 16 bits; it lies outside the range instead, so the line is skipped and the
    // menu stays open, as it does for text that is no number.
    const struct {
        const char* flag;
        bool closes;
    } cases[] = {{"1", true},   {"01", true},     {"1.4", true}, {"0", false}, {"2", false},
                 {"-1", false}, {"65537", false}, {"x", false},  {"", false}};
    for (const auto& c : cases) {
        MemoryCd cd;
        cd.files.addFile("D:\\guide.txt", "text");
        cd.addMenu("Quillora.ini", menu({{"&Guide", "25", "\\guide.txt", "", c.flag}, exitButton()}));
        const CheckResult result = cd.check();
        ASSERT_FALSE(result.actions.empty()) << c.flag;
        EXPECT_EQ(result.actions[0].exits, c.closes) << c.flag;
        EXPECT_EQ(describeAction(result.actions[0]).ends_with(", then the menu closes"), c.closes) << c.flag;
    }
}

TEST(Checker, ASubMenuThatIsASymbolicLinkIsAnError)
{
    MemoryCd cd;
    cd.addMenu("Quillora.ini", menu({{"&More", "25", "quilmore.ini", "", "0"}, exitButton()}));
    cd.addMenu("quilreal.ini", menu({exitButton()}));
    // The link holds the bytes of a sound menu, so reading it would succeed. The finding must come
    // from its being a link, at the button that names it.
    cd.files.addLink("D:\\Quillora\\quilmore.ini", cd.files.read("D:\\Quillora\\quilreal.ini").value());
    const CheckResult result = cd.check();
    const auto link = std::find_if(result.findings.begin(), result.findings.end(),
                                   [](const Finding& f) { return f.code == "symbolic-link"; });
    // The iterator may be used only after this check. The test searches for one code and does not
    // compare the list, since quilreal.ini is not reached by any button and can bring a finding of
    // its own.
    ASSERT_NE(link, result.findings.end()) << testing::PrintToString(formatted(result.findings));
    EXPECT_EQ(formatFinding(*link), "Quillora.ini:13: error: button 1 \"&More\": D:\\Quillora\\quilmore.ini is a "
                                    "symbolic link: Windows does not see it on the disc [symbolic-link]");
}

// A path too long for the disc is told once, however many buttons name it.
TEST(Checker, APathTooLongIsToldOnceForAllItsUses)
{
    MemoryCd cd;
    std::string path;
    // Four folders of 60 characters with their backslashes make 244 and the file name 10 more,
    // well past 120. Each name stays under 64, so only the path is too long and no finding about a
    // single name is mixed in.
    for (int i = 0; i < 4; ++i)
        path += "\\" + std::string(60, static_cast<char>('a' + i));
    path += "\\guide.txt";
    cd.files.addFile("D:" + path, "text");
    cd.addMenu("Quillora.ini", menu({{"&1", "25", path, "", "0"}, {"&2", "25", path, "", "0"}, exitButton()}));
    const std::vector<std::string> found = cd.findings();
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const std::string& f) { return f.find("makes a path longer") != std::string::npos; }),
              1)
        << testing::PrintToString(found);
}

// A folder of a file system that tells letter case apart: the names it lists, in its order, beside the files.
class ListingFiles : public MemoryFiles {
public:
    std::vector<std::string> docs;
    std::vector<std::string> fileNames(std::string_view folder) const override
    {
        return folder == "D:\\docs" ? docs : MemoryFiles::fileNames(folder);
    }
};

TEST(Checker, ANameSpelledInAnotherCaseBesideItIsToldTheFirstOtherTheFolderLists)
{
    // The twin named is the first other spelling in the folder's order, in every script; a name alone has none.
    const struct {
        std::vector<std::string> docs;
        std::string named;
        std::string twin; // empty: no finding
    } cases[] = {
        {{"a.txt", "guide.txt", "Guide.txt", "GUIDE.TXT"}, "GUIDE.TXT", "guide.txt"},
        {{"GUIDE.TXT", "Guide.txt", "guide.txt"}, "GUIDE.TXT", "Guide.txt"},
        {{"guide.txt", "GUIDE.TXT"}, "guide.txt", "GUIDE.TXT"},
        {{"\xC3\x89t\xC3\xA9.txt", "\xC3\xA9T\xC3\x89.TXT"}, "\xC3\x89t\xC3\xA9.txt", "\xC3\xA9T\xC3\x89.TXT"},
        {{"guide.txt", "guides.txt", "GUIDE.TX"}, "guide.txt", ""},
    };
    for (const auto& c : cases) {
        // Only its options are used, for the folder and the date. The checker gets the
        // ListingFiles object, which starts empty and needs its own bitmap and menu.
        MemoryCd cd;
        ListingFiles files;
        files.docs = c.docs;
        files.addFile("D:\\Quillora\\logo.bmp", tinyBmp());
        files.addFile("D:\\docs\\" + c.named, "text");
        files.addFile(
            "D:\\Quillora\\Quillora.ini",
            writeMenu(menu({{"&1", "25", "\\docs\\" + c.named, "", "0"}, exitButton()}), "Quillora Menu Editor")
                .value());
        const std::vector<std::string> found = formatted(checkMenus(files, cd.options).findings);
        const std::string expected = "Quillora.ini:13: error: button 1 \"&1\": the name \"" + c.named +
                                     "\" differs only in letter case from \"" + c.twin +
                                     "\" in the same folder: Windows shows one of them only [disc-name]";
        // Counts the twin findings by their text, because this CD has no Autorun.inf and so brings
        // another finding. With three other spellings in the folder there must still be one
        // report, not one for each.
        const auto twins = std::count_if(found.begin(), found.end(), [](const std::string& f) {
            return f.find("differs only in letter case") != std::string::npos;
        });
        if (c.twin.empty())
            EXPECT_EQ(twins, 0) << testing::PrintToString(found);
        else
            EXPECT_TRUE(twins == 1 && std::find(found.begin(), found.end(), expected) != found.end())
                << c.named << ": " << testing::PrintToString(found);
    }
}

// Reports are read in a terminal: nothing from a file may end a line there or steer it.
TEST(PlainText, ControlCharactersAndLineSeparatorsAreEscaped)
{
    // The split literals keep a letter such as b or c from being read as part of the hex escape
    // before it. Ordinary text beyond ASCII, like the accented e and the arrow, passes unchanged,
    // so only what affects the terminal is rewritten.
    const std::pair<std::string, std::string> cases[] = {
        {"plain \\ text", "plain \\ text"},
        {"a\x7F"
         "b",
         "a\\x7Fb"},
        {"line\nend\r", "line\\x0Aend\\x0D"},
        {"\x1B[2J", "\\x1B[2J"},
        {"a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c",
         "a\\u2028b\\u2029c"},
        {"next\xC2\x85", "next\\u0085"},
        {"caf\xC3\xA9 \xE2\x86\x92", "caf\xC3\xA9 \xE2\x86\x92"},
        {"bad\xFF", "bad\\xFF"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(escapedControls(text), shown) << testing::PrintToString(text);
}
