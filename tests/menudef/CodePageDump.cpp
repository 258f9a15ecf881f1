// Writes what the code-page model reads for every byte and pair of each code page and what it writes for every
// character, for compare_code_pages.py to hold against Python's codecs. Lines: "cp N", "b XX U" (a byte alone
// reads as U+U), "l XX" (a lead byte), "p XXXX U" (a pair), "e U XX[XX]" (the character's bytes). Bytes,
// pairs and characters the code page refuses are not written.
#include "menudef/CodePage.h"
#include "menudef/Cp1252.h"

#include <cstdio>
#include <string>

using namespace quillora::menudef;

namespace {

// The one character the bytes read as, or nothing when they are not exactly one good character.
std::optional<char32_t> characterOf(const CodePage& page, const std::string& bytes)
{
    if (page.firstInvalid(bytes))
        return std::nullopt;
    const std::string text = page.decode(bytes);
    std::size_t pos = 0;
    const std::optional<char32_t> c = nextCodePoint(text, pos);
    if (pos != text.size())
        return std::nullopt;
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    for (const unsigned number : CodePage::numbers()) {
        const CodePage& page = *CodePage::byNumber(number);
        if (page.isUtf8())
            continue;
        std::fprintf(out, "cp %u\n", number);
        for (unsigned b = 0; b < 256; ++b) {
            const std::string alone(1, static_cast<char>(b));
            if (page.isLeadByte(static_cast<unsigned char>(b))) {
                std::fprintf(out, "l %02X\n", b);
                for (unsigned t = 0; t < 256; ++t) {
                    if (const auto c = characterOf(page, alone + static_cast<char>(t)))
                        std::fprintf(out, "p %02X%02X %04X\n", b, t, static_cast<unsigned>(*c));
                }
            } else if (const auto c = characterOf(page, alone)) {
                std::fprintf(out, "b %02X %04X\n", b, static_cast<unsigned>(*c));
            }
        }
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            std::string text;
            appendUtf8(text, c);
            const std::optional<std::string> bytes = page.encode(text);
            if (!bytes)
                continue;
            std::fprintf(out, "e %04X ", static_cast<unsigned>(c));
            for (const char byte : *bytes)
                std::fprintf(out, "%02X", static_cast<unsigned char>(byte));
            std::fprintf(out, "\n");
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
