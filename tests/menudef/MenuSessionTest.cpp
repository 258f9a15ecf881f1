// The menu session: the menus shown for a script of clicks and keys, and the rules each step follows.
#include "menudef/MenuSession.h"
#include "MemoryFiles.h"
#include "menudef/MenuFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

using namespace quillora::menudef;
using quillora::testing::MemoryFiles;
using quillora::testing::tinyBmp;

namespace {

using namespace std::chrono_literals;
// A fixed date keeps the expiry cases independent of the clock: the dates in the expiry test lie
// just before, on and just after it.
constexpr std::chrono::year_month_day kToday = 2026y / 6 / 1;

// Strips spaces at both ends only; tabs and carriage returns stay. It lets the columns of the
// script be padded for alignment.
std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(' ');
    // A column of nothing but spaces becomes an empty string. Without this return, substr would
    // get npos as its start and throw.
    if (first == std::string::npos)
        return {};
    // For " a b " the first letter is at 1 and the last at 3, so 3 - 1 + 1 = 3 characters are
    // kept: "a b".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "focus 3, show" for the steps; buttons from 1, as the script counts them.
std::string stepsText(const SessionSteps& steps)
{
    std::string out;
    for (const SessionStep& step : steps) {
        if (!out.empty())
            out += ", ";
        switch (step.kind) {
        case SessionStep::Kind::Message:
            // The tone is the only part of a message that shows up here. Its text and finding are
            // left out, so tests that care about the wording look at the step itself.
            out += step.tone == SessionStep::Tone::Plain ? "message" : "problem";
            break;
        case SessionStep::Kind::Focus:
            // Steps hold the button counted from 0, so button 0 is printed as "focus 1".
            out += "focus " + std::to_string(step.button + 1);
            break;
        case SessionStep::Kind::Run:
            out += "run " + std::to_string(step.button + 1);
            break;
        case SessionStep::Kind::ShowMenu:
            out += "show";
            break;
        case SessionStep::Kind::End:
            out += "end";
            break;
        }
    }
    return out;
}

std::string trailText(const MenuSession& session)
{
    // The ended state is asked first, so that a closed session reads "end" whatever its trail
    // holds.
    if (session.ended())
        return "end";
    std::string out;
    for (const std::string& name : session.trail())
        out += (out.empty() ? "" : " ") + name;
    return out;
}

// A CD in memory: D:\Quillora with logo.bmp, and the menus a test adds.
struct MemoryCd {
    MemoryFiles files;

    // The bitmap that addMenu names by default is there from the start, so a menu gets no bitmap
    // problem unless its test asks for one.
    MemoryCd() { files.addFile("D:\\Quillora\\logo.bmp", tinyBmp()); }
    void addMenu(const std::string& name, std::vector<ButtonLines> buttons, std::string bitmap = "logo.bmp",
                 std::string year = "-1", std::string month = "-1", std::string day = "-1")
    {
        // The order is that of the file's lines after the header: caption, bitmap, gap, frame
        // delay, animation style, year, month, day, message, then the buttons. The gap, delay and
        // style are fixed here, so tests that vary them build their own MenuLines.
        const MenuLines lines{"Caption", std::move(bitmap), "0", "20", "0", year, month, day, "Over.", buttons};
        files.addFile("D:\\Quillora\\" + name, writeMenu(lines, "Quillora Menu Editor").value());
    }
    MenuSession session(std::chrono::year_month_day today = kToday) const
    {
        return MenuSession(files, {"D:\\Quillora", 0, today});
    }
};

// The parameters come in the order in which tests vary them, not in the order of ButtonLines,
// where the height stands second, before the command. The fourth field stays empty.
ButtonLines button(std::string caption, std::string command = "", std::string exitFlag = "0", std::string height = "25")
{
    return {std::move(caption), std::move(height), std::move(command), "", std::move(exitFlag)};
}

// Each script line has three columns split by '|': the input, the steps it must give and the trail
// afterwards, as in "click 2 | run 2 | Quillora.ini". One session lives through the whole script,
// so a line depends on all lines before it and cannot be moved alone.
TEST(MenuSession, FollowsTheScriptOfClicksAndKeys)
{
    const std::filesystem::path fixture = std::filesystem::path(QUILLORA_FIXTURES) / "session";
    MemoryFiles files;
    files.loadFixture(fixture / "cd", 'D');
    MenuSession session(files, {"D:\\Quillora", 0, kToday});
    std::ifstream script(fixture / "script.txt");
    ASSERT_TRUE(script);
    // Stands in for the window's focus, counted from 0. The session is told the focus with each
    // key, so the test has to keep track of it between lines.
    int focused = 0;
    int lines = 0;
    for (std::string line; std::getline(script, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        // Counted after comments and blank lines are passed over, so that the check at the end
        // fails if the script holds too little to prove anything.
        ++lines;
        std::istringstream parts(line);
        std::string input, steps, menus;
        // The first two reads stop at a '|' and swallow it, the third takes the rest of the line.
        // A column that is not there stays empty, which then means that no steps are expected.
        std::getline(parts, input, '|');
        std::getline(parts, steps, '|');
        std::getline(parts, menus);
        input = trimmed(input);
        std::istringstream words(input);
        std::string verb, argument;
        // Words are split at blanks, so a name or key with a space in it cannot be scripted. A
        // verb without an argument leaves the argument empty.
        words >> verb >> argument;
        SessionSteps done;
        if (verb == "start") {
            done = session.start(argument);
        } else if (verb == "click") {
            // A click also moves the focus to the button clicked, so that a key on the next line
            // starts from there. The script counts from 1: "click 3" is button 2.
            focused = std::stoi(argument) - 1;
            done = session.click(focused);
        } else if (verb == "key") {
            done = session.key(argument, focused);
        } else {
            // Whatever is not start, click or key has to be "back". A misspelt verb stops the test
            // here, before later lines run against a session in the wrong state.
            ASSERT_EQ(verb, "back") << line;
            done = session.back();
        }
        // The focus follows the steps in their order, and only after the call, since a key is
        // judged by the focus it was pressed on. A new menu starts on its first button: "focus 3,
        // show" ends at 0.
        for (const SessionStep& step : done) {
            if (step.kind == SessionStep::Kind::Focus)
                focused = step.button;
            if (step.kind == SessionStep::Kind::ShowMenu)
                focused = 0;
        }
        EXPECT_EQ(stepsText(done), trimmed(steps)) << line;
        EXPECT_EQ(trailText(session), trimmed(menus)) << line;
    }
    EXPECT_GT(lines, 10);
}

// Three buttons, 0, 2 and 3, share the key "a". Each press moves to the next of them after the
// focus and wraps at the end: from 2 to 3, from 3 to 0, and from 4, which is no match itself, also
// to 0. A focus of -1, no button at all, goes to the first match.
TEST(MenuSession, SharedAccessKeyMovesTheFocusAndPressesNothing)
{
    MemoryCd cd;
    cd.addMenu("Quillora.ini", {button("&Alpha", "quilsub.ini"), button("&Bravo"), button("&Apple", "quilsub.ini"),
                                button("&Avocado", "quilsub.ini"), button("E&xit")});
    cd.addMenu("quilsub.ini", {button("E&xit")});
    MenuSession session = cd.session();
    session.start();
    struct Case {
        int focused;
        int next;
    } cases[] = {{0, 2}, {2, 3}, {3, 0}, {1, 2}, {4, 0}, {-1, 0}};
    for (const Case& c : cases) {
        const SessionSteps steps = session.key("a", c.focused);
        // Has to be an assertion that stops the test, as the next lines index the first step.
        ASSERT_EQ(steps.size(), 1u) << c.focused;
        EXPECT_EQ(steps[0].kind, SessionStep::Kind::Focus);
        EXPECT_EQ(steps[0].button, c.next) << c.focused;
    }
    // All three buttons sharing the key lead to another menu, so a press that slipped through
    // would have made the trail longer.
    EXPECT_EQ(session.trail().size(), 1u);
}

TEST(MenuSession, AccessKeyMatchesWhateverTheCase)
{
    // The accented pairs cover letters whose two cases are not the fixed distance apart that ASCII
    // letters have. Of the cases that press nothing, one has no '&', one has a doubled '&', which
    // is a plain character, one has a blank after it, and one types two characters. The split in
    // the "es" caption keeps the 'e' from being read as another hex digit.
    struct Case {
        const char* caption;
        const char* typed;
        bool presses;
    } cases[] = {
        {"&Guide", "g", true},
        {"&Guide", "G", true},
        {"&guide", "G", true},
        {"\xC3\xA9&\xC3\x89t\xC3\xA9", "\xC3\xA9", true}, // É typed é
        {"&\xC5\xA1ipka", "\xC5\xA0", true},              // š in the caption, Š with Caps Lock
        {"&\xC5\x93uvre", "\xC5\x92", true},              // œ / Œ
        {"&\xC3\xBF"
         "es",
         "\xC5\xB8", true}, // ÿ / Ÿ
        {"Guide", "g", false},
        {"&& Guide", "&", false},
        {"& Guide", " ", false},
        {"&Guide", "gu", false},
    };
    for (const Case& c : cases) {
        MemoryCd cd;
        cd.addMenu("Quillora.ini", {button(c.caption)});
        MenuSession session = cd.session();
        session.start();
        const SessionSteps steps = session.key(c.typed, 0);
        // A key that only one button has both focuses and presses it. These buttons have no
        // command, so the press ends the menu; a key without a match gives no steps at all.
        EXPECT_EQ(stepsText(steps), c.presses ? "focus 1, end" : "") << c.caption << " / " << c.typed;
    }
}

// The bitmap's path and its problem exclude each other: a usable bitmap has a path and no problem,
// any other has a problem and an empty path. Content counts, not just the name: bytes starting as
// a PNG under the name logo.bmp are unreadable, not missing.
TEST(MenuSession, TitleBitmapGivesTheCheckersReason)
{
    struct Case {
        const char* bitmap;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"logo.bmp", tinyBmp(), ""},
        {"logo.bmp",
         std::string("\x89"
                     "PNG\r\n\x1A\n",
                     8) +
             std::string(40, '\0'),
         "[bitmap-unreadable]"},
        {"gone.bmp", {}, "the title bitmap \"gone.bmp\" is not in the program folder [bitmap-missing]"},
        {"pics\\logo.bmp", {}, "[bitmap-folder]"},
        {"", {}, "the menu names no title bitmap [bitmap-missing]"},
    };
    for (const Case& c : cases) {
        MemoryCd cd;
        // Cases without bytes leave the folder as MemoryCd made it, with logo.bmp alone, so
        // gone.bmp really is not there.
        if (!c.bytes.empty())
            cd.files.addFile("D:\\Quillora\\logo.bmp", c.bytes);
        cd.addMenu("Quillora.ini", {button("E&xit")}, c.bitmap);
        MenuSession session = cd.session();
        session.start();
        const SessionMenu& menu = session.menu();
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(menu.bitmapPath, "D:\\Quillora\\logo.bmp");
            EXPECT_EQ(menu.bitmapProblem, "");
        } else {
            EXPECT_EQ(menu.bitmapPath, "") << c.bitmap;
            EXPECT_NE(menu.bitmapProblem.find(c.problem), std::string::npos) << menu.bitmapProblem;
        }
    }
}

// The stem of my.logo.bmp is "my.logo", so its frames are my.logo1.bmp and on; my1.bmp would count
// only if the name were cut at the first dot. Number 4 is a folder, which also keeps number 5 out
// and leaves three frames. Names match whatever their case, and the path returned has the spelling
// on the CD.
TEST(MenuSession, FramesAreNamedAfterTheStemCutAtTheLastDotAndPlayInTheirStyle)
{
    MemoryCd cd;
    cd.files.addFile("D:\\Quillora\\my.logo.bmp", tinyBmp());
    for (const char* frame : {"MY.LOGO1.BMP", "my.logo2.bmp", "my.logo3.bmp", "my.logo5.bmp", "my1.bmp"})
        cd.files.addFile(std::string("D:\\Quillora\\") + frame, tinyBmp());
    cd.files.addFolder("D:\\Quillora\\my.logo4.bmp"); // a folder is no frame: the frames end before it
    // What successive ticks return with three frames: style 0 plays once, style 1 starts again at
    // 1, style 2 goes up and back down once, and style 3 swings between 1 and 3 without end.
    struct Case {
        const char* style;
        std::vector<int> ticks;
    } cases[] = {
        {"0", {1, 2, 3, 0, 0}},
        {"1", {1, 2, 3, 1, 2, 3, 1}},
        {"2", {1, 2, 3, 2, 1, 0, 0}},
        {"3", {1, 2, 3, 2, 1, 2, 3, 2}},
    };
    for (const Case& c : cases) {
        const MenuLines lines{"Caption", "my.logo.bmp", "0", "75", c.style, "-1", "-1", "-1", "", {button("E&xit")}};
        cd.files.addFile("D:\\Quillora\\Quillora.ini", writeMenu(lines, "Quillora Menu Editor").value());
        MenuSession session = cd.session();
        session.start();
        ASSERT_EQ(session.menu().framePaths.size(), 3u);
        EXPECT_EQ(session.framePath(1), "D:\\Quillora\\MY.LOGO1.BMP");
        EXPECT_EQ(session.frameDelay(), 75);
        std::vector<int> ticks;
        for (std::size_t i = 0; i < c.ticks.size(); ++i)
            ticks.push_back(session.tick());
        EXPECT_EQ(ticks, c.ticks) << "style " << c.style;
        // Holds for styles 0 and 2 as well, whose last ticks return 0. A 0 from tick says that the
        // run is over; frame() still gives the number of a frame.
        EXPECT_NE(session.frame(), 0);
    }
}

// A height that is no number, is negative or is past 16 bits, as 40000 is, becomes 25 for that
// button alone; its neighbours keep theirs. A fraction is rounded, so 30.6 gives 31.
TEST(MenuSession, HeightsTheWindowCannotShowKeepTheDefault)
{
    MemoryCd cd;
    cd.addMenu("Quillora.ini", {button("A", "", "0", "40"), button("B", "", "0", "abc"), button("C", "", "0", "-5"),
                                button("D", "", "0", "40000"), button("E", "", "0", "30.6")});
    MenuSession session = cd.session();
    session.start();
    const LayoutInput input = session.layoutInput(100, 50);
    EXPECT_EQ(input.heights, (std::vector<int>{40, 25, 25, 25, 31}));
    EXPECT_EQ(input.pictureWidth, 100);
    EXPECT_EQ(input.pictureHeight, 50);
}

TEST(MenuSession, ExpiryMessageComesFirstOnOrAfterTheDate)
{
    // Measured against 1 June 2026, the day itself counts as due. 30 February does not exist and
    // still counts as past, while a single -1 among the three parts switches the expiry off, even
    // with the year 2020.
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        bool due;
    } cases[] = {
        {"2026", "6", "1", true},  {"2026", "5", "31", true}, {"2026", "6", "2", false},  {"2026", "2", "30", true},
        {"2027", "1", "1", false}, {"-1", "-1", "-1", false}, {"2020", "-1", "1", false},
    };
    for (const Case& c : cases) {
        MemoryCd cd;
        cd.addMenu("Quillora.ini", {button("E&xit")}, "logo.bmp", c.year, c.month, c.day);
        MenuSession session = cd.session();
        const SessionSteps steps = session.start();
        EXPECT_EQ(stepsText(steps), c.due ? "message, show" : "show") << c.year << "-" << c.month << "-" << c.day;
        if (c.due) {
            EXPECT_EQ(steps[0].text, "Over.");
        }
    }
    MemoryCd cd;
    cd.addMenu("Quillora.ini", {button("E&xit")}, "logo.bmp", "2020", "1", "1");
    // A date with year, month and day all 0 is not a valid one. Without a valid today nothing is
    // due, not even a date in 2020.
    EXPECT_EQ(stepsText(cd.session(std::chrono::year_month_day{}).start()), "show");
}

// Every step carries two wordings: the text for the person with the CD, which names the full path,
// and the finding for the author of the menu. A null finding in a case means that it is not
// checked.
TEST(MenuSession, AMenuThatCannotBeReadIsAPlainProblemThenTheEndAndTheAuthorGetsTheFinding)
{
    struct Case {
        const char* what;
        std::optional<std::string> bytes; // nothing: no file; "unreadable": there but unreadable
        const char* name;
        const char* text;
        const char* finding;
    };
    const std::string header = "Quillora Menu Editor Menu Definition File. Version: 2.0.0\r\nCaption\r\nlogo.bmp\r\n";
    const Case cases[] = {
        {"missing", std::nullopt, "Quillora.ini",
         "This menu could not be read: 'D:\\Quillora\\Quillora.ini' is not on the CD.",
         "Quillora.ini is not in the program folder (D:\\Quillora)"},
        {"outside the folder", std::nullopt, "..\\Quillora.ini",
         "This menu could not be read: 'D:\\Quillora\\..\\Quillora.ini' is not on the CD.", nullptr},
        {"unreadable", "unreadable", "Quillora.ini",
         "This menu could not be read: 'D:\\Quillora\\Quillora.ini' cannot be read from the CD.",
         "D:\\Quillora\\Quillora.ini could not be read"},
        {"empty", "", "Quillora.ini", "This menu could not be read: 'D:\\Quillora\\Quillora.ini' is empty.",
         "Quillora.ini: error: the file ends after line 0"},
        {"cut off", header, "Quillora.ini",
         "This menu could not be read: 'D:\\Quillora\\Quillora.ini' ends before its first button.",
         "Quillora.ini: error: the file ends after line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryCd cd;
        // The word "unreadable" is a marker here, never file content. A case without bytes passes
        // both branches, so no file is added.
        if (c.bytes && *c.bytes == "unreadable")
            cd.files.addUnreadableFile("D:\\Quillora\\Quillora.ini");
        else if (c.bytes)
            cd.files.addFile("D:\\Quillora\\Quillora.ini", *c.bytes);
        MenuSession session = cd.session();
        const SessionSteps steps = session.start(c.name);
        ASSERT_EQ(stepsText(steps), "problem, end");
        EXPECT_EQ(steps[0].text, c.text);
        if (c.finding) {
            EXPECT_TRUE(steps[0].finding.starts_with(c.finding)) << steps[0].finding;
        }
        EXPECT_TRUE(session.ended());
    }
}

// A menu is refused for its size only above the bound: one of exactly 16 MB is read (and here refused for what it
// holds), one byte more is refused unread.
TEST(MenuSession, AMenuIsTooLargeOnlyPastSixteenMegabytes)
{
    // Answers a size question with the length of the stored bytes, and with nothing for a path
    // that cannot be read, so that the session's size check sees the real numbers.
    struct SizedFiles : MemoryFiles {
        std::optional<std::uint64_t> fileSize(std::string_view path) const override
        {
            const auto bytes = read(path);
            return bytes ? std::optional<std::uint64_t>(bytes->size()) : std::nullopt;
        }
    };
    for (const std::uint64_t size : {kMenuFileLimit, kMenuFileLimit + 1}) {
        SCOPED_TRACE(size);
        SizedFiles files;
        files.addFile("D:\\Quillora\\Quillora.ini", std::string(static_cast<std::size_t>(size), 'x'));
        MenuSession session(files, {"D:\\Quillora", 0, kToday});
        const SessionSteps steps = session.start("Quillora.ini");
        ASSERT_FALSE(steps.empty());
        // Compares two truths: the wording about size must be there above the limit and must be
        // absent at the limit. Checking only the first would let a bound that is one byte too
        // strict pass.
        EXPECT_EQ(steps[0].text.find("is larger than a menu file can be") != std::string::npos, size > kMenuFileLimit)
            << steps[0].text;
    }
}

TEST(MenuSession, AMissingTargetIsToldAsWindowsSaysItTheAuthorGetsTheFindingAndTheMenuStays)
{
    MemoryCd cd;
    cd.addMenu("Quillora.ini", {button("&Guide", "\\docs\\gone.txt", "1"), button("&Sub", "quilgone.ini", "1"),
                                button("&Notes", "notes.txt"), button("&Wide", std::string("\\a\0b.exe", 8))});
    MenuSession session = cd.session();
    session.start();
    SessionSteps steps = session.click(0);
    ASSERT_EQ(stepsText(steps), "problem");
    EXPECT_EQ(steps[0].text,
              "Windows cannot find 'D:\\docs\\gone.txt'. Make sure the CD is in its drive, and then try again.");
    EXPECT_EQ(steps[0].finding, "Quillora.ini:13: error: button 1 \"&Guide\": \\docs\\gone.txt is not on the CD "
                                "(D:\\docs\\gone.txt) [missing-target]");
    steps = session.click(1);
    // A missing menu gets the sentence for menus that cannot be read, not the Windows one, though
    // the click fails in the same way.
    ASSERT_EQ(stepsText(steps), "problem");
    EXPECT_EQ(steps[0].text, "This menu could not be read: 'D:\\Quillora\\quilgone.ini' is not on the CD.");
    // A warning does not say that nothing is there: the button's own line does.
    steps = session.click(2);
    ASSERT_EQ(stepsText(steps), "problem");
    EXPECT_NE(
        steps[0].finding.find("[relative-name]\r\nQuillora.ini: button 3 \"&Notes\" opens the document notes.txt"),
        std::string::npos)
        << steps[0].finding;
    EXPECT_EQ(steps[0].text.find("[relative-name]"), std::string::npos) << steps[0].text;
    // A NUL in the command (a UTF-16 file read byte by byte) does not cut the message short.
    steps = session.click(3);
    ASSERT_EQ(stepsText(steps), "problem");
    // The NUL is shown as the replacement character U+FFFD. The command was built with its length,
    // 8, because a plain literal would have ended at the NUL and left only "\a".
    EXPECT_EQ(steps[0].text.find('\0'), std::string::npos);
    EXPECT_NE(steps[0].text.find("\xEF\xBF\xBD"
                                 "b.exe'. Make sure"),
              std::string::npos)
        << steps[0].text;
    EXPECT_EQ(trailText(session), "Quillora.ini");
}

TEST(MenuSession, OnlyTheExitFlagOneClosesTheMenuAfterItsCommand)
{
    MemoryCd cd;
    cd.files.addFile("D:\\guide.txt", "text");
    cd.addMenu("Quillora.ini", {button("&One", "\\guide.txt", "1"), button("&Two", "\\guide.txt", "2"),
                                button("&Web", "http://example.com/", "1")});
    MenuSession session = cd.session();
    session.start();
    // The button that stays open is clicked first: the click on the other one ends the session.
    EXPECT_EQ(stepsText(session.click(1)), "run 2");
    EXPECT_FALSE(session.action(1)->exits);
    EXPECT_EQ(describeAction(*session.action(1)).find("then the menu closes"), std::string::npos);
    const SessionSteps steps = session.click(0);
    EXPECT_EQ(stepsText(steps), "run 1, end");
    EXPECT_EQ(steps[0].action.kind, ActionKind::Document);
    // A leading backslash means the root of the CD's drive, so the target is D:\guide.txt and not
    // a file in D:\Quillora.
    EXPECT_EQ(steps[0].action.target, "D:\\guide.txt");
}

// Of 25 buttons the first 20 can be used, while buttonsInFile still gives the full count. Index 20
// is the first without an action, and 19, the last one kept, works.
TEST(MenuSession, ASwitchChecksTheMenuEnteredAndKeepsTwentyButtons)
{
    MemoryCd cd;
    std::vector<ButtonLines> many;
    for (int i = 0; i < 25; ++i)
        many.push_back(button("Button " + std::to_string(i), "quilnext.ini"));
    cd.addMenu("Quillora.ini", many);
    cd.addMenu("quilnext.ini", {button("&Deeper", "quildeep.ini"), button("E&xit")});
    cd.addMenu("quildeep.ini", {button("E&xit")});
    MenuSession session = cd.session();
    session.start();
    EXPECT_EQ(session.buttonCount(), 20);
    EXPECT_EQ(session.menu().buttonsInFile, 25u);
    EXPECT_EQ(session.action(20), nullptr);
    EXPECT_EQ(session.menu().check.menus, std::vector<std::string>{"Quillora.ini"});
    EXPECT_EQ(stepsText(session.click(19)), "show");
    // After the switch the check covers the new menu alone: neither the one left behind nor
    // quildeep.ini, to which it leads. Whether that target exists is known all the same, as the
    // next line shows.
    EXPECT_EQ(session.menu().check.menus, std::vector<std::string>{"quilnext.ini"});
    EXPECT_TRUE(session.action(0)->found);
}

// A single '&' is dropped, a pair becomes one, and one at the very end stays, having no letter to
// mark. In "&&&Both" the first two make the '&' and the third marks the B, which gives "&Both".
TEST(MenuSession, CaptionsAsTheButtonsShowThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Read me", "Read me"}, {"Fish && Chips", "Fish & Chips"}, {"E&xit", "Exit"},
        {"Plain", "Plain"},      {"Trailing&", "Trailing&"},        {"&&&Both", "&Both"},
    };
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(shownCaption(caption), shown) << caption;
}

} // namespace
