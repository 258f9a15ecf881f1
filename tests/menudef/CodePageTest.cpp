#include "menudef/CodePage.h"
#include "menudef/CodePageText.h"
#include "menudef/Cp1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace quillora::menudef;

namespace {

// "83 5C" -> the bytes.
std::string bytesOf(std::string_view hex)
{
    std::string bytes;
    std::istringstream in{std::string(hex)};
    unsigned value = 0;
    while (in >> std::hex >> value)
        bytes += static_cast<char>(value);
    return bytes;
}

std::string hexOf(std::string_view bytes)
{
    std::string hex;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        if (!hex.empty())
            hex += ' ';
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

std::string utf8Of(char32_t codePoint)
{
    std::string out;
    appendUtf8(out, codePoint);
    return out;
}

const CodePage& page(unsigned number)
{
    const CodePage* found = CodePage::byNumber(number);
    if (!found)
        throw std::runtime_error("no code page " + std::to_string(number));
    return *found;
}

} // namespace

TEST(CodePage, KnownTextInEachScriptRoundTripsByteForByte)
{
    struct Case {
        unsigned number;
        std::string_view name;
        std::string_view text;
        std::string_view bytes;
    };
    const Case cases[] = {
        {874, "Windows-874 (Thai)", "ภาษาไทย ๑๒๓", "C0 D2 C9 D2 E4 B7 C2 20 F1 F2 F3"},
        {932, "Windows-932 (Japanese)", "ソフト表示 ｶﾀｶﾅ ① \\",
         "83 5C 83 74 83 67 95 5C 8E A6 20 B6 C0 B6 C5 20 87 40 20 5C"},
        {936, "Windows-936 (Simplified Chinese)", "简体中文菜单", "BC F2 CC E5 D6 D0 CE C4 B2 CB B5 A5"},
        {949, "Windows-949 (Korean)", "한국어 메뉴 똠방각하",
         "C7 D1 B1 B9 BE EE 20 B8 DE B4 BA 20 8C 63 B9 E6 B0 A2 C7 CF"},
        {950, "Windows-950 (Traditional Chinese)", "繁體中文選單 功能",
         "C1 63 C5 E9 A4 A4 A4 E5 BF EF B3 E6 20 A5 5C AF E0"},
        {1250, "Windows-1250 (Central European)", "Zażółć gęślą jaźń, Příliš žluťoučký kůň",
         "5A 61 BF F3 B3 E6 20 67 EA 9C 6C B9 20 6A 61 9F F1 2C 20 50 F8 ED 6C 69 9A 20 9E 6C 75 9D 6F 75 E8 6B "
         "FD 20 6B F9 F2"},
        {1251, "Windows-1251 (Cyrillic)", "&Справка — Ёё", "26 D1 EF F0 E0 E2 EA E0 20 97 20 A8 B8"},
        {1252, "Windows-1252 (Western European)", "Café – naïve € Œuvre",
         "43 61 66 E9 20 96 20 6E 61 EF 76 65 20 80 20 8C 75 76 72 65"},
        {1253, "Windows-1253 (Greek)", "Ελληνικά ΆΈΉ", "C5 EB EB E7 ED E9 EA DC 20 A2 B8 B9"},
        {1254, "Windows-1254 (Turkish)", "Türkçe İğüşöç ı", "54 FC 72 6B E7 65 20 DD F0 FC FE F6 E7 20 FD"},
        {1255, "Windows-1255 (Hebrew)", "עברית שָׁלוֹם ₪", "F2 E1 F8 E9 FA 20 F9 C8 D1 EC E5 C9 ED 20 A4"},
        {1256, "Windows-1256 (Arabic)", "العربية گ پ", "C7 E1 DA D1 C8 ED C9 20 90 20 81"},
        {1257, "Windows-1257 (Baltic)", "Lietuvių ąčęėįšųūž Latviešu ā",
         "4C 69 65 74 75 76 69 F8 20 E0 E8 E6 EB E1 F0 F8 FB FE 20 4C 61 74 76 69 65 F0 75 20 E2"},
        // Vietnamese as Windows-1258 holds it: a base letter and a combining tone mark.
        {1258, "Windows-1258 (Vietnamese)", "Tiê\u0301ng Viê\u0323t ươ ₫",
         "54 69 EA EC 6E 67 20 56 69 EA F2 74 20 FD F5 20 FE"},
        {kUtf8CodePage, "UTF-8", "देवनागरी €",
         "E0 A4 A6 E0 A5 87 E0 A4 B5 E0 A4 A8 E0 A4 BE E0 A4 97 E0 A4 B0 E0 A5 80 20 "
         "E2 82 AC"},
    };
    std::set<unsigned> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const CodePage& codePage = page(c.number);
        covered.insert(codePage.number());
        EXPECT_EQ(codePage.name(), c.name);
        const std::string bytes = bytesOf(c.bytes);
        EXPECT_EQ(hexOf(codePage.encode(c.text).value_or("(none)")), c.bytes);
        EXPECT_EQ(hexOf(codePage.encodeReplacing(c.text)), c.bytes);
        EXPECT_EQ(codePage.decode(bytes), c.text);
        EXPECT_EQ(codePage.firstInvalid(bytes), std::nullopt);
        for (std::size_t pos = 0; pos < c.text.size();)
            EXPECT_TRUE(codePage.canHold(*nextCodePoint(c.text, pos)));
    }
    const auto numbers = CodePage::numbers();
    EXPECT_EQ(covered, std::set<unsigned>(numbers.begin(), numbers.end()));
    for (const unsigned unknown : {0u, 437u, 1200u, 1259u, 20932u, 54936u, 65000u})
        EXPECT_EQ(CodePage::byNumber(unknown), nullptr) << unknown;
}

// Every lead byte of each double-byte code page and the bytes that may follow it, as Windows has them; a
// single-byte code page has no lead byte. Seen from outside: a lead byte takes the next byte into its pair when
// that byte may trail, and otherwise stands alone as an error, the byte after it read on its own.
TEST(CodePage, LeadAndTrailByteRangesOfEveryCodePage)
{
    using Ranges = std::vector<std::pair<unsigned, unsigned>>;
    struct Case {
        unsigned number;
        Ranges leads;
        Ranges trails;
    };
    const Case doubleByte[] = {
        {932, {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}}},
        {936, {{0x81, 0xFE}}, {{0x40, 0x7E}, {0x80, 0xFE}}},
        {949, {{0x81, 0xFE}}, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}},
        {950, {{0x81, 0xFE}}, {{0x40, 0x7E}, {0xA1, 0xFE}}},
    };
    const auto inRanges = [](const Ranges& ranges, unsigned byte) {
        for (const auto& [first, last] : ranges) {
            if (byte >= first && byte <= last)
                return true;
        }
        return false;
    };
    for (const unsigned number : CodePage::numbers()) {
        SCOPED_TRACE(number);
        const CodePage& codePage = page(number);
        const Case* expected = nullptr;
        for (const Case& c : doubleByte) {
            if (c.number == number)
                expected = &c;
        }
        EXPECT_EQ(codePage.isDoubleByte(), expected != nullptr);
        for (unsigned lead = 0; lead < 256; ++lead) {
            const std::string alone(1, static_cast<char>(lead));
            // "A" trails in every double-byte code page: after a lead byte it is taken, else it stands alone.
            const bool leads = !codePage.decode(alone + "A").ends_with("A");
            ASSERT_EQ(leads, expected && inRanges(expected->leads, lead)) << "byte " << lead;
            EXPECT_EQ(codePage.isLeadByte(static_cast<unsigned char>(lead)), leads) << "byte " << lead;
            EXPECT_EQ(codePage.isTrailByte(static_cast<unsigned char>(lead)),
                      expected && inRanges(expected->trails, lead))
                << "byte " << lead;
            if (!leads)
                continue;
            EXPECT_EQ(codePage.decode(alone), "\uFFFD") << "lead byte " << lead << " at the end";
            EXPECT_EQ(codePage.firstInvalid("x" + alone), 1u) << "lead byte " << lead << " at the end";
            for (unsigned trail = 0; trail < 256; ++trail) {
                const std::string pair = alone + static_cast<char>(trail);
                const std::string read = codePage.decode(pair + "\r");
                // Taken into the pair, the trail byte leaves one character (or one U+FFFD) before the CR.
                std::size_t pos = 0;
                nextCodePoint(read, pos);
                const bool taken = read.substr(pos) == "\r";
                ASSERT_EQ(taken, inRanges(expected->trails, trail)) << "pair " << hexOf(pair);
                if (!taken) {
                    EXPECT_EQ(codePage.firstInvalid(pair), 0u) << "pair " << hexOf(pair);
                }
            }
        }
    }
}

// The tables inside out: every byte and pair that reads as a character writes back as bytes that read as it,
// and every character that can be held writes as bytes that read back as it, for every code page.
TEST(CodePage, EverySequenceAndCharacterRoundTripsThroughTheTables)
{
    for (const unsigned number : CodePage::numbers()) {
        if (number == kUtf8CodePage)
            continue;
        SCOPED_TRACE(number);
        const CodePage& codePage = page(number);
        std::vector<std::string> sequences;
        for (unsigned b = 0; b < 256; ++b) {
            const std::string alone(1, static_cast<char>(b));
            if (!codePage.decode(alone + "A").ends_with("A")) {
                for (unsigned t = 0; t < 256; ++t)
                    sequences.push_back(alone + static_cast<char>(t));
            } else {
                sequences.push_back(alone);
            }
        }
        std::size_t defined = 0;
        for (const std::string& sequence : sequences) {
            if (codePage.firstInvalid(sequence))
                continue;
            ++defined;
            const std::string text = codePage.decode(sequence);
            std::size_t pos = 0;
            nextCodePoint(text, pos);
            ASSERT_EQ(pos, text.size()) << hexOf(sequence) << " reads as more than one character";
            const std::optional<std::string> written = codePage.encode(text);
            ASSERT_TRUE(written) << hexOf(sequence) << " reads as a character that cannot be written";
            EXPECT_EQ(codePage.decode(*written), text) << hexOf(sequence);
        }
        EXPECT_GT(defined, 200u);
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const std::string text = utf8Of(c);
            const std::optional<std::string> written = codePage.encode(text);
            ASSERT_EQ(codePage.canWrite(c), written.has_value()) << std::hex << std::uint32_t(c);
            ASSERT_EQ(codePage.encodeReplacing(text), written.value_or("?")) << std::hex << std::uint32_t(c);
            if (!written)
                continue;
            ASSERT_EQ(codePage.firstInvalid(*written), std::nullopt) << std::hex << std::uint32_t(c);
            if (!codePage.canHold(c)) {
                // Windows-1258's precomposed letters alone: a base and a mark, read back as the two.
                ASSERT_EQ(number, 1258u) << std::hex << std::uint32_t(c);
                ASSERT_EQ(written->size(), 2u);
                ASSERT_EQ(codePage.encode(codePage.decode(*written)), written);
                continue;
            }
            ASSERT_TRUE(written->size() == 1 || (codePage.isDoubleByte() && written->size() == 2));
            ASSERT_EQ(codePage.decode(*written), text) << std::hex << std::uint32_t(c);
        }
        EXPECT_FALSE(codePage.canHold(0x1F600));
    }
}

TEST(CodePage, ReadingBytesAndPairsAsWindowsDoes)
{
    struct Case {
        unsigned number;
        std::string_view bytes;
        std::string_view text;
        std::optional<std::size_t> firstInvalid;
    };
    const Case cases[] = {
        // The second byte of these is the byte of a backslash.
        {932, "83 5C", "ソ", {}},
        {932, "95 5C 5C", "表\\", {}},
        {950, "A5 5C", "功", {}},
        {932, "41 83", "A\uFFFD", 1},       // a lead byte at the end
        {932, "83 20 41", "\uFFFD A", 0},   // before a byte that cannot trail, which stays itself
        {932, "83 0D 0A", "\uFFFD\r\n", 0}, // nor can a line's end
        {932, "85 40 41", "\uFFFDA", 0},    // a pair Windows does not define: one error for both bytes
        {936, "81 7F", "\uFFFD\x7F", 0},
        {932, "80 A0 FD", "\u0080\uFFFD\uFFFD", 1}, // A0 and FD..FF are undefined in Windows (not private use)
        {936, "80", "€", {}},
        {949, "80", "\u0080", {}},
        // The end-user-defined areas read as private-use characters.
        {936, "AA A1", "\uE000", {}},
        {949, "C9 A1", "\uE000", {}},
        {950, "C6 A1", "\uF6B1", {}},
        {950, "A1 40", "\u3000", {}},
        // Undefined single bytes; Windows reads most of 0x80..0x9F that the code page leaves out as C1 controls.
        {874, "DB", "\uFFFD", 0},
        {1253, "41 AA", "A\uFFFD", 1},
        {1250, "81 83", "\u0081\u0083", {}},
        {1252, "81 8D 8F 90 9D", "\u0081\u008D\u008F\u0090\u009D", {}},
        {kUtf8CodePage, "41 C3", "A\uFFFD", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + ": " + std::string(c.bytes));
        const CodePage& codePage = page(c.number);
        const std::string bytes = bytesOf(c.bytes);
        EXPECT_EQ(codePage.decode(bytes), c.text);
        EXPECT_EQ(codePage.firstInvalid(bytes), c.firstInvalid);
        std::string into = "left over";
        codePage.decode(bytes, into);
        EXPECT_EQ(into, c.text);
    }
}

TEST(CodePage, WritingCharactersAsWindowsDoesWithoutABestFit)
{
    struct Case {
        unsigned number;
        std::string_view text;
        std::string_view bytes; // empty: the code page cannot hold the text
    };
    const Case cases[] = {
        // Characters read from two pairs are written as Windows writes them.
        {932, "ⅰ", "FA 40"},
        {932, "Ⅰ", "87 54"},
        {932, "¬", ""},
        {932, "￢", "81 CA"},
        {950, "═", "F9 F9"},
        // Look-alikes a best fit would write are refused.
        {932, "¢", ""},
        {932, "〜", ""},
        {932, "～", "81 60"},
        {950, "¥", ""},
        {1251, "Ā", ""},
        {1251, "€", "88"},
        {1258, "ê\u0301", "EA EC"},
        {936, "😀", ""},
        {949, "\xFF", ""}, // malformed UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + ": " + std::string(c.text));
        const CodePage& codePage = page(c.number);
        const std::optional<std::string> written = codePage.encode(c.text);
        if (c.bytes.empty()) {
            EXPECT_EQ(written, std::nullopt);
            EXPECT_EQ(codePage.encodeReplacing(c.text), "?");
        } else {
            EXPECT_EQ(hexOf(written.value_or("(none)")), c.bytes);
        }
    }
    EXPECT_EQ(page(1251).encodeReplacing("Aä€Б\xC3"), bytesOf("41 3F 88 C1 3F"));
    EXPECT_EQ(page(932).encodeReplacing(std::string("ソ\0表", 7)), bytesOf("83 5C 00 95 5C"));
}

// Windows-1258 holds Vietnamese letters with a tone as a base letter and a combining mark; a precomposed letter
// it lacks (as keyboards type them) is written so, and reads back decomposed. Letters it has stay one byte, and
// no other code page decomposes.
TEST(CodePage, Windows1258WritesPrecomposedLettersItLacksAsLetterAndMark)
{
    struct Case {
        unsigned number;
        std::string_view text;
        std::string_view bytes; // empty: the code page cannot write the text
        std::string_view readBack;
    };
    const Case cases[] = {
        {1258, "Tiếng Việt", "54 69 EA EC 6E 67 20 56 69 EA F2 74", "Tiê\u0301ng Viê\u0323t"},
        {1258, "Đà Nẵng, Hồ Chí Minh", "D0 E0 20 4E E3 DE 6E 67 2C 20 48 F4 CC 20 43 68 ED 20 4D 69 6E 68",
         "Đà Nă\u0303ng, Hô\u0300 Chí Minh"},
        // ờ: ơ and grave; ỹ, ã and ý: plain letters and a mark, 1258 having no ã or ý of its own; ǘ: ü and acute.
        {1258, "ờỹãýǘ", "F5 CC 79 DE 61 DE 79 EC FC EC", "ơ\u0300y\u0303a\u0303y\u0301ü\u0301"},
        // Letters 1258 has, and text typed decomposed, stay as they are.
        {1258, "éÊ e\u0301", "E9 CA 20 65 EC", "éÊ e\u0301"},
        // No base and mark of the table: ē is not in it, nor is the circumflex as a mark; U+0340 is a mark alone.
        {1258, "ḗ", "", ""},
        {1258, "e\u0302\u0301", "", ""},
        {1258, "\u0340", "", ""},
        {1252, "ế", "", ""},
        {1252, "ã", "E3", "ã"},
        {1250, "ệ", "", ""},
        {1254, "ế", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + ": " + std::string(c.text));
        const CodePage& codePage = page(c.number);
        const std::optional<std::string> written = codePage.encode(c.text);
        bool writable = true;
        for (std::size_t pos = 0; pos < c.text.size();)
            writable = codePage.canWrite(*nextCodePoint(c.text, pos)) && writable;
        EXPECT_EQ(writable, !c.bytes.empty());
        if (c.bytes.empty()) {
            EXPECT_EQ(written, std::nullopt);
            continue;
        }
        EXPECT_EQ(hexOf(written.value_or("(none)")), c.bytes);
        EXPECT_EQ(hexOf(codePage.encodeReplacing(c.text)), c.bytes);
        EXPECT_EQ(codePage.decode(*written), c.readBack);
        // What is read back writes the same bytes.
        EXPECT_EQ(codePage.encode(c.readBack), written);
    }
    EXPECT_FALSE(page(1258).canHold(U'\u1EBF'));
    EXPECT_EQ(page(1258).encodeReplacing("ḗế"), bytesOf("3F EA EC"));
}

// A reader that takes the bytes a piece at a time decodes up to where completeCharacters cuts and carries the
// rest: cut anywhere, the two decodings together must be the whole one. The bytes hold lead bytes that are also
// trail bytes, 950's lead bytes that are not, and the malformed UTF-8 leads C0 and F5.
TEST(CodePage, BytesCutWhereCompleteCharactersCutsDecodeAsTheWhole)
{
    const std::string texts[] = {
        bytesOf("83 5C 81 81 40 81 20 95"),
        bytesOf("81 81 40 A1 40 81"),
        bytesOf("F5 AC 8A 9D 2D C0 80 41 F0 9F 98 80 E2 82"),
        bytesOf("41 E2 82 AC C3"),
    };
    for (const unsigned number : CodePage::numbers()) {
        const CodePage& codePage = page(number);
        for (const std::string& bytes : texts) {
            const std::string whole = codePage.decode(bytes);
            for (std::size_t k = 0; k <= bytes.size(); ++k) {
                const std::size_t cut = completeCharacters(codePage, std::string_view(bytes).substr(0, k));
                ASSERT_LE(cut, k);
                EXPECT_EQ(codePage.decode(bytes.substr(0, cut)) + codePage.decode(bytes.substr(cut)), whole)
                    << number << ": " << hexOf(bytes) << " cut at " << cut << " of " << k;
            }
        }
    }
}
