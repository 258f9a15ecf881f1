// Writes what the code-page model reads for every byte and pair of each code page and what it writes for every
// character, in the lines of tools/codepages/CodePageDumpLines.h, for compare_code_pages.py to hold against
// Python's codecs.
#include "menudef/CodePage.h"
#include "menudef/Cp1252.h"

#include "codepages/CodePageDumpLines.h"

#include <cstdio>
#include <optional>
#include <string>

using namespace quillora::menudef;

namespace {

// The one character the bytes read as, or -1 when they are not exactly one good character.
long characterOf(const CodePage& page, const std::string& bytes)
{
    if (page.firstInvalid(bytes))
        return -1;
    const std::string text = page.decode(bytes);
    std::size_t pos = 0;
    const std::optional<char32_t> c = nextCodePoint(text, pos);
    if (!c || pos != text.size())
        return -1;
    return static_cast<long>(*c);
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
        quillora::codepages::writeCodePageDump(
            out, number, [&](unsigned char b) { return page.isLeadByte(b); },
            [&](const std::string& bytes) { return characterOf(page, bytes); },
            [&](unsigned c) {
                std::string text;
                appendUtf8(text, static_cast<char32_t>(c));
                return page.encode(text).value_or(std::string());
            });
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
