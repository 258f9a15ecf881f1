#include "menudef/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace quillora::menudef {

namespace {

// Bytes 0x80..0x9F; the undefined five keep their own number so that every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> unicodeToCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

bool isCp1252Representable(char32_t codePoint)
{
    return unicodeToCp1252(codePoint).has_value();
}

namespace {

// How many UTF-8 bytes a byte's character takes.
constexpr std::size_t utf8Length(char32_t cp)
{
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// The UTF-8 of every byte from 0x80 up, its length first: the decoder copies it without working it out again.
struct HighByteTable {
    std::array<std::array<char, 4>, 128> utf8{};
    constexpr HighByteTable()
    {
        for (std::size_t b = 0; b < 128; ++b) {
            const char32_t cp = b < 32 ? kHighControls[b] : static_cast<char32_t>(0x80 + b);
            const std::size_t length = utf8Length(cp);
            utf8[b][0] = static_cast<char>(length);
            if (length == 2) {
                utf8[b][1] = static_cast<char>(0xC0 | (cp >> 6));
                utf8[b][2] = static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                utf8[b][1] = static_cast<char>(0xE0 | (cp >> 12));
                utf8[b][2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                utf8[b][3] = static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
    }
};
constexpr HighByteTable kHighBytes;

// Where the first byte from 0x80 up lies at or after pos, or the end. Eight bytes at a time: texts are
// mostly plain ASCII.
std::size_t nextHighByte(std::string_view bytes, std::size_t pos)
{
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    while (pos + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, data + pos, 8);
        if (word & 0x8080808080808080ULL)
            break;
        pos += 8;
    }
    while (pos < size && data[pos] < 0x80)
        ++pos;
    return pos;
}

// The size and the writing, from the first byte from 0x80 up, found beforehand.
std::size_t utf8SizeFrom(std::string_view bytes, std::size_t firstHigh)
{
    // One more byte for every byte from 0x80 up, and two for those of 0x80..0x9F that become three-byte
    // characters, counted eight at a time.
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t length = bytes.size();
    std::size_t pos = firstHigh;
    std::size_t size = length;
    const auto extra = [](unsigned char byte) {
        return byte < 0x80 ? 0 : static_cast<std::size_t>(kHighBytes.utf8[byte - 0x80][0]) - 1;
    };
    for (; pos + 8 <= length; pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + pos, 8);
        const std::uint64_t high = word & 0x8080808080808080ULL;
        if (!high)
            continue;
        // Bytes 0x80..0x9F: the top bit set, the next two clear.
        if (high & ~(word << 1) & ~(word << 2)) {
            for (std::size_t k = pos; k < pos + 8; ++k)
                size += extra(data[k]);
        } else {
            size += static_cast<std::size_t>(((high >> 7) * 0x0101010101010101ULL) >> 56); // the top bits, summed
        }
    }
    for (; pos < length; ++pos)
        size += extra(data[pos]);
    return size;
}

char* decodeFrom(std::string_view bytes, std::size_t firstHigh, char* to)
{
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t length = bytes.size();
    std::memcpy(to, data, firstHigh);
    to += firstHigh;
    std::size_t pos = firstHigh;
    // Every character is copied as three bytes, the pointer moving on by its length.
    const auto put = [&to](unsigned char byte) {
        if (byte < 0x80) {
            *to++ = static_cast<char>(byte);
            return;
        }
        const auto& utf8 = kHighBytes.utf8[byte - 0x80];
        std::memcpy(to, utf8.data() + 1, 3);
        to += static_cast<std::size_t>(utf8[0]);
    };
    for (; pos + 8 <= length; pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + pos, 8);
        if (!(word & 0x8080808080808080ULL)) {
            std::memcpy(to, &word, 8);
            to += 8;
            continue;
        }
        for (std::size_t k = pos; k < pos + 8; ++k)
            put(data[k]);
    }
    for (; pos < length; ++pos)
        put(data[pos]);
    return to;
}

} // namespace

std::size_t cp1252Utf8Size(std::string_view bytes)
{
    return utf8SizeFrom(bytes, nextHighByte(bytes, 0));
}

char* decodeCp1252Into(std::string_view bytes, char* to)
{
    return decodeFrom(bytes, nextHighByte(bytes, 0), to);
}

void decodeCp1252(std::string_view bytes, std::string& out)
{
    // Plain ASCII, as most lines are, is copied whole; otherwise the exact size first, so the text is allocated
    // once and no larger than it is.
    const std::size_t firstHigh = nextHighByte(bytes, 0);
    if (firstHigh == bytes.size()) {
        out.assign(bytes);
        return;
    }
    const std::size_t size = utf8SizeFrom(bytes, firstHigh);
    out.assign(size + 2, '\0'); // room for the last character's three-byte copy
    decodeFrom(bytes, firstHigh, out.data());
    out.resize(size);
}

std::string decodeCp1252(std::string_view bytes)
{
    std::string out;
    decodeCp1252(bytes, out);
    return out;
}

std::optional<std::string> encodeCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto next = nextCodePoint(utf8, i);
        if (!next)
            return std::nullopt;
        auto byte = unicodeToCp1252(*next);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string encodeCp1252Replacing(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto next = nextCodePoint(utf8, i);
        auto byte = next ? unicodeToCp1252(*next) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& pos)
{
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const unsigned char lead = at(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return std::nullopt;
    }
    std::size_t k = pos + 1;
    for (; k < pos + length; ++k) {
        if (k >= utf8.size() || (at(k) & 0xC0) != 0x80) {
            pos = k;
            return std::nullopt;
        }
        cp = (cp << 6) | (at(k) & 0x3F);
    }
    pos = k;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return cp;
}

} // namespace quillora::menudef
