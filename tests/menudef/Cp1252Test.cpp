/*
 * Holds the Cp1252 conversions to fixed tables and to each other. Single bytes go to code points
 * and back, whole texts go through the decoder and the encoders, and one test rebuilds the
 * decoder's output from single-byte calls as a reference. The strict encoder gives no value where
 * the replacing one writes a question mark.
 */
#include "menudef/Cp1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

using namespace quillora::menudef;

namespace {

std::string allBytes()
{
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

} // namespace

TEST(Cp1252, EveryByteSurvivesDecodeAndEncode)
{
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = cp1252ToUnicode(static_cast<unsigned char>(b));
        EXPECT_TRUE(seen.insert(cp).second) << "two bytes share U+" << std::hex << std::uint32_t(cp);
        // The result is an optional: an empty one compares unequal to a byte, so a missing mapping
        // fails here as well.
        EXPECT_EQ(unicodeToCp1252(cp), static_cast<unsigned char>(b)) << "byte " << b;
        EXPECT_TRUE(isCp1252Representable(cp));
    }
    const std::string bytes = allBytes();
    EXPECT_EQ(encodeCp1252(decodeCp1252(bytes)), bytes);
}

// The decoder copies plain runs whole and sizes its text beforehand; it must agree with decoding one byte at a
// time, at every place a high byte can fall against the eight-byte steps and at the ends of the text.
TEST(Cp1252, DecodingByRunsAgreesWithDecodingByteByByte)
{
    const auto oneByOne = [](const std::string& bytes) {
        std::string out;
        for (char c : bytes)
            appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
        return out;
    };
    std::uint32_t seed = 12345;
    // The fixed seed and 32-bit wraparound give the same texts on each run. The shift returns the
    // top eight bits, 0 to 255, since the low bits of such a generator repeat quickly.
    const auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 24;
    };
    // 17 letters are two eight-byte steps and one left over; the forty 0x80 bytes each grow to
    // three, 120 in all.
    std::vector<std::string> texts = {"", allBytes(), std::string(17, 'a'), std::string(40, '\x80')};
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            std::string text(length, 'x');
            // The remainder keeps the byte within 0x80 to 0xFF while varying it: position 3 in a
            // text of 10 gives 31, so 0x9F.
            text[at] = static_cast<char>(0x80 + (at * 7 + length) % 128);
            texts.push_back(text);
        }
        std::string mixed;
        for (std::size_t k = 0; k < length * 5; ++k)
            mixed += static_cast<char>(random() % 3 == 0 ? random() : random() % 128);
        texts.push_back(mixed);
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(decodeCp1252(text), oneByOne(text)) << "text of " << text.size() << " bytes";
    }
}

TEST(Cp1252, BytesMapToTheCodePageCharacters)
{
    struct Case {
        unsigned char byte;
        char32_t codePoint;
        std::string_view utf8;
    };
    // NUL needs its length spelled out, as a view built from the bare literal would stop at once
    // and be empty.
    const Case cases[] = {
        {0x00, 0x0000, std::string_view("\0", 1)},
        {0x41, 0x0041, "A"},
        {0x7F, 0x007F, "\x7F"},
        {0x80, 0x20AC, "\xE2\x82\xAC"},
        {0x81, 0x0081, "\xC2\x81"},
        {0x8A, 0x0160, "\xC5\xA0"},
        {0x8D, 0x008D, "\xC2\x8D"},
        {0x8F, 0x008F, "\xC2\x8F"},
        {0x90, 0x0090, "\xC2\x90"},
        {0x93, 0x201C, "\xE2\x80\x9C"},
        {0x99, 0x2122, "\xE2\x84\xA2"},
        {0x9D, 0x009D, "\xC2\x9D"},
        {0x9F, 0x0178, "\xC5\xB8"},
        {0xA0, 0x00A0, "\xC2\xA0"},
        {0xB6, 0x00B6, "\xC2\xB6"},
        {0xFF, 0x00FF, "\xC3\xBF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252ToUnicode(c.byte), c.codePoint) << "byte " << int(c.byte);
        EXPECT_EQ(decodeCp1252(std::string(1, static_cast<char>(c.byte))), c.utf8) << "byte " << int(c.byte);
    }
}

// The bytes where the code page differs from Latin-1, each held to its character both ways: a swap of two
// (’ read as ‘) keeps the table one to one, so only the characters themselves show it.
TEST(Cp1252, TheBytes80To9FAreTheirCharactersBothWays)
{
    // Index i stands for byte 0x80 + i: index 17 is byte 0x91 and U+2018.
    const char32_t characters[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    for (int i = 0; i < 32; ++i) {
        const auto byte = static_cast<unsigned char>(0x80 + i);
        EXPECT_EQ(cp1252ToUnicode(byte), characters[i]) << "byte " << std::hex << int(byte);
        EXPECT_EQ(unicodeToCp1252(characters[i]), byte) << "U+" << std::hex << std::uint32_t(characters[i]);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageHaveNoByte)
{
    // U+0080, U+0099 and U+009F share their number with bytes that hold other characters, such as
    // 0x80 for U+20AC, so they must not pass through by number.
    for (char32_t cp : {0x0080u, 0x0099u, 0x009Fu, 0x0100u, 0x4E2Du, 0xFFFDu, 0x1F600u}) {
        EXPECT_FALSE(unicodeToCp1252(cp).has_value()) << std::hex << std::uint32_t(cp);
        EXPECT_FALSE(isCp1252Representable(cp)) << std::hex << std::uint32_t(cp);
    }
    EXPECT_EQ(encodeCp1252("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xE9 \x80");
    EXPECT_EQ(encodeCp1252("a\xE4\xB8\xAD"), std::nullopt);
}

TEST(Cp1252, MalformedUtf8IsRefusedOrReplacedOneMarkPerSequence)
{
    struct Case {
        std::string_view utf8;
        std::string_view replaced;
    };
    const Case cases[] = {
        {"\xC3x", "?x"},           // cut short: the next character is kept
        {"\xC0\x80", "?"},         // overlong NUL
        {"\xED\xA0\x80", "?"},     // surrogate
        {"\xF4\x90\x80\x80", "?"}, // past U+10FFFF
        {"\x80", "?"},             // lone continuation byte
        {"\xFF", "?"},
        {"a\xE2\x82", "a?"}, // cut short at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeCp1252(c.utf8), std::nullopt) << testing::PrintToString(std::string(c.utf8));
        EXPECT_EQ(encodeCp1252Replacing(c.utf8), c.replaced) << testing::PrintToString(std::string(c.utf8));
    }
    // Well-formed characters with no byte also cost one mark each, whether three or four bytes
    // long. The literal is split because a hex escape would take the following b or c as further
    // digits.
    EXPECT_EQ(encodeCp1252Replacing("a\xE4\xB8\xAD"
                                    "b\xF0\x9F\x98\x80"
                                    "c\xC3\xBC"),
              "a?b?c\xFC");
}
