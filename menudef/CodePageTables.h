#pragma once
// The tables behind CodePage, one per ANSI code page (Windows-1252 and UTF-8 need none), and the seam that
// supplies them. CodePage.cpp (in menudef_core) calls findCodePageTable; the build gives it one definition:
// - the tools, the Qt programs and the tests link `menudef` (menudef_core and menudef_codepage_tables), whose
//   CodePageTables.cpp unpacks the tables from generated source (CodePageData.cpp, made from Windows' own
//   conversions by tools/codepages/);
// - Quillora.exe links menudef_core and defines findCodePageTable itself (in one of its own sources, which the
//   linker takes before any library's), filling each table from MultiByteToWideChar and WideCharToMultiByte
//   at run time, so the menu program carries no tables.
// Either way a table holds exactly what Windows reads with MB_ERR_INVALID_CHARS and writes with
// WC_NO_BEST_FIT_CHARS.

#include <array>
#include <cstdint>
#include <vector>

namespace quillora::menudef {

struct CodePageTable {
    // A byte or pair without a character; U+FFFF is in no code page.
    static constexpr char16_t kNone = 0xFFFF;

    bool doubleByte = false;
    // The character of each byte on its own, ASCII included: kNone for an undefined byte and for a lead byte.
    std::array<char16_t, 256> byByte{};
    // Double-byte code pages: each lead byte's row in `pairs` counted from 1 (0 for a byte that leads nothing),
    // and 256 characters a row, indexed by the trail byte, kNone for a pair Windows refuses.
    std::array<std::uint8_t, 256> leadRow{};
    std::vector<char16_t> pairs;
    // Every byte that trails some lead byte in a pair with a character: after a lead byte such a byte is taken
    // into the pair (an undefined one as well), any other byte stands on its own.
    std::array<bool, 256> trail{};
    // For each BMP character, what WideCharToMultiByte writes for it: 0 for none (U+0000 aside, which is byte
    // 0), a value below 0x100 for one byte, lead << 8 | trail for a pair. 65536 entries (a character past
    // a shorter table's end has no bytes).
    std::vector<std::uint16_t> byCharacter;
    // Windows-1258 alone: the precomposed characters it lacks whose canonical decomposition is a character of
    // the table and a combining mark of the table, ascending, with those two bytes. Written so, they read back
    // as the decomposed text, which shows the same. Quillora.exe, which never writes a menu, leaves it empty.
    struct Decomposition {
        char16_t character;
        std::uint8_t base;
        std::uint8_t mark;
    };
    std::vector<Decomposition> decompositions;
};

// The table of a code page, built on first use (safely from any thread) and kept for the program's life, its
// address never changing; nothing for a code page the build (or the system) has no table for. CodePage keeps
// the address it is given, and never asks for Windows-1252 or UTF-8.
const CodePageTable* findCodePageTable(unsigned number);

} // namespace quillora::menudef
