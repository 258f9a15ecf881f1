/*
 * Checks the bytes writeMenu makes of a menu and that readMenu turns them back into the menu it
 * was given. One table of cases feeds two parameterised tests, the first comparing exact bytes,
 * the second the round trip. Expected texts are put together from shared pieces for the header,
 * the fixed settings and the end, so those pieces and settings() must change together. The
 * remaining tests cover line ends in messages, characters a code page lacks, refused line breaks
 * and the mask for sub-menu file names.
 */
#include "menudef/MenuFile.h"

#include <functional>
#include <gtest/gtest.h>

using namespace quillora::menudef;

namespace {

constexpr std::string_view kWizard = "Quillora Setup Wizard";
constexpr std::string_view kEditor = "Quillora Menu Editor";

// Only the caption and the message vary. The other values must match kSettingsAfterCaption line
// for line, because the expected bytes are built from that string and not from the menu.
MenuLines settings(std::string caption, std::string message)
{
    MenuLines menu;
    menu.caption = std::move(caption);
    menu.bitmap = "logo.bmp";
    menu.gap = "0";
    menu.frameDelay = "20";
    menu.animationStyle = "1";
    menu.expiryYear = "-1";
    menu.expiryMonth = "-1";
    menu.expiryDay = "-1";
    menu.message = std::move(message);
    return menu;
}

struct WriteCase {
    std::string name;
    MenuLines menu;
    std::string_view title;
    Version version;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its fields.
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string kWizardHeader = "Quillora Setup Wizard Menu Definition File. Version: 2.0.0\r\n";
const std::string kSettingsAfterCaption = "logo.bmp\r\n0\r\n20\r\n1\r\n-1\r\n-1\r\n-1\r\n";
// Follows the last button, or the message where a menu has no buttons; the read-back test expects
// the end marker to be found in such files.
const std::string kEnd = "\r\n\r\n\r\n";

std::vector<WriteCase> writeCases()
{
    std::vector<WriteCase> cases;

    // An empty value still takes a line of its own: the header is followed by an empty line before
    // logo.bmp, so the later lines keep their places.
    cases.push_back({"EmptyCaptionNoButtons",
                     settings("", ""),
                     kWizard,
                     {},
                     kWizardHeader + "\r\n" + kSettingsAfterCaption + "\r\n" + kEnd});

    // Each CR LF becomes the single byte B6, which keeps the message on one line. The blank line
    // therefore gives two of them in a row, and the break at the end gives one more.
    MenuLines breaks = settings("Menu", "Line one\r\nLine two\r\n\r\nLast\r\n");
    breaks.buttons.push_back({"", "30", "\\setup.exe", "", "1"});
    cases.push_back({"MessageWithBreaksAndEmptyCaptionButton",
                     breaks,
                     kWizard,
                     {},
                     kWizardHeader + "Menu\r\n" + kSettingsAfterCaption + "Line one\xB6Line two\xB6\xB6Last\xB6\r\n" +
                         "\r\n30\r\n\\setup.exe\r\n\r\n1\r\n" + kEnd});

    // Text is UTF-8 in memory and one byte a character in the file: C3 A9 is written as E9, and
    // the three bytes E2 82 AC as 80.
    MenuLines high = settings("Caf\xC3\xA9 \xE2\x82\xAC Men\xC3\xBC", "\xC2\xBD price\r\n\xE2\x80\x9Cnow\xE2\x80\x9D");
    high.gap = "12";
    // The literal is split because a hex escape takes in every hex digit after it, and the "a" of
    // "ais" is one.
    high.buttons.push_back({"\xC5\xB8\xE2\x80\xB0\xC3\xBF", "25",
                            "D:\\Fran\xC3\xA7"
                            "ais\\",
                            "/q \xC2\xA0", "0"});
    cases.push_back({"UpperHalfCharacters",
                     high,
                     kEditor,
                     {2, 10, 3},
                     "Quillora Menu Editor Menu Definition File. Version: 2.10.3\r\n"
                     "Caf\xE9 \x80 Men\xFC\r\nlogo.bmp\r\n12\r\n20\r\n1\r\n-1\r\n-1\r\n-1\r\n"
                     "\xBD price\xB6\x93now\x94\r\n"
                     "\x9F\x89\xFF\r\n25\r\nD:\\Fran\xE7"
                     "ais\\\r\n/q \xA0\r\n0\r\n" +
                         kEnd});

    MenuLines twenty = settings("Twenty", "");
    std::string twentyBytes = kWizardHeader + "Twenty\r\n" + kSettingsAfterCaption + "\r\n";
    // Buttons and expected bytes grow side by side. For k = 3 the five lines are B3, 13,
    // quil3.ini, an empty line and 1.
    for (int k = 1; k <= 20; ++k) {
        const std::string n = std::to_string(k);
        twenty.buttons.push_back({"B" + n, std::to_string(10 + k), "quil" + n + ".ini", "", k % 2 ? "1" : "0"});
        twentyBytes +=
            "B" + n + "\r\n" + std::to_string(10 + k) + "\r\nquil" + n + ".ini\r\n\r\n" + (k % 2 ? "1" : "0") + "\r\n";
    }
    cases.push_back({"TwentyButtons", twenty, kWizard, {}, twentyBytes + kEnd});
    return cases;
}

class WriteMenu : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteMenu, WritesTheExactBytes)
{
    const WriteCase& c = GetParam();
    EXPECT_EQ(writeMenu(c.menu, c.title, c.version), c.bytes);
}

TEST_P(WriteMenu, ReadsBackTheSameMenu)
{
    const WriteCase& c = GetParam();
    // value() on a refusal stops the whole program, so a case added to the table must be one that
    // writeMenu accepts.
    const ReadResult read = readMenu(writeMenu(c.menu, c.title, c.version).value());
    EXPECT_EQ(read.menu, c.menu);
    EXPECT_TRUE(read.endMarkerFound);
}

INSTANTIATE_TEST_SUITE_P(Menus, WriteMenu, testing::ValuesIn(writeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(WriteMenu, MessageLineEndsBecomePilcrowsAndOnlyComeBackAsFullBreaks)
{
    struct Case {
        std::string_view typed;
        std::string_view stored;
        std::string_view readBack;
    };
    // The carriage return is what becomes a pilcrow, alone or with its line feed; a lone line feed
    // is dropped. That is why "a\rb" comes back with a full CR LF and "a\nb" comes back as "ab".
    const Case cases[] = {
        {"a\r\nb",
         "a\xC2\xB6"
         "b",
         "a\r\nb"},
        {"a\rb",
         "a\xC2\xB6"
         "b",
         "a\r\nb"},
        {"a\nb", "ab", "ab"},
        {"10\xC2\xB6 off", "10\xC2\xB6 off", "10\r\n off"}, // a typed pilcrow cannot be told from a break
        {"end\r\n", "end\xC2\xB6", "end\r\n"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // PrintToString shows CR and LF as escapes, so the cases can be told apart in a failure.
        SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
        EXPECT_EQ(encodeMessage(c.typed), c.stored);
        EXPECT_EQ(decodeMessage(c.stored), c.readBack);
        EXPECT_EQ(readMenu(writeMenu(settings("", std::string(c.typed)), kWizard).value()).menu.message, c.readBack);
    }
}

TEST(WriteMenu, CharactersTheCodePageCannotHoldBecomeQuestionMarks)
{
    MenuLines menu = settings("\xE6\x97\xA5\xE6\x9C\xAC menu", "\xF0\x9F\x98\x80");
    const std::string bytes = writeMenu(menu, kWizard).value();
    EXPECT_EQ(bytes, kWizardHeader + "?? menu\r\n" + kSettingsAfterCaption + "?\r\n" + kEnd);
}

// The menu's code page decides the bytes; in UTF-8 every character is held, and what is read back is what was
// written.
TEST(WriteMenu, TheCodePageGivesTheBytes)
{
    MenuLines menu = settings("\xE6\x97\xA5\xE6\x9C\xAC menu", "\xF0\x9F\x98\x80\r\n\xD0\x96");
    menu.buttons = {{"&\xD0\x96", "25", "\\\xE8\xA1\xA8\\a.txt", "", "0"}};
    const std::string bytes = writeMenu(menu, kWizard, {}, CodePage::utf8()).value();
    EXPECT_EQ(bytes, kWizardHeader + "\xE6\x97\xA5\xE6\x9C\xAC menu\r\n" + kSettingsAfterCaption +
                         "\xF0\x9F\x98\x80\xC2\xB6\xD0\x96\r\n&\xD0\x96\r\n25\r\n\\\xE8\xA1\xA8\\a.txt\r\n\r\n0\r\n" +
                         kEnd);
    // The same code page must be passed for reading, since the bytes are decoded by the page given
    // here.
    EXPECT_EQ(readMenu(bytes, 20, CodePage::utf8()).menu, menu);
}

// A carriage return in a one-line value would end its line early and move every later line of the file.
TEST(WriteMenu, RefusesALineBreakInAOneLineValue)
{
    const std::pair<std::function<void(MenuLines&)>, std::string_view> cases[] = {
        {[](MenuLines& m) { m.caption = "Line A\r\nLine B"; }, "The window caption holds a line break"},
        {[](MenuLines& m) { m.bitmap = "logo\r.bmp"; }, "The title bitmap name holds"},
        {[](MenuLines& m) { m.expiryDay = "1\r"; }, "The expiry day holds"},
        {[](MenuLines& m) { m.buttons[0].caption = "A\rB"; }, "The caption of button 1 holds"},
        {[](MenuLines& m) { m.buttons[1].command = "http://a\r\n"; }, "The command of button 2 holds"},
        {[](MenuLines& m) { m.buttons[1].argument = "\r"; }, "The argument of button 2 holds"},
    };
    for (const auto& [change, message] : cases) {
        // Built anew for each case, so that one refused value cannot hide the next.
        MenuLines menu = settings("Menu", "");
        menu.buttons = {{"One", "25", "\\a.exe", "", "0"}, {"Two", "25", "\\b.exe", "", "1"}};
        change(menu);
        const auto refused = writeMenu(menu, kEditor);
        EXPECT_FALSE(refused) << message;
        const std::string& refusal = refused.reason();
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // reason begins with the expected words. Buttons are counted from 1 there: buttons[1] is
        // "button 2".
        EXPECT_EQ(refusal.rfind(message, 0), 0u) << refusal;
        EXPECT_NE(refusal.find("Nothing was saved."), std::string::npos) << refusal;
    }

    // The message is the one text that may hold line breaks; a lone line feed is part of its line.
    MenuLines menu = settings("a\nb", "one\r\ntwo");
    const auto bytes = writeMenu(menu, kEditor);
    ASSERT_TRUE(bytes);
    // The leading CR LF is the end of the header line, so the match shows the caption starting its
    // own line with the line feed kept inside it.
    EXPECT_NE(bytes->find("\r\na\nb\r\n"), std::string::npos);
}

TEST(SubMenuMask, NeedsQuilInFrontAndIniAtTheEndInAnyCase)
{
    // The two parts may touch but not overlap or lack the point: "quil.ini" matches with nothing
    // between them, while "quilini" does not.
    const std::pair<std::string_view, bool> cases[] = {
        {"Quillora.ini", true}, {"QUILMORE.INI", true},
        {"quil.ini", true},     {"Quil2.Ini", true},
        {"quilini", false},     {"qui.ini", false},
        {"myquil.ini", false},  {"quil.ini.bak", false},
        {"quil.txt", false},    {"", false},
        {"quil", false},        {".ini", false},
    };
    for (const auto& [name, matches] : cases)
        EXPECT_EQ(matchesSubMenuMask(name), matches) << name;
}

} // namespace
