#include "menudef/CodePageText.h"

namespace quillora::menudef {

namespace {

// The length of the UTF-8 sequence a byte starts, 0 for a byte that starts none: as the decoding takes it, which
// reads C0, C1 and F5..F7 with the bytes after them as one malformed character.
std::size_t utf8SequenceLength(unsigned char byte)
{
    if (byte >= 0xC0 && byte <= 0xDF)
        return 2;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 3;
    if (byte >= 0xF0 && byte <= 0xF7)
        return 4;
    return 0;
}

std::size_t completeUtf8(std::string_view bytes)
{
    // A lead byte is never part of the sequence before it, so the decoding before it ends where it stands.
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const std::size_t length = utf8SequenceLength(byte);
        return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

} // namespace

std::string_view shortName(const CodePage& codePage)
{
    const std::string_view name = codePage.name();
    return name.substr(0, name.find(" ("));
}

std::size_t completeCharacters(const CodePage& codePage, std::string_view bytes)
{
    if (codePage.isUtf8())
        return completeUtf8(bytes);
    if (!codePage.isDoubleByte())
        return bytes.size();
    // Pairs are found from the start, as decode finds them: a lead byte may also be the trail of the pair before.
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (!codePage.isLeadByte(static_cast<unsigned char>(bytes[pos]))) {
            ++pos;
        } else if (pos + 1 == bytes.size()) {
            return pos;
        } else {
            pos += codePage.isTrailByte(static_cast<unsigned char>(bytes[pos + 1])) ? 2 : 1;
        }
    }
    return bytes.size();
}

} // namespace quillora::menudef
