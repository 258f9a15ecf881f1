#include "menudef/Cp1252.h"
#include "menudef/MenuFile.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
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

// Any one line of the last group that holds text makes it a button lost, not the end marker, whether the
// reader keeps the buttons or only counts them.
TEST(ReadMenu, ALastGroupWithAnyLineFilledIsALostButton)
{
    const std::string head = "Header\r\nCaption\r\nlogo.bmp\r\n0\r\n20\r\n0\r\n-1\r\n-1\r\n-1\r\n\r\n"
                             "One\r\n25\r\none.exe\r\n\r\n0\r\n";
    for (int filled = 0; filled < 5; ++filled) {
        std::string last;
        for (int line = 0; line < 5; ++line)
            last += std::string(line == filled ? "1" : "") + "\r\n";
        for (const std::size_t keep : {std::size_t{20}, std::size_t{0}}) {
            SCOPED_TRACE("line " + std::to_string(filled + 1) + " filled, keeping " + std::to_string(keep));
            const ReadResult read = readMenu(head + last, keep);
            EXPECT_FALSE(read.endMarkerFound);
            EXPECT_EQ(read.menu.buttons.size() + read.buttonsNotKept, 1u);
        }
        EXPECT_TRUE(readMenu(head + last).lostButton.has_value());
    }
    EXPECT_TRUE(readMenu(head + "\r\n\r\n\r\n\r\n\r\n").endMarkerFound);
    EXPECT_TRUE(readMenu(head + "\r\n\r\n\r\n\r\n\r\n", 0).endMarkerFound);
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

// The bytes of a text handed out a piece at a time, as a file is read; `change` is applied once, the first time
// a read goes back to an offset before one read already, as when the file is rewritten while a long line is
// measured and then decoded.
class PieceSource final : public ByteSource {
public:
    explicit PieceSource(std::string bytes, std::size_t failAt = std::string::npos)
        : bytes_(std::move(bytes)), failAt_(failAt)
    {
    }
    std::function<void(std::string&)> change;

    std::optional<std::size_t> read(std::uint64_t offset, char* into, std::size_t size) override
    {
        if (offset < furthest_ && change) {
            change(bytes_);
            change = nullptr;
        }
        if (offset + size > failAt_)
            return std::nullopt;
        if (offset >= bytes_.size())
            return 0;
        const std::size_t n = std::min<std::size_t>(size, bytes_.size() - offset);
        std::memcpy(into, bytes_.data() + offset, n);
        furthest_ = std::max<std::uint64_t>(furthest_, offset + n);
        return n;
    }

private:
    std::string bytes_;
    std::size_t failAt_;
    std::uint64_t furthest_ = 0;
};

// The reading rules done the plain way, a byte at a time, to hold both readers to.
ReadResult plainReading(std::string_view bytes, std::size_t keep, const CodePage* codePage = nullptr)
{
    std::vector<std::string> raw;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            raw.push_back(line);
            line.clear();
            open = false;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += bytes[i];
            open = true;
        }
    }
    if (open)
        raw.push_back(line);
    const auto text = [&](std::size_t k) {
        std::string out;
        if (k < raw.size() && codePage)
            return codePage->decode(raw[k]);
        if (k < raw.size())
            for (char c : raw[k])
                appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
        return out;
    };
    ReadResult r;
    r.lineCount = raw.size();
    r.menu = settings(text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8), decodeMessage(text(9)));
    const std::size_t groups = raw.size() > 10 ? (raw.size() - 10 + 4) / 5 : 0;
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t first = 10 + 5 * g;
        ButtonLines b{text(first), text(first + 1), text(first + 2), text(first + 3), text(first + 4)};
        if (g + 1 == groups) {
            r.endMarkerFound = b == ButtonLines{};
            if (!r.endMarkerFound)
                r.lostButton = b;
        } else if (r.menu.buttons.size() < keep) {
            r.menu.buttons.push_back(b);
        } else {
            ++r.buttonsNotKept;
        }
    }
    return r;
}

void expectSame(const ReadResult& read, const ReadResult& expected)
{
    EXPECT_EQ(read.menu, expected.menu);
    EXPECT_EQ(read.endMarkerFound, expected.endMarkerFound);
    EXPECT_EQ(read.buttonsNotKept, expected.buttonsNotKept);
    EXPECT_EQ(read.lostButton, expected.lostButton);
    EXPECT_EQ(read.lineCount, expected.lineCount);
}

// The whole-bytes reader and the piece reader against the plain reading, with pieces from one byte up: the edges
// that matter are a line end falling between a carriage return and its line feed, a byte that becomes a two- or
// three-byte character at a piece's edge, lines longer than a piece (measured, then decoded), and a last group
// that was only counted and must be read again.
TEST(ReadMenu, PiecesAndWholeBytesAgreeWithThePlainReading)
{
    std::mt19937 random(20261221);
    const char alphabet[] = {'\r',   '\r',   '\n',   'a',    'b',    '1',    '0',
                             '\xB6', '\xC2', '\x80', '\x9D', '\xE9', '\xFF', '\0'};
    std::vector<std::string> inputs = {
        "",
        "\r",
        "\n",
        "head",
        "head\r\n",
        "h\r" + std::string(100, '\x80') + "\r\nb.bmp\r\n",
        "h\r\nc\r\nb\r\n2\r\n20\r\n0\r\n-1\r\n-1\r\n-1\r\n\xB6x\r\n" + std::string(70, '\xE9') +
            "\r\n25\r\nquil1.ini\r\n\r\n1\r\n\r\n\r\n\r\n\r\n\r\n\r\n",
        std::string(40, '\r') + std::string(33, 'x') + "\r\n" + std::string(50, '\x81'),
    };
    // Lines of every length around the eight-byte steps and the short-line limit, a high byte at their end.
    for (std::size_t length = 0; length < 80; ++length)
        inputs.push_back("h\r\n" + std::string(length, 'x') + (length % 3 ? "\xE9" : "") +
                         (length % 2 ? "\r\n" : "\r") + std::string(length, '\x85') + "\r\n");
    for (int round = 0; round < 400; ++round) {
        std::string bytes(random() % 160, '\0');
        for (char& c : bytes)
            c = alphabet[random() % sizeof alphabet];
        inputs.push_back(bytes);
    }
    const std::size_t keeps[] = {0, 1, 2, std::numeric_limits<std::size_t>::max()};
    const std::size_t pieces[] = {1, 2, 3, 4, 5, 7, 8, 9, 16, 31, 1 << 20};
    for (const std::string& bytes : inputs) {
        for (const std::size_t keep : keeps) {
            SCOPED_TRACE(testing::PrintToString(bytes) + " keeping " + std::to_string(keep));
            const ReadResult expected = plainReading(bytes, keep);
            expectSame(readMenu(bytes, keep), expected);
            for (const std::size_t piece : pieces) {
                SCOPED_TRACE("pieces of " + std::to_string(piece));
                PieceSource source(bytes);
                const auto read = readMenu(source, keep, piece);
                ASSERT_TRUE(read);
                expectSame(*read, expected);
            }
        }
    }
}

// The same in every other code page: a character of two, three or four bytes cut by a piece's edge is carried into
// the next piece, and lines longer than a piece are measured and decoded the same way.
TEST(ReadMenu, PiecesAndWholeBytesAgreeInEveryCodePage)
{
    std::mt19937 random(20270104);
    const char alphabet[] = {'\r',   '\n',   'a',    '\\',   '\x83', '\x95', '\x81', '\x40', '\xA1', '\xFE',
                             '\xC3', '\xA9', '\xE2', '\x82', '\xAC', '\xF0', '\x9F', '\x98', '\x80'};
    std::vector<std::string> inputs;
    for (const std::string_view run : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x83\x5C", "\x81\x81\x40"}) {
        std::string line;
        for (int k = 0; k < 40; ++k)
            line.append(run);
        inputs.push_back("h\r\n" + line + "\r\n" + line.substr(1) + "\r\n\xE2\x82\r\n" + line);
    }
    for (int round = 0; round < 150; ++round) {
        std::string bytes(random() % 200, '\0');
        for (char& c : bytes)
            c = alphabet[random() % sizeof alphabet];
        inputs.push_back(bytes);
    }
    for (const unsigned number : CodePage::numbers()) {
        const CodePage& page = *CodePage::byNumber(number);
        for (const std::string& bytes : inputs) {
            SCOPED_TRACE(std::to_string(number) + ": " + testing::PrintToString(bytes));
            const ReadResult expected = plainReading(bytes, 2, &page);
            expectSame(readMenu(bytes, 2, page), expected);
            for (const std::size_t piece : {1, 2, 3, 5, 16}) {
                PieceSource source(bytes);
                const auto read = readMenu(source, 2, piece, page);
                ASSERT_TRUE(read) << "pieces of " << piece;
                expectSame(*read, expected);
            }
        }
    }
}

// A read that fails anywhere, or a long line that reads differently the second time, gives no menu rather than
// part of one or a text of the wrong size.
TEST(ReadMenu, PieceReadingFailsWhenTheSourceFailsOrChanges)
{
    const std::string bytes = "head\r\n" + std::string(300, '\xE9') + "\r\nb.bmp\r\n2\r\n" + std::string(50, 'x');
    for (std::size_t failAt = 0; failAt < bytes.size(); failAt += 7) {
        PieceSource source(bytes, failAt);
        EXPECT_FALSE(readMenu(source, 20, 16)) << "failing at " << failAt;
    }
    const std::pair<const char*, std::function<void(std::string&)>> changes[] = {
        {"longer", [](std::string& b) { b.insert(10, "\x80\x80\x80"); }},
        {"shorter", [](std::string& b) { b.erase(10, 40); }},
        {"wider characters", [](std::string& b) { b.replace(10, 3, "\x80\x80\x80"); }},
        {"line ends sooner", [](std::string& b) { b[100] = '\r'; }},
        {"line ends later", [](std::string& b) { b[6 + 300] = 'y'; }},
    };
    for (const auto& [name, change] : changes) {
        PieceSource source(bytes);
        source.change = change;
        EXPECT_FALSE(readMenu(source, 20, 16)) << name;
    }
    PieceSource whole(bytes, bytes.size() + 1 + (1 << 20));
    const auto read = readMenu(whole, 20, 16);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->menu.caption, decodeCp1252(std::string(300, '\xE9')));
}

} // namespace
