// The typed menu: what each line of a file becomes, what a reader skips, and the bytes both programs write.
#include "menudef/Menu.h"
#include "menudef/Cp1252.h"
#include "menudef/Numeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

using namespace quillora::menudef;

namespace quillora::menudef {
// GoogleTest finds this printer through the argument's namespace, so it has to stand in
// quillora::menudef and not in the unnamed namespace below. The casts are needed because a scoped
// enum does not print by itself.
void PrintTo(const ReadReport::Skipped& s, std::ostream* out)
{
    *out << "{line " << s.line << ", button " << s.button << ", field " << static_cast<int>(s.field) << ", \"" << s.text
         << "\", reason " << static_cast<int>(s.reason) << "}";
}
} // namespace quillora::menudef

namespace {

std::string fixture(const std::string& name)
{
    // Binary mode keeps each "\r\n" as it is in the file; text mode on Windows would turn it into
    // "\n" and spoil the comparisons byte for byte.
    std::ifstream in(std::string(QUILLORA_FIXTURES) + "/" + name, std::ios::binary);
    // A missing fixture is marked as a failure and the test goes on with an empty string. The
    // asserting form cannot be used in a function that returns a value.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every text gets its line break, the last one too, so three empty texts make three complete empty
// lines.
std::string lines(std::initializer_list<std::string_view> texts)
{
    std::string out;
    for (std::string_view text : texts) {
        out += text;
        out += "\r\n";
    }
    return out;
}

// The ten settings lines with the given number lines (gap, delay, style, year, month, day).
std::string settingsLines(std::string_view gap, std::string_view delay, std::string_view style, std::string_view year,
                          std::string_view month, std::string_view day)
{
    // The byte B6 stands for a line break inside the message, which has only one line in the file,
    // and is read back as "\r\n". The literal is split because the 'b' after it would be taken for
    // a hex digit. The header can be any text here.
    return lines({"any header", "Caption", "logo.bmp", gap, delay, style, year, month, day,
                  "a\xB6"
                  "b"});
}

// Each value differs from what the number cases read from their files, so that a setting left over
// from before can be told from one that was converted.
MenuSettings previousSettings()
{
    MenuSettings previous;
    previous.caption = "old caption";
    previous.bitmap = "old.bmp";
    previous.gap = 7;
    previous.frameDelay = std::int16_t{99};
    previous.animationStyle = 3;
    previous.expiryYear = std::int16_t{1999};
    previous.expiryMonth = std::int16_t{9};
    previous.expiryDay = std::int16_t{9};
    previous.message = "old message";
    return previous;
}

// One row holds the four number lines as text, the value each must give and the skips to be
// reported. For a line that does not convert, the expected value is the one from previousSettings.
// The name becomes part of the test's name, so it may hold only letters and digits.
struct NumberCase {
    const char* name;
    const char* gap;
    const char* delay;
    const char* style;
    const char* year;
    std::int16_t gapRead;
    std::int16_t delayRead;
    std::int16_t styleRead;
    std::int16_t yearRead;
    std::vector<ReadReport::Skipped> skipped;
};

class MenuNumberLines : public testing::TestWithParam<NumberCase> {};

TEST_P(MenuNumberLines, ConvertOrKeepThePreviousValueAndSayWhy)
{
    const NumberCase& c = GetParam();
    ReadReport report;
    // Month and day always convert here, which leaves four lines to vary. The three empty lines at
    // the end are the end marker, so the menu is complete and has no buttons.
    const Menu menu = Menu::fromLines(settingsLines(c.gap, c.delay, c.style, c.year, "12", "31") + lines({"", "", ""}),
                                      previousSettings(), report);
    EXPECT_EQ(menu.settings.caption, "Caption") << "texts always come from the file";
    EXPECT_EQ(menu.settings.bitmap, "logo.bmp");
    EXPECT_EQ(menu.settings.message, "a\r\nb");
    EXPECT_EQ(menu.settings.gap, c.gapRead);
    EXPECT_EQ(menu.settings.frameDelay, NumberLine(c.delayRead));
    EXPECT_EQ(menu.settings.animationStyle, c.styleRead);
    EXPECT_EQ(menu.settings.expiryYear, NumberLine(c.yearRead));
    EXPECT_EQ(menu.settings.expiryMonth, NumberLine(12));
    EXPECT_EQ(menu.settings.expiryDay, NumberLine(31));
    // Compares the whole list, so a skip that nobody expected fails the test as surely as one that
    // is missing.
    EXPECT_EQ(report.skipped, c.skipped);
}

// Halves go to the even neighbour: 20.5 gives 20 and 21.5 gives 22, while a gap of 12.7 is read as
// 12. A gap may be 20 but not 25 or -1. Sixteen bits are checked before the gap's own range, so
// 99999 is reported as OutOfInt16 and 25 as OutOfGapRange. In a skip the first number is the line,
// counted from 1 with the header, and -1 says that it belongs to no button.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuNumberLines,
    testing::Values(NumberCase{"AllConvert", "5", "20", "1", "2030", 5, 20, 1, 2030, {}},
                    NumberCase{"HalvesGoToTheEvenNeighbour", "12.7", "20.5", "2.5", "2030.5", 12, 20, 2, 2030, {}},
                    NumberCase{"RoundingUpAndBlanks", " 20 ", "21.5", "-0.4", "1e3", 20, 22, 0, 1000, {}},
                    NumberCase{"TheWizardsTypedTexts",
                               "0",
                               "fast",
                               "0",
                               "",
                               0,
                               99,
                               0,
                               1999,
                               {{5, -1, NumberField::FrameDelay, "fast", SkipReason::NotANumber},
                                {7, -1, NumberField::ExpiryYear, "", SkipReason::NotANumber}}},
                    NumberCase{"OutOfRange",
                               "25",
                               "40000",
                               "-32769",
                               "-32768",
                               7,
                               99,
                               3,
                               -32768,
                               {{4, -1, NumberField::Gap, "25", SkipReason::OutOfGapRange},
                                {5, -1, NumberField::FrameDelay, "40000", SkipReason::OutOfInt16},
                                {6, -1, NumberField::AnimationStyle, "-32769", SkipReason::OutOfInt16}}},
                    NumberCase{"GapBelowZeroAndBeyondSixteenBits",
                               "-1",
                               "1.5.2",
                               "7",
                               "x",
                               7,
                               99,
                               7,
                               1999,
                               {{4, -1, NumberField::Gap, "-1", SkipReason::OutOfGapRange},
                                {5, -1, NumberField::FrameDelay, "1.5.2", SkipReason::NotANumber},
                                {7, -1, NumberField::ExpiryYear, "x", SkipReason::NotANumber}}},
                    NumberCase{"GapPastSixteenBits",
                               "99999",
                               "20",
                               "0",
                               "-1",
                               7,
                               20,
                               0,
                               -1,
                               {{4, -1, NumberField::Gap, "99999", SkipReason::OutOfInt16}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuFromLines, ButtonsKeepTheirTextsAndExitFlagsBecomeTheirNumbers)
{
    ReadReport report;
    const Menu menu = Menu::fromLines(settingsLines("0", "20", "0", "-1", "-1", "-1") +
                                          lines({"&Go", "abc", "\\go.exe", "-x", "1.4",    // exit flag rounds to 1
                                                 "", "", "quilmore.ini", "", "yes",        // does not convert: 0
                                                 "Three", "07", "", "", "2", "", "", ""}), // kept as its number
                                      {}, report);
    const std::vector<ButtonLines> expected = {
        {"&Go", "abc", "\\go.exe", "-x", "1"}, {"", "", "quilmore.ini", "", "0"}, {"Three", "07", "", "", "2"}};
    EXPECT_EQ(menu.buttons, expected);
    EXPECT_EQ(report.skipped,
              (std::vector<ReadReport::Skipped>{{20, 1, NumberField::ExitFlag, "yes", SkipReason::NotANumber}}));
    // Three buttons and the end marker. The 28 lines are 10 for the settings, 3 times 5 for the
    // buttons and 3 for the marker.
    EXPECT_EQ(report.groups, 4);
    EXPECT_TRUE(report.endMarkerFound);
    EXPECT_EQ(report.lineCount, 28);
}

TEST(MenuFromLines, FilesWithAndWithoutTheEndMarker)
{
    // The last group is never a button, so a file with any groups has one more group than buttons,
    // with or without a true end marker. For 25 buttons that is 26 groups and 10 + 125 + 3 = 138
    // lines. The file with only a header has no groups; its absent lines are read as empty, so all
    // six number lines are reported.
    struct Case {
        const char* file;
        std::size_t buttons;
        int groups;
        bool endMarker;
        int lineCount;
        std::vector<ReadReport::Skipped> skipped;
    };
    const Case cases[] = {
        {"menudef_wizard.ini", 2, 3, true, 23, {{5, -1, NumberField::FrameDelay, "fast", SkipReason::NotANumber}}},
        {"menudef_editor.ini", 3, 4, true, 28, {}},
        // The last group is taken for the end marker: its button is lost, its exit flag never read.
        {"menudef_no_trailing.ini", 1, 2, false, 20, {}},
        {"menudef_cut_short.ini", 1, 2, false, 17, {}},
        {"menudef_25_buttons.ini", 25, 26, true, 138, {}},
        {"menudef_header_only.ini",
         0,
         0,
         false,
         1,
         {{4, -1, NumberField::Gap, "", SkipReason::NotANumber},
          {5, -1, NumberField::FrameDelay, "", SkipReason::NotANumber},
          {6, -1, NumberField::AnimationStyle, "", SkipReason::NotANumber},
          {7, -1, NumberField::ExpiryYear, "", SkipReason::NotANumber},
          {8, -1, NumberField::ExpiryMonth, "", SkipReason::NotANumber},
          {9, -1, NumberField::ExpiryDay, "", SkipReason::NotANumber}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ReadReport report;
        const Menu menu = Menu::fromLines(fixture(c.file), {}, report);
        EXPECT_EQ(menu.buttons.size(), c.buttons);
        EXPECT_EQ(report.groups, c.groups);
        EXPECT_EQ(report.endMarkerFound, c.endMarker);
        EXPECT_EQ(report.lineCount, c.lineCount);
        EXPECT_EQ(report.skipped, c.skipped);

        // Keeping only the editor's buttons counts the rest and tells the end marker apart all the same.
        ReadReport kept;
        const Menu first = Menu::fromLines(fixture(c.file), {}, kept, kMaxButtons);
        // A file with fewer buttons than the limit keeps them all, and its count of buttons not
        // kept must then be 0.
        const std::size_t shown = std::min<std::size_t>(c.buttons, kMaxButtons);
        // The buttons kept are the first ones, in the order of the file.
        EXPECT_EQ(first.buttons, std::vector<ButtonLines>(menu.buttons.begin(), menu.buttons.begin() + shown));
        EXPECT_EQ(kept.buttonsNotKept, c.buttons - shown);
        EXPECT_EQ(kept.groups, c.groups);
        EXPECT_EQ(kept.endMarkerFound, c.endMarker);
        EXPECT_EQ(kept.lineCount, c.lineCount);
    }
}

TEST(MenuFromLines, WithoutAReportTheMenuIsTheSame)
{
    const std::string bytes = fixture("menudef_wizard.ini");
    ReadReport report;
    // An entry from an earlier use. The wizard's file gives one skip of its own, for "fast", so a
    // size of 1 afterwards shows that the old entry was cleared and not added to.
    report.skipped.push_back({});
    const Menu reported = Menu::fromLines(bytes, previousSettings(), report);
    EXPECT_EQ(Menu::fromLines(bytes, previousSettings()), reported);
    EXPECT_EQ(report.skipped.size(), 1u) << "a report is filled afresh";
    // The delay in the file does not convert, so 99 from the previous settings shows through in
    // both calls.
    EXPECT_EQ(reported.settings.frameDelay, NumberLine(99));
}

// Exit flags are converted as each button is read, plain digits without the general number rules: every kind of
// flag must come out as the general rules give it, with the same skips, whether the bytes are whole or in pieces.
TEST(MenuFromLines, ExitFlagsComeOutAsTheNumberRulesGiveThem)
{
    // Covers signs, leading zeros, both sides of the 16-bit limits, fractions, blanks, exponents
    // and plain garbage. A change to the quick path for digits should add its new edge here.
    const char* flags[] = {"0",     "1",      "-0",    "00",     "007", "-5",  "-05", "32767", "-32768",
                           "32768", "-32769", "99999", "123456", "1.5", "2.5", " 1",  "+1",    "1e2",
                           "",      "x",      "-",     "--1",    "1-",  "0x1", "\xE9"};
    std::string bytes = settingsLines("0", "20", "0", "-1", "-1", "-1");
    for (const char* flag : flags)
        bytes += lines({"b", "25", "", "", flag});
    // The last group is always taken for the end marker. Without this one the button with the last
    // flag would be lost.
    bytes += lines({"", "", "", "", ""});
    ReadReport report;
    const Menu menu = Menu::fromLines(bytes, {}, report);
    ASSERT_EQ(menu.buttons.size(), std::size(flags));
    std::vector<ReadReport::Skipped> skipped;
    for (std::size_t k = 0; k < std::size(flags); ++k) {
        // The report holds decoded text, so the byte E9 has to be decoded before the two can be
        // compared.
        const std::string text = decodeCp1252(flags[k]);
        const auto value = roundToInt16(text);
        // The expected value comes from the general rules and not from a table. The flag is kept
        // as the number's own text: "007" becomes "7", and what does not convert becomes "0".
        EXPECT_EQ(menu.buttons[k].exitFlag, std::to_string(value.value_or(0))) << '"' << flags[k] << '"';
        // For k = 1 the line is 11 + 5 * 1 + 4 = 20. A text that parses but does not fit, such as
        // 32768, is OutOfInt16; one that does not parse, such as "x", is NotANumber.
        if (!value)
            skipped.push_back({kFirstButtonLine + kLinesPerButton * static_cast<int>(k) + kExitFlagOffset,
                               static_cast<int>(k), NumberField::ExitFlag, text,
                               parseNumber(text) ? SkipReason::OutOfInt16 : SkipReason::NotANumber});
    }
    EXPECT_EQ(report.skipped, skipped);

    struct Source final : ByteSource {
        std::string_view bytes;
        std::optional<std::size_t> read(std::uint64_t offset, char* into, std::size_t size) override
        {
            // At or past the end the answer is 0 bytes, which marks the end of the source. The
            // comparison has to come before the subtraction, which would wrap around in unsigned
            // arithmetic.
            const std::size_t n = offset < bytes.size() ? std::min<std::size_t>(size, bytes.size() - offset) : 0;
            std::copy_n(bytes.data() + offset, n, into);
            return n;
        }
    } source;
    source.bytes = bytes;
    // Small pieces cut through flags and between the "\r" and "\n" of a line, so whatever the
    // reader carries from one piece to the next is put to the test. The result and its report must
    // not depend on the size.
    for (const std::size_t piece : {1, 3, 8, 64}) {
        ReadReport pieces;
        EXPECT_EQ(Menu::fromSource(source, {}, pieces, std::numeric_limits<std::size_t>::max(), piece), menu);
        EXPECT_EQ(pieces.skipped, report.skipped);
        EXPECT_EQ(pieces.lineCount, report.lineCount);
        EXPECT_EQ(pieces.groups, report.groups);
    }
}

// The wizard writes its boxes' texts as typed; the editor its numbers. Both through the one writer.
TEST(MenuToLines, TypedTextsAndNumbersAreWrittenByteForByte)
{
    Menu wizard;
    wizard.settings.caption = "My CD";
    wizard.settings.bitmap = "logo.bmp";
    // A typed text is written as it stands, even one that a reader will skip later.
    wizard.settings.frameDelay = NumberLine::typed("fast");
    wizard.settings.animationStyle = 2;
    wizard.settings.expiryYear = NumberLine::typed("-1");
    wizard.settings.expiryMonth = NumberLine::typed(" 1.50");
    wizard.settings.expiryDay = NumberLine::typed("-1");
    wizard.settings.message = "Trial ends soon\r\nBuy now\r\n";
    wizard.buttons = {{"&Setup", "30", "\\setup.exe", "", "1"}, {"E&xit", "25", "", "", "0"}};
    std::string expected = fixture("menudef_wizard.ini");
    // The fixture has -1 for the month. The first "-1\r\n-1" is the year and the month, 6
    // characters long, and the new text leaves the year alone and changes the month to " 1.50",
    // with its blank and its last zero.
    expected.replace(expected.find("-1\r\n-1"), 6, "-1\r\n 1.50");
    EXPECT_EQ(wizard.toLines("Quillora Setup Wizard"), expected);

    Menu editor;
    // In memory the texts are UTF-8.
    editor.settings.caption = "Caf\xC3\xA9 \xE2\x82\xAC Men\xC3\xBC";
    editor.settings.bitmap = "main.bmp";
    editor.settings.gap = 5;
    editor.settings.animationStyle = 1;
    editor.settings.expiryYear = std::int16_t{2027};
    editor.settings.expiryMonth = std::int16_t{12};
    editor.settings.expiryDay = std::int16_t{31};
    editor.buttons = {{"&Read me", "40", "D:\\docs\\readme.txt", "/s", "0"},
                      {"More", "25", "quilmore.ini", "", "0"},
                      {"", "25", "", "", "1"}};
    EXPECT_EQ(editor.toLines("Quillora Menu Editor", {2, 0, 0}), fixture("menudef_editor.ini"));
    // Everything written has to come back the same, including the values left at their defaults,
    // such as the frame delay.
    EXPECT_EQ(Menu::fromLines(fixture("menudef_editor.ini")), editor);
}

// A line break in a one-line value would move every later line of the file: nothing is written.
TEST(MenuToLines, RefusesALineBreakInAOneLineValue)
{
    Menu menu;
    // The message may hold line breaks, because they are folded into its single line. It is here
    // to show that only the command is refused.
    menu.settings.message = "one\r\ntwo";
    menu.buttons = {{"One", "25", "", "", "0"}, {"Two", "25", "\\b.exe\r\n", "", "0"}};
    const auto refused = menu.toLines("Quillora Menu Editor");
    EXPECT_FALSE(refused);
    // The reason names the field and the button counted from 1, so index 1 is button 2. A break at
    // the very end of a value is refused as well.
    EXPECT_EQ(refused.reason(),
              "The command of button 2 holds a line break, which would move every later line of the menu "
              "file.\rNothing was saved.");
    // With the command mended the same menu is written, so the break in the message was no
    // obstacle.
    menu.buttons[1].command = "\\b.exe";
    EXPECT_TRUE(menu.toLines("Quillora Menu Editor"));
}

// The defaults are a gap of 0, a delay of 20, style 0 and no expiry date, followed by the three
// empty lines of the end marker. All numbers convert, so nothing of the previous settings passed
// to the reader can show through.
TEST(MenuToLines, DefaultsWriteAWellFormedMenuThatReadsBackTheSame)
{
    const Menu blank;
    const std::string bytes = blank.toLines("Quillora Menu Editor", {3, 1, 4}).value();
    EXPECT_EQ(bytes, lines({"Quillora Menu Editor Menu Definition File. Version: 3.1.4", "", "", "0", "20", "0", "-1",
                            "-1", "-1", "", "", "", ""}));
    ReadReport report;
    EXPECT_EQ(Menu::fromLines(bytes, previousSettings(), report), blank);
    EXPECT_TRUE(report.skipped.empty());
    // The end marker is the only group, as there are no buttons.
    EXPECT_EQ(report.groups, 1);
}

// A number line holds its text, and the number is worked out from it: " 20.5 " keeps its blanks
// but counts as 20, the even neighbour. Equality goes by the text, so "020" and 20 differ although
// both mean the same number.
TEST(NumberLine, NumbersAndTypedTexts)
{
    EXPECT_EQ(NumberLine().text(), "");
    EXPECT_EQ(NumberLine().number(), std::nullopt);
    EXPECT_EQ(NumberLine(-1).text(), "-1");
    EXPECT_EQ(NumberLine(-32768).number(), -32768);
    EXPECT_EQ(NumberLine::typed(" 20.5 ").text(), " 20.5 ");
    EXPECT_EQ(NumberLine::typed(" 20.5 ").number(), 20);
    EXPECT_EQ(NumberLine::typed("fast").number(), std::nullopt);
    EXPECT_NE(NumberLine::typed("020"), NumberLine(20)) << "a typed text is kept, not its number";
}

TEST(BlankButton, IsTheEditorsNextFreeButton)
{
    // The height and the exit flag are texts in the form the file has them: 25 high, no command,
    // and 0 for the flag.
    EXPECT_EQ(blankButton(), (ButtonLines{"Blank Button", "25", "", "", "0"}));
}

} // namespace
