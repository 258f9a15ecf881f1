/*
 * Builds both directions of a code page's table by asking Windows. systemCodePageTable turns away
 * a code page it cannot use, then readBytesAndPairs fills the decoding half and writeCharacters
 * the encoding half. That order matters: writeCharacters checks each answer through readBack,
 * which looks it up in the rows and pairs the first pass filled.
 */
#include "runtime/WinCodePageTables.h"

#include <windows.h>

namespace quillora::runtime {

using menudef::CodePageTable;

namespace {

// A byte or pair as Windows reads it strictly: its one character, or none where Windows refuses it.
char16_t readStrictly(unsigned codePage, const char* bytes, int size)
{
    wchar_t out[2];
    // Anything but one UTF-16 unit counts as unreadable: 0 is a refusal, and two units would not
    // fit the single char16_t.
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, size, out, 2) != 1)
        return CodePageTable::kNone;
    return static_cast<char16_t>(out[0]);
}

char16_t readBack(const CodePageTable& table, unsigned sequence)
{
    // A sequence below 0x100 is one byte. 0x8140 is lead 0x81 and trail 0x40: if that lead has row
    // 1, the entry is pairs[0 * 256 + 64].
    if (sequence < 0x100)
        return table.byByte[sequence];
    const unsigned row = table.leadRow[sequence >> 8];
    return row == 0 ? CodePageTable::kNone : table.pairs[(row - 1) * 256 + (sequence & 0xFF)];
}

void readBytesAndPairs(unsigned codePage, bool doubleByte, CodePageTable& table)
{
    table.byByte.fill(CodePageTable::kNone);
    unsigned rows = 0;
    for (unsigned b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        if (doubleByte && IsDBCSLeadByteEx(codePage, static_cast<BYTE>(b)))
            table.leadRow[b] = static_cast<std::uint8_t>(++rows);
        else
            table.byByte[b] = readStrictly(codePage, &byte, 1);
    }
    table.doubleByte = rows > 0;
    table.pairs.assign(std::size_t{rows} * 256, CodePageTable::kNone);
    for (unsigned lead = 0; lead < 256; ++lead) {
        const unsigned row = table.leadRow[lead];
        if (row == 0)
            continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const char16_t c = readStrictly(codePage, pair, 2);
            table.pairs[(row - 1) * 256 + trail] = c;
            if (c != CodePageTable::kNone)
                table.trail[trail] = true;
        }
    }
}

// What Windows writes for each character without a best fit, kept only where it reads back as that character:
// a few undefined bytes are written for private-use stand-ins the strict reading refuses.
void writeCharacters(unsigned codePage, CodePageTable& table)
{
    // 0 stands for "cannot be written", so the loop starts at 1 and leaves character 0 out.
    table.byCharacter.assign(0x10000, 0);
    for (unsigned u = 1; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const wchar_t c = static_cast<wchar_t>(u);
        char bytes[4];
        BOOL usedDefault = FALSE;
        const int size =
            WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &c, 1, bytes, sizeof bytes, nullptr, &usedDefault);
        if (usedDefault || size < 1 || size > 2)
            continue;
        unsigned sequence = static_cast<unsigned char>(bytes[0]);
        // The lead byte goes high, the form readBack takes apart again.
        if (size == 2)
            sequence = sequence << 8 | static_cast<unsigned char>(bytes[1]);
        if (readBack(table, sequence) == u)
            table.byCharacter[u] = static_cast<std::uint16_t>(sequence);
    }
}

} // namespace

std::unique_ptr<CodePageTable> systemCodePageTable(unsigned number)
{
    CPINFO info{};
    if (!IsValidCodePage(number) || !GetCPInfo(number, &info) || info.MaxCharSize > 2)
        return nullptr;
    auto table = std::make_unique<CodePageTable>();
    readBytesAndPairs(number, info.MaxCharSize == 2, *table);
    writeCharacters(number, *table);
    return table;
}

} // namespace quillora::runtime
