/*
 * Converts text between a Windows code page and UTF-8, and tells which bytes and characters a page
 * can take. The pages are constants in one static array, handed out by pointer or reference, so a
 * caller never owns one. Windows-1252 goes to the Cp1252 functions and UTF-8 is walked by code
 * point; the other pages work from a table that table() looks up on first use and keeps in an
 * atomic. Decoding and validating share nextCharacter, while both encoders share appendCharacter,
 * so what firstInvalid reports is what decode replaces.
 */
#include "menudef/CodePage.h"

#include "menudef/CodePageTables.h"
#include "menudef/Cp1252.h"

#include <algorithm>
#include <array>

namespace quillora::menudef {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Position i here must describe the same page as kPages[i]: look-ups search this array and index
// the other. A new page goes into both at the same place, and both sizes change.
constexpr std::array<unsigned, 15> kNumbers = {874,  932,  936,  949,  950,  1250, 1251,         1252,
                                               1253, 1254, 1255, 1256, 1257, 1258, kUtf8CodePage};

// In the order of kNumbers.
constinit const std::array<CodePage, 15> kPages = {{
    {874, "Windows-874 (Thai)", false},
    {932, "Windows-932 (Japanese)", true},
    {936, "Windows-936 (Simplified Chinese)", true},
    {949, "Windows-949 (Korean)", true},
    {950, "Windows-950 (Traditional Chinese)", true},
    {1250, "Windows-1250 (Central European)", false},
    {1251, "Windows-1251 (Cyrillic)", false},
    {kWindows1252, "Windows-1252 (Western European)", false},
    {1253, "Windows-1253 (Greek)", false},
    {1254, "Windows-1254 (Turkish)", false},
    {1255, "Windows-1255 (Hebrew)", false},
    {1256, "Windows-1256 (Arabic)", false},
    {1257, "Windows-1257 (Baltic)", false},
    {1258, "Windows-1258 (Vietnamese)", false},
    {kUtf8CodePage, "UTF-8", false},
}};

// An unknown number falls back to index 7, the Windows-1252 entry; a page inserted before it moves
// that index.
const CodePage& pageAt(unsigned number)
{
    for (std::size_t i = 0; i < kNumbers.size(); ++i) {
        if (kNumbers[i] == number)
            return kPages[i];
    }
    return kPages[7];
}

// The character of the sequence at pos, moving pos past it: nothing for an undefined byte or pair, or a lead
// byte whose next byte cannot trail (that byte then starts the next sequence).
std::optional<char16_t> nextCharacter(const CodePageTable& table, std::string_view bytes, std::size_t& pos)
{
    const auto byte = static_cast<unsigned char>(bytes[pos++]);
    // Rows count from 1 so that 0 can mean "not a lead byte"; such a byte is a whole character by
    // itself.
    const std::uint8_t row = table.leadRow[byte];
    if (row == 0) {
        const char16_t c = table.byByte[byte];
        return c == CodePageTable::kNone ? std::nullopt : std::optional<char16_t>(c);
    }
    // pos has passed only the lead byte here, so returning now leaves the byte that cannot trail
    // for the next call. A lead byte at the end of the text also ends up here.
    if (pos == bytes.size() || !table.trail[static_cast<unsigned char>(bytes[pos])])
        return std::nullopt;
    // Each row holds 256 entries: row 2 with trail byte 0x40 reads entry 1 * 256 + 64 = 320. The
    // trail byte is consumed even if the pair is undefined, so a bad pair yields one replacement,
    // not two.
    const char16_t c = table.pairs[std::size_t{row - 1u} * 256 + static_cast<unsigned char>(bytes[pos++])];
    return c == CodePageTable::kNone ? std::nullopt : std::optional<char16_t>(c);
}

// The bytes WideCharToMultiByte writes for the character: 0 for none, else one byte or lead << 8 | trail.
std::uint16_t bytesOf(const CodePageTable& table, char32_t codePoint)
{
    // 0 is the answer for "no bytes", so U+0000 cannot be told from a missing character here;
    // appendCharacter and canHold deal with it before calling.
    if (codePoint == 0)
        return 0;
    if (codePoint > 0xFFFF || table.byCharacter.size() <= codePoint)
        return 0;
    return table.byCharacter[codePoint];
}

// Expects a value from bytesOf other than 0. 0x82A0 is written as 0x82 then 0xA0, the lead byte
// first; 0x41 as one byte.
void appendBytes(std::string& out, std::uint16_t bytes)
{
    if (bytes > 0xFF)
        out += static_cast<char>(bytes >> 8);
    out += static_cast<char>(bytes & 0xFF);
}

// The base letter and combining mark a character the table lacks is written as (Windows-1258), or nothing.
const CodePageTable::Decomposition* decompositionOf(const CodePageTable& table, char32_t codePoint)
{
    const auto& all = table.decompositions;
    // The binary search relies on the decompositions being sorted by character.
    const auto found =
        std::lower_bound(all.begin(), all.end(), codePoint,
                         [](const CodePageTable::Decomposition& d, char32_t c) { return d.character < c; });
    return found != all.end() && found->character == codePoint ? &*found : nullptr;
}

// Writes the character's bytes (a table's, else ASCII alone); false when it has none. U+0000 is byte 0.
bool appendCharacter(std::string& out, const CodePageTable* table, char32_t codePoint)
{
    if (codePoint == 0) {
        out += '\0';
        return true;
    }
    if (!table) {
        if (codePoint >= 0x80)
            return false;
        out += static_cast<char>(codePoint);
        return true;
    }
    // A character with bytes of its own is written that way; the two-byte decomposition is tried
    // only when there are none. Nothing is appended before a false return, so the caller can put a
    // '?' in its place.
    if (const std::uint16_t bytes = bytesOf(*table, codePoint)) {
        appendBytes(out, bytes);
        return true;
    }
    const CodePageTable::Decomposition* decomposed = decompositionOf(*table, codePoint);
    if (!decomposed)
        return false;
    out += static_cast<char>(decomposed->base);
    out += static_cast<char>(decomposed->mark);
    return true;
}

} // namespace

// Returns null for a number not in the list, and for a listed page whose table cannot be found.
// Windows-1252 and UTF-8 are exempt from that test because table() is null for them by design.
const CodePage* CodePage::byNumber(unsigned number)
{
    for (std::size_t i = 0; i < kNumbers.size(); ++i) {
        if (kNumbers[i] != number)
            continue;
        const CodePage& page = kPages[i];
        if (number != kWindows1252 && number != kUtf8CodePage && !page.table())
            return nullptr;
        return &page;
    }
    return nullptr;
}

const CodePage& CodePage::windows1252()
{
    return pageAt(kWindows1252);
}

const CodePage& CodePage::utf8()
{
    return pageAt(kUtf8CodePage);
}

std::span<const unsigned> CodePage::numbers()
{
    return kNumbers;
}

// Null has two meanings: a page that needs no table, or one whose table was not found. Callers
// therefore settle Windows-1252 and UTF-8 first where the difference matters. A failed look-up is
// not remembered and runs again at the next call.
const CodePageTable* CodePage::table() const
{
    if (number_ == kWindows1252 || isUtf8())
        return nullptr;
    // The acquire pairs with the release store below, so a thread that sees the pointer also sees
    // what was written before it was stored.
    const CodePageTable* table = table_.load(std::memory_order_acquire);
    if (!table) {
        // Every thread finds the same table; the first to store it saves the others the look-up.
        table = findCodePageTable(number_);
        table_.store(table, std::memory_order_release);
    }
    return table;
}

bool CodePage::isLeadByte(unsigned char byte) const
{
    // Single-byte pages and UTF-8 answer false without touching a table.
    const CodePageTable* table = doubleByte_ ? this->table() : nullptr;
    return table && table->leadRow[byte] != 0;
}

bool CodePage::isTrailByte(unsigned char byte) const
{
    const CodePageTable* table = doubleByte_ ? this->table() : nullptr;
    return table && table->trail[byte];
}

std::string CodePage::decode(std::string_view bytes) const
{
    std::string out;
    decode(bytes, out);
    return out;
}

// Replaces what out held. bytes must not view out's own text, since out is cleared before the
// bytes are read.
void CodePage::decode(std::string_view bytes, std::string& out) const
{
    if (number_ == kWindows1252) {
        decodeCp1252(bytes, out);
        return;
    }
    out.clear();
    out.reserve(bytes.size());
    const CodePageTable* table = this->table();
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (isUtf8()) {
            // The loop ends only because a failed read also moves pos forward; each failure
            // becomes one U+FFFD.
            appendUtf8(out, nextCodePoint(bytes, pos).value_or(kReplacement));
        } else if (table) {
            appendUtf8(out, nextCharacter(*table, bytes, pos).value_or(kReplacement));
        } else {
            // A page without its table knows only ASCII.
            const auto byte = static_cast<unsigned char>(bytes[pos++]);
            appendUtf8(out, byte < 0x80 ? byte : kReplacement);
        }
    }
}

// Gives the offset where the bad sequence starts, not where reading stopped: "A" followed by a
// lone lead byte gives 1. Windows-1252 reports nothing, whatever the bytes.
std::optional<std::size_t> CodePage::firstInvalid(std::string_view bytes) const
{
    if (number_ == kWindows1252)
        return std::nullopt;
    const CodePageTable* table = this->table();
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t at = pos;
        const bool good = isUtf8() ? nextCodePoint(bytes, pos).has_value()
                          : table  ? nextCharacter(*table, bytes, pos).has_value()
                                   : static_cast<unsigned char>(bytes[pos++]) < 0x80;
        if (!good)
            return at;
    }
    return std::nullopt;
}

bool CodePage::canHold(char32_t codePoint) const
{
    // Surrogates, U+D800 to U+DFFF, are not characters of their own and have no UTF-8 form.
    if (isUtf8())
        return codePoint < 0x110000 && (codePoint < 0xD800 || codePoint > 0xDFFF);
    if (number_ == kWindows1252)
        return isCp1252Representable(codePoint);
    if (codePoint == 0)
        return true;
    const CodePageTable* table = this->table();
    return table ? bytesOf(*table, codePoint) != 0 : codePoint < 0x80;
}

// Wider than canHold: it also accepts a character that encode writes as base letter and mark. Such
// a character decodes as two characters, so the text does not come back the same.
bool CodePage::canWrite(char32_t codePoint) const
{
    if (canHold(codePoint))
        return true;
    const CodePageTable* table = this->table();
    return table && decompositionOf(*table, codePoint);
}

// All or nothing: one malformed sequence or one character the page cannot write discards the whole
// result.
std::optional<std::string> CodePage::encode(std::string_view utf8) const
{
    if (number_ == kWindows1252)
        return encodeCp1252(utf8);
    if (isUtf8()) {
        if (firstInvalid(utf8))
            return std::nullopt;
        return std::string(utf8);
    }
    const CodePageTable* table = this->table();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = nextCodePoint(utf8, pos);
        if (!c || !appendCharacter(out, table, *c))
            return std::nullopt;
    }
    return out;
}

// Never fails: each malformed sequence and each character without bytes becomes one '?', even
// where the page would use two bytes for it.
std::string CodePage::encodeReplacing(std::string_view utf8) const
{
    if (number_ == kWindows1252)
        return encodeCp1252Replacing(utf8);
    const CodePageTable* table = this->table();
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t at = pos;
        const std::optional<char32_t> c = nextCodePoint(utf8, pos);
        if (!c) { // NOLINT(bugprone-branch-clone): no character and one the page lacks are both a '?'
            out += '?';
        } else if (isUtf8()) {
            // For UTF-8 the sequence just read, from at up to pos, is copied unchanged.
            out.append(utf8.substr(at, pos - at));
        } else if (!appendCharacter(out, table, *c)) {
            out += '?';
        }
    }
    return out;
}

} // namespace quillora::menudef
