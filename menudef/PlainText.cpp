#include "menudef/PlainText.h"

#include "menudef/Cp1252.h"

#include <cstdio>
#include <utility>

namespace quillora::menudef {

namespace {

// Unicode's format characters (category Cf, as of Unicode 15): invisible, yet they reorder text (the bidirectional
// marks, embeddings, overrides and isolates), join or split it (zero-width characters, the soft hyphen) or tag it.
bool isFormatCharacter(char32_t c)
{
    static constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},     {0x70F, 0x70F},
        {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F},
    };
    for (const auto& [first, last] : ranges)
        if (c >= first && c <= last)
            return true;
    return false;
}

} // namespace

std::string escapedControls(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Printable ASCII, nearly all of any report, is copied a run at a time.
        const std::size_t run = pos;
        while (pos < utf8.size() && utf8[pos] >= 0x20 && utf8[pos] < 0x7F)
            ++pos;
        out.append(utf8.substr(run, pos - run));
        if (pos >= utf8.size())
            break;
        const std::size_t start = pos;
        const auto c = nextCodePoint(utf8, pos);
        if (pos <= start)
            pos = start + 1;
        char hex[16];
        if (!c) {
            for (std::size_t i = start; i < pos; ++i) {
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(utf8[i]));
                out += hex;
            }
        } else if (*c < 0x20 || *c == 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(*c));
            out += hex;
        } else if ((*c >= 0x80 && *c <= 0x9F) || *c == 0x2028 || *c == 0x2029 || isFormatCharacter(*c)) {
            std::snprintf(hex, sizeof hex, *c > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(*c));
            out += hex;
        } else {
            out.append(utf8.substr(start, pos - start));
        }
    }
    return out;
}

} // namespace quillora::menudef
