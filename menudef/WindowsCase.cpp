/*
 * Changes letter case one code point at a time, ASCII by arithmetic and the rest through tables of
 * runs; the text form decodes UTF-8, maps each character and encodes it again.
 */
#include "menudef/WindowsCase.h"

#include "menudef/CaseTables.h"
#include "menudef/Cp1252.h"

#include <algorithm>

namespace quillora::menudef {

namespace {

char32_t mapped(char32_t c, const detail::CaseRun* runs, std::size_t count)
{
    if (c > 0xFFFF)
        return c;
    const detail::CaseRun* end = runs + count;
    // Finds the first run that starts after c, so the run before it is the one that can hold c.
    // This needs the runs sorted by first.
    const detail::CaseRun* run =
        std::upper_bound(runs, end, c, [](char32_t x, const detail::CaseRun& r) { return x < r.first; });
    if (run == runs)
        return c;
    --run;
    // With first 0x100 and step 2, 0x102 is mapped but 0x101 is left alone.
    if (c > run->last || (c - run->first) % run->step != 0)
        return c;
    // Added as signed numbers, so a negative delta can lower the code point.
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

} // namespace

char32_t windowsUpperCase(char32_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    return mapped(c, detail::kUpperRuns, detail::kUpperRunCount);
}

char32_t windowsLowerCase(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    return mapped(c, detail::kLowerRuns, detail::kLowerRunCount);
}

std::string windowsUpperCase(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (const auto byte = static_cast<unsigned char>(utf8[pos]); byte < 0x80) {
            out += static_cast<char>(windowsUpperCase(byte));
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        if (const auto c = nextCodePoint(utf8, pos))
            appendUtf8(out, windowsUpperCase(*c));
        else
            out.append(utf8.substr(start, pos - start));
    }
    return out;
}

} // namespace quillora::menudef
