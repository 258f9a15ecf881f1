#include "menudef/CodePage.h"

#include "menudef/Cp1252.h"

#include <array>

namespace quillora::menudef {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

const CodePage kWindows1252Page(kWindows1252, "Windows-1252 (Western European)", false);
const CodePage kUtf8Page(kUtf8CodePage, "UTF-8", false);
constexpr std::array<unsigned, 2> kNumbers = {kWindows1252, kUtf8CodePage};

} // namespace

const CodePage* CodePage::byNumber(unsigned number)
{
    if (number == kWindows1252)
        return &kWindows1252Page;
    if (number == kUtf8CodePage)
        return &kUtf8Page;
    return nullptr;
}

const CodePage& CodePage::windows1252()
{
    return kWindows1252Page;
}

const CodePage& CodePage::utf8()
{
    return kUtf8Page;
}

std::span<const unsigned> CodePage::numbers()
{
    return kNumbers;
}

std::string CodePage::decode(std::string_view bytes) const
{
    std::string out;
    decode(bytes, out);
    return out;
}

void CodePage::decode(std::string_view bytes, std::string& out) const
{
    if (!isUtf8()) {
        decodeCp1252(bytes, out);
        return;
    }
    out.clear();
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();)
        appendUtf8(out, nextCodePoint(bytes, pos).value_or(kReplacement));
}

std::optional<std::size_t> CodePage::firstInvalid(std::string_view bytes) const
{
    if (!isUtf8())
        return std::nullopt;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t at = pos;
        if (!nextCodePoint(bytes, pos))
            return at;
    }
    return std::nullopt;
}

bool CodePage::canHold(char32_t codePoint) const
{
    if (isUtf8())
        return codePoint < 0x110000 && (codePoint < 0xD800 || codePoint > 0xDFFF);
    return isCp1252Representable(codePoint);
}

std::optional<std::string> CodePage::encode(std::string_view utf8) const
{
    if (!isUtf8())
        return encodeCp1252(utf8);
    if (firstInvalid(utf8))
        return std::nullopt;
    return std::string(utf8);
}

std::string CodePage::encodeReplacing(std::string_view utf8) const
{
    if (!isUtf8())
        return encodeCp1252Replacing(utf8);
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t at = pos;
        if (nextCodePoint(utf8, pos))
            out.append(utf8.substr(at, pos - at));
        else
            out += '?';
    }
    return out;
}

} // namespace quillora::menudef
