#include "menudef/PlainText.h"

#include "menudef/Cp1252.h"

#include <cstdio>

namespace quillora::menudef {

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
        } else if ((*c >= 0x80 && *c <= 0x9F) || *c == 0x2028 || *c == 0x2029 || (*c >= 0x202A && *c <= 0x202E) ||
                   (*c >= 0x2066 && *c <= 0x2069)) {
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(*c));
            out += hex;
        } else {
            out.append(utf8.substr(start, pos - start));
        }
    }
    return out;
}

} // namespace quillora::menudef
