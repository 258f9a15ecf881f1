// Run under wine or on Windows: for every code page the kit knows, the table the menu program makes at run time
// from this system's conversions holds exactly what the table the kit's tools are built with holds, and how long
// the making took. One line a code page; exit status 0 when every table agrees.
#include "menudef/CodePage.h"
#include "menudef/CodePageTables.h"
#include "runtime/WinCodePageTables.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

using quillora::menudef::CodePageTable;

std::string hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// The first place the two tables differ, or nothing.
std::string firstDifference(const CodePageTable& built, const CodePageTable& made)
{
    if (built.doubleByte != made.doubleByte)
        return "double-byte or not";
    for (unsigned b = 0; b < 256; ++b) {
        if (built.byByte[b] != made.byByte[b])
            return "byte " + hex(b) + ": U+" + hex(built.byByte[b]) + " built, U+" + hex(made.byByte[b]) + " made";
        if (built.leadRow[b] != made.leadRow[b])
            return "lead byte " + hex(b) + ": row " + std::to_string(built.leadRow[b]) + " built, " +
                   std::to_string(made.leadRow[b]) + " made";
        if (built.trail[b] != made.trail[b])
            return "trail byte " + hex(b);
    }
    if (built.pairs.size() != made.pairs.size())
        return "pair rows: " + std::to_string(built.pairs.size() / 256) + " built, " +
               std::to_string(made.pairs.size() / 256) + " made";
    for (std::size_t i = 0; i < built.pairs.size(); ++i)
        if (built.pairs[i] != made.pairs[i])
            return "pair in row " + std::to_string(i / 256 + 1) + ", trail " + hex(static_cast<unsigned>(i % 256)) +
                   ": U+" + hex(built.pairs[i]) + " built, U+" + hex(made.pairs[i]) + " made";
    if (built.byCharacter.size() != made.byCharacter.size())
        return "characters written: " + std::to_string(built.byCharacter.size()) + " built, " +
               std::to_string(made.byCharacter.size()) + " made";
    for (std::size_t c = 0; c < built.byCharacter.size(); ++c)
        if (built.byCharacter[c] != made.byCharacter[c])
            return "U+" + hex(static_cast<unsigned>(c)) + " written as " + hex(built.byCharacter[c]) + " built, " +
                   hex(made.byCharacter[c]) + " made";
    return {};
}

} // namespace

int wmain()
{
    using namespace quillora;
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    int failures = 0;
    int checked = 0;
    for (const unsigned number : menudef::CodePage::numbers()) {
        const CodePageTable* built = menudef::findCodePageTable(number);
        if (!built)
            continue; // Windows-1252 and UTF-8 are the model's own, without a table
        LARGE_INTEGER start{};
        LARGE_INTEGER end{};
        QueryPerformanceCounter(&start);
        const auto made = runtime::systemCodePageTable(number);
        QueryPerformanceCounter(&end);
        const double ms =
            static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
        ++checked;
        const std::string difference = made ? firstDifference(*built, *made) : "not installed on this system";
        if (!difference.empty())
            ++failures;
        std::printf("code page %u: %s (made in %.1f ms)\n", number,
                    difference.empty() ? "the same" : ("differs: " + difference).c_str(), ms);
    }
    std::printf("%d of %d code pages differ\n", failures, checked);
    std::fflush(stdout);
    return failures == 0 && checked > 0 ? 0 : 1;
}
