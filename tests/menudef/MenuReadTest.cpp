#include "menudef/Cp1252.h"
#include "menudef/MenuFile.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

using namespace quillora::menudef;

namespace {

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(QUILLORA_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

MenuLines settings(std::string caption, std::string bitmap, std::string gap, std::string delay, std::string style,
                   std::string year, std::string month, std::string day, std::string message)
{
    return {std::move(caption), std::move(bitmap), std::move(gap), std::move(delay),   std::move(style),
            std::move(year),    std::move(month),  std::move(day), std::move(message), {}};
}

TEST(SplitLines, CarriageReturnEndsALineAndALoneLineFeedIsText)
{
    using Lines = std::vector<std::string_view>;
    const std::pair<std::string_view, Lines> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\r\n", {"a\nb"}},
        {"\n", {"\n"}},
        {"\r\n\r\n", {"", ""}},
        {"\r\r\n", {"", ""}},
        {"\n\r\r", {"\n", ""}},
        {"a\r\n\nb\r\n", {"a", "\nb"}},
        {std::string_view("x\0y\r\0", 5), {std::string_view("x\0y", 3), std::string_view("\0", 1)}},
    };
    for (const auto& [bytes, lines] : cases)
        EXPECT_EQ(splitLines(bytes), lines) << testing::PrintToString(std::string(bytes));
}

TEST(ReadMenu, WizardFileReadsItsButtonsAndTheEndMarker)
{
    const ReadResult read = readMenu(fixture("menudef_wizard.ini"));
    MenuLines expected =
        settings("My CD", "logo.bmp", "0", "fast", "2", "-1", "-1", "-1", "Trial ends soon\r\nBuy now\r\n");
    expected.buttons = {{"&Setup", "30", "\\setup.exe", "", "1"}, {"E&xit", "25", "", "", "0"}};
    EXPECT_EQ(read.menu, expected);
    EXPECT_TRUE(read.endMarkerFound);
}

TEST(ReadMenu, EditorFileDecodesTheCodePageAndKeepsAnEmptyCaption)
{
    const ReadResult read = readMenu(fixture("menudef_editor.ini"));
    MenuLines expected =
        settings("Caf\xC3\xA9 \xE2\x82\xAC Men\xC3\xBC", "main.bmp", "5", "20", "1", "2027", "12", "31", "");
    expected.buttons = {{"&Read me", "40", "D:\\docs\\readme.txt", "/s", "0"},
                        {"More", "25", "quilmore.ini", "", "0"},
                        {"", "25", "", "", "1"}};
    EXPECT_EQ(read.menu, expected);
    EXPECT_TRUE(read.endMarkerFound);
}

// The menu program takes the last group for the end marker whatever it holds: a file that ends right after its
// last button (or in the middle of it) shows one button less, and the reader hands the lost one back apart.
TEST(ReadMenu, TheLastGroupIsTheEndMarkerWhateverItHolds)
{
    const ReadResult read = readMenu(fixture("menudef_no_trailing.ini"));
    EXPECT_EQ(read.menu.buttons, (std::vector<ButtonLines>{{"One", "25", "one.exe", "", "0"}}));
    EXPECT_FALSE(read.endMarkerFound);
    EXPECT_EQ(read.lostButton, (ButtonLines{"Two", "26", "two.exe", "-x", "1"}));

    const ReadResult cut = readMenu(fixture("menudef_cut_short.ini"));
    EXPECT_EQ(cut.menu.buttons, (std::vector<ButtonLines>{{"One", "25", "one.exe", "", "0"}}));
    EXPECT_FALSE(cut.endMarkerFound);
    EXPECT_EQ(cut.lostButton, (ButtonLines{"Half", "40", "", "", ""}));
    EXPECT_EQ(cut.menu.caption, "Caption");

    EXPECT_EQ(readMenu(fixture("menudef_wizard.ini")).lostButton, std::nullopt);
}

TEST(ReadMenu, HeaderOnlyAndEmptyFilesGiveEmptySettingsAndNoButtons)
{
    for (const char* name : {"menudef_header_only.ini", "menudef_empty.ini"}) {
        SCOPED_TRACE(name);
        const ReadResult read = readMenu(fixture(name));
        EXPECT_EQ(read.menu, MenuLines{});
        EXPECT_FALSE(read.endMarkerFound);
    }
}

TEST(ReadMenu, SettingsLinesPastTheEndAreEmptyNotRepeated)
{
    const ReadResult read = readMenu("head\r\nCaption\r\nlogo.bmp\r\n7");
    EXPECT_EQ(read.menu, settings("Caption", "logo.bmp", "7", "", "", "", "", "", ""));
    EXPECT_FALSE(read.endMarkerFound);
}

TEST(ReadMenu, GarbageFollowsTheLineRules)
{
    const ReadResult read = readMenu(fixture("menudef_garbage.bin"));
    const MenuLines expected = {
        "\x01"
        "a\nb",
        "",
        "\n",
        "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
        "",
        "",
        "",
        "",
        "",
        {{std::string("cap\0x", 5), "\n", "", "", ""}},
    };
    EXPECT_EQ(read.menu, expected);
    EXPECT_TRUE(read.endMarkerFound);
}

TEST(ReadMenu, MoreThanTwentyButtonsAreAllHandedBack)
{
    const ReadResult read = readMenu(fixture("menudef_25_buttons.ini"));
    ASSERT_EQ(read.menu.buttons.size(), 25u);
    EXPECT_TRUE(read.endMarkerFound);
    EXPECT_EQ(read.menu.buttons[0], (ButtonLines{"Button 1", "11", "quil01.ini", "", "1"}));
    EXPECT_EQ(read.menu.buttons[20], (ButtonLines{"Button 21", "31", "quil21.ini", "", "1"}));
    EXPECT_EQ(read.menu.buttons[24], (ButtonLines{"Button 25", "35", "quil25.ini", "", "1"}));
}

// Buttons past those kept are only counted, and the end marker is told apart as when all are kept.
TEST(ReadMenu, ButtonsPastTheKeptOnesAreCounted)
{
    struct Case {
        std::size_t keep;
        const char* fixtureName;
        std::size_t kept;
        std::size_t notKept;
        bool endMarker;
    };
    const Case cases[] = {
        {20, "menudef_25_buttons.ini", 20, 5, true}, {25, "menudef_25_buttons.ini", 25, 0, true},
        {24, "menudef_25_buttons.ini", 24, 1, true}, {26, "menudef_25_buttons.ini", 25, 0, true},
        {0, "menudef_25_buttons.ini", 0, 25, true},  {1, "menudef_no_trailing.ini", 1, 0, false},
        {0, "menudef_no_trailing.ini", 0, 1, false}, {20, "menudef_empty.ini", 0, 0, false},
        {0, "menudef_header_only.ini", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixtureName) + " keeping " + std::to_string(c.keep));
        const ReadResult all = readMenu(fixture(c.fixtureName));
        const ReadResult read = readMenu(fixture(c.fixtureName), c.keep);
        EXPECT_EQ(read.menu.buttons.size(), c.kept);
        EXPECT_EQ(read.buttonsNotKept, c.notKept);
        EXPECT_EQ(read.endMarkerFound, c.endMarker);
        EXPECT_EQ(read.endMarkerFound, all.endMarkerFound);
        EXPECT_EQ(read.menu.buttons.size() + read.buttonsNotKept, all.menu.buttons.size());
        EXPECT_TRUE(std::equal(read.menu.buttons.begin(), read.menu.buttons.end(), all.menu.buttons.begin()));
    }
    // A file of two million lone carriage returns: a million empty groups that take no memory.
    const ReadResult empties = readMenu(std::string(2'000'000, '\r'), 20);
    EXPECT_EQ(empties.menu.buttons.size() + empties.buttonsNotKept, (2'000'000u - 10u) / 5u - 1u);
    EXPECT_TRUE(empties.endMarkerFound);
}

// Big inputs must simply finish with the right result: a reader slower than linear would not.
TEST(ReadMenu, HugeSingleLineWithLineFeedsAndNulsStaysOneText)
{
    std::string line;
    line.reserve(50'000'000);
    while (line.size() < 50'000'000)
        line.append("ab\n\0\xE9", 5);
    const ReadResult read = readMenu("head\r\n" + line);
    ASSERT_EQ(read.menu.caption.size(), line.size() / 5 * 6);
    EXPECT_EQ(read.menu.caption.substr(0, 12), std::string("ab\n\0\xC3\xA9"
                                                           "ab\n\0\xC3\xA9",
                                                           12));
    EXPECT_EQ(read.menu.caption.back(), '\xA9');
    EXPECT_TRUE(read.menu.buttons.empty());
}

TEST(ReadMenu, TwoMillionLoneCarriageReturnsAreEmptyGroups)
{
    const ReadResult read = readMenu(std::string(2'000'000, '\r'));
    EXPECT_EQ(read.menu.buttons.size(), (2'000'000u - 10u) / 5u - 1u);
    EXPECT_TRUE(read.endMarkerFound);
    EXPECT_EQ(read.menu.buttons.back(), ButtonLines{});
}

TEST(ReadMenu, ThousandButtonsComeBackAsWritten)
{
    MenuLines menu = settings("Big", "b.bmp", "0", "20", "0", "-1", "-1", "-1", "");
    for (int k = 0; k < 1000; ++k)
        menu.buttons.push_back({"Button " + std::to_string(k), "25", "quil" + std::to_string(k) + ".ini", "", "0"});
    const ReadResult read = readMenu(writeMenu(menu, "Quillora Menu Editor").value());
    EXPECT_EQ(read.menu, menu);
    EXPECT_TRUE(read.endMarkerFound);
}

// Whatever a file held, writing what was read gives a file that reads the same; only a lone line feed
// inside the message is lost, since the message encoding drops line feeds.
TEST(ReadMenu, RandomBytesReadWriteAndReadTheSame)
{
    std::mt19937 random(20261220);
    const char alphabet[] = {'\r', '\n', '\0', 'a', '1', '\xB6', '\x81', '\xFF', ' ', '.'};
    for (int round = 0; round < 300; ++round) {
        std::string bytes(random() % 600, '\0');
        for (char& c : bytes)
            c = alphabet[random() % sizeof alphabet];
        const ReadResult first = readMenu(bytes);
        const ReadResult again = readMenu(writeMenu(first.menu, "Quillora Menu Editor").value());
        MenuLines expected = first.menu;
        expected.message = decodeMessage(encodeMessage(expected.message));
        ASSERT_EQ(again.menu, expected) << testing::PrintToString(bytes);
        ASSERT_TRUE(again.endMarkerFound);
        const auto lines = splitLines(bytes);
        ASSERT_EQ(first.menu.caption, lines.size() > 1 ? decodeCp1252(lines[1]) : "");
    }
}

} // namespace
