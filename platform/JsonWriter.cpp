/*
 * Appends JSON to one growing string, keeping only the nesting depth and one flag that tells
 * whether the innermost open bracket is still empty. Brackets, keys and array items place the
 * commas, line ends and indents, so calls must come in the order of the finished text, with a
 * value directly after its key or item. Text values are scanned in blocks and copied in runs
 * between escapes; only UTF-8 that Qt might alter goes through a QString. On top of this stand the
 * findings array, written into an object the caller has open, and the complete usage error
 * document.
 */
#include "platform/JsonWriter.h"

#include <cstdint>
#include <cstring>

namespace quillora::platform {

namespace {

// Where the first byte from `from` on lies that JSON escapes (a control character, a quote, a backslash) or,
// with `highToo`, that is not ASCII; eight bytes at a time, as most texts have none.
std::size_t plainUntil(std::string_view text, std::size_t from, bool highToo)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    // Subtracting 1 from a zero byte sets its high bit, while ~v rules out bytes that had it set
    // already. A borrow can also mark the byte above a zero one, but only when there is a zero, so
    // the yes or no for the whole word is exact.
    const auto hasZero = [&](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        // The same trick with 0x20 finds a byte below 0x20; XOR with a repeated character turns
        // that character into a zero byte.
        const bool special = ((w - 0x20 * ones) & ~w & highs) != 0 || hasZero(w ^ ('"' * ones)) ||
                             hasZero(w ^ ('\\' * ones)) || (highToo && (w & highs) != 0);
        if (special)
            break;
    }
    // Finds the exact byte in the word that stopped the loop above, and covers the last bytes when
    // fewer than eight remain.
    for (; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 || u == '"' || u == '\\' || (highToo && u >= 0x80))
            break;
    }
    return i;
}

// Well-formed UTF-8 that Qt decodes and encodes back unchanged, told without a QString: no malformed, overlong
// or surrogate sequence, and, to be sure, no byte order mark or noncharacter either. Anything else takes
// Qt's own way.
bool plainUtf8(std::string_view text)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The bounds check makes a sequence cut off by the end of the text malformed instead of
    // reading past it.
    const auto continuation = [&](std::size_t k) { return k < text.size() && (at(k) & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < text.size();) {
        std::uint64_t word = 0;
        if (i + 8 <= text.size() && (std::memcpy(&word, text.data() + i, 8), (word & 0x8080808080808080ull) == 0)) {
            i += 8; // eight ASCII bytes
            continue;
        }
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t c = 0;
        // The smallest code point this length may encode: E0 80 80 decodes to 0, below 0x800, and
        // is refused as overlong.
        char32_t least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (!continuation(i + k))
                return false;
            c = (c << 6) | (at(i + k) & 0x3F);
        }
        // F4 90 80 80 would give 0x110000 and is refused here. The last mask catches the two final
        // code points of a plane, as in 0x1FFFF & 0xFFFE = 0xFFFE.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF || (c >= 0xFDD0 && c <= 0xFDEF) ||
            (c & 0xFFFE) == 0xFFFE)
            return false;
        i += length;
    }
    return true;
}

} // namespace

void JsonWriter::open(char bracket)
{
    out += bracket;
    out += '\n';
    ++depth_;
    first_ = true;
}

// With nothing written since open, its line end still stands, so no second one is added. The flag
// is then cleared because the enclosing level now holds at least this element; that is why one
// flag serves all depths.
void JsonWriter::close(char bracket)
{
    --depth_;
    if (!first_)
        out += '\n';
    indent();
    out += bracket;
    first_ = false;
}

// The name goes out as given, so it must need no escaping.
void JsonWriter::key(std::string_view name)
{
    item();
    out += '"';
    out += name;
    out += "\": ";
}

// The comma is written before the next element, not after the last one, so no trailing comma has
// to be taken back.
void JsonWriter::item()
{
    if (!first_)
        out += ",\n";
    first_ = false;
    indent();
}

void JsonWriter::text(std::string_view utf8)
{
    // Most texts are printable ASCII without a quote or a backslash: those go out as they are.
    if (plainUntil(utf8, 0, true) == utf8.size()) {
        out += '"';
        out.append(utf8);
        out += '"';
        return;
    }
    // Declared outside the branch because utf8 may view it until the end of the method.
    std::string decoded;
    if (!plainUtf8(utf8)) {
        const QByteArray again = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUtf8();
        decoded.assign(again.constData(), static_cast<std::size_t>(again.size()));
        utf8 = decoded;
    }
    out += '"';
    // Start of the bytes not yet copied. For a"b the quote is found at 1: "a" is copied, run
    // becomes 2, the escape is written, and "b" follows after the loop.
    std::size_t run = 0;
    for (std::size_t i = plainUntil(utf8, 0, false); i < utf8.size(); i = plainUntil(utf8, i + 1, false)) {
        const auto u = static_cast<unsigned char>(utf8[i]);
        out.append(utf8.substr(run, i - run));
        run = i + 1;
        out += '\\';
        switch (u) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case 0x08:
            out += 'b';
            break;
        case 0x0C:
            out += 'f';
            break;
        case 0x0A:
            out += 'n';
            break;
        case 0x0D:
            out += 'r';
            break;
        case 0x09:
            out += 't';
            break;
        default: {
            static const char hex[] = "0123456789abcdef";
            out += "u00";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        }
        }
    }
    out.append(utf8.substr(run));
    out += '"';
}

QByteArray JsonWriter::document() const
{
    // One block of the final size: a report of megabytes is not copied twice.
    QByteArray bytes(static_cast<qsizetype>(out.size()) + 1, Qt::Uninitialized);
    std::memcpy(bytes.data(), out.data(), out.size());
    bytes[bytes.size() - 1] = '\n';
    return bytes;
}

// The caller must have an object open, and it stays open for further members. The fields are
// written in sorted order, as the writer does no sorting itself.
void writeFindings(JsonWriter& json, const std::vector<menudef::Finding>& findings)
{
    json.key("findings");
    json.open('[');
    for (const menudef::Finding& finding : findings) {
        json.item();
        json.open('{');
        json.textField("code", finding.code);
        json.textField("file", finding.file);
        json.key("line");
        if (finding.line > 0)
            json.number(finding.line);
        else
            json.null();
        json.textField("message", finding.message);
        json.textField("severity", menudef::severityName(finding.severity));
        json.close('}');
    }
    json.close(']');
}

QByteArray usageErrorDocument(const QString& why)
{
    JsonWriter json;
    json.open('{');
    json.numberField("status", 2);
    json.textField("usageError", why);
    json.close('}');
    return json.document();
}

} // namespace quillora::platform
