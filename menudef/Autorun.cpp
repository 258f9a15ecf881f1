/*
 * Builds the text of an Autorun.inf and reads one back. The writer composes the whole file as
 * UTF-8 first and picks the byte form last, while the parser goes the other way, turning UTF-16 or
 * code page bytes into UTF-8 before it compares a key. Both directions share the blank trimming,
 * and neither keeps state between calls. An absent result from the writer means that no file can
 * be made, whereas the parser reports nothing found through unset fields.
 */
#include "menudef/Autorun.h"

#include "menudef/Cp1252.h"

#include <algorithm>

namespace quillora::menudef {

namespace {

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only; bytes of other characters must match exactly, which is enough for the
// fixed key names compared here.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// UTF-16 (little or big endian, after its byte order mark) as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    // An odd last byte is left out, since a unit needs two.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // The size test comes before the second unit is read, so a high surrogate at the very end
        // falls through to U+FFFD. The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

// UTF-8 as UTF-16 little endian after its byte order mark; nothing for malformed UTF-8.
std::optional<std::string> utf16LittleEndian(std::string_view utf8)
{
    std::string out = "\xFF\xFE";
    const auto unit = [&out](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto c = nextCodePoint(utf8, pos);
        if (!c)
            return std::nullopt;
        if (*c >= 0x10000) {
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D
            // and whose low ten bits 0x200 give DE00.
            unit(0xD800 + ((*c - 0x10000) >> 10));
            unit(0xDC00 + ((*c - 0x10000) & 0x3FF));
        } else {
            unit(*c);
        }
    }
    return out;
}

} // namespace

std::optional<std::string> autorunText(std::string_view programFolderFromRoot, std::string_view label,
                                       std::string_view menuProgram, const CodePage& codePage, std::string_view icon)
{
    std::string folder(programFolderFromRoot);
    while (!folder.empty() && folder.front() == '\\')
        folder.erase(folder.begin());
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    // Tested after the backslashes are stripped, so "\" counts as the root just as "" does.
    if (folder.empty())
        return std::nullopt;
    std::string text = std::string("[autorun]\r\nopen=") + folder + "\\" + std::string(menuProgram) + "\r\n";
    if (!icon.empty())
        text += "icon=" + folder + "\\" + std::string(icon) + "\r\n";
    std::string name;
    // Dropping CR and LF keeps the label on its one line. The cast matters where char is signed:
    // without it the bytes of UTF-8 characters beyond ASCII would compare below 0x20 and vanish.
    for (const char c : label)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            name += c;
    name = std::string(trimmed(name));
    if (!name.empty())
        text += "label=" + name + "\r\n";
    // The names must be what the menus call them, so the code page must hold them in either form.
    std::optional<std::string> bytes = codePage.encode(text);
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    // A failed encoding is returned as nothing before UTF-16 is considered, so UTF-16 never
    // rescues a name the code page cannot hold.
    if (!bytes || ascii || codePage.number() == kWindows1252)
        return bytes;
    return utf16LittleEndian(text);
}

AutorunEntries parseAutorun(std::string_view bytes, const CodePage& codePage)
{
    // Declared outside the branch because bytes becomes a view of it for the rest of the function.
    std::string utf16;
    bool isUtf16 = false;
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        utf16 = utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE');
        bytes = utf16;
        isUtf16 = true;
    }
    AutorunEntries entries;
    bool inAutorun = false;
    int number = 0;
    // Windows reads these files with any line end: CR LF, LF or CR.
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Without a further line end the search gives npos, which min turns into the end of the
        // data, so an unterminated last line is read too.
        const std::size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
        const std::string line =
            isUtf16 ? std::string(bytes.substr(pos, end - pos)) : codePage.decode(bytes.substr(pos, end - pos));
        pos = end;
        // CR and then LF are each skipped at most once, so CR LF ends one line while LF LF ends
        // two. Blank lines are thus counted and the reported numbers stay true.
        if (pos < bytes.size() && bytes[pos] == '\r')
            ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
        ++number;
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == ';')
            continue;
        if (text.front() == '[') {
            const std::size_t close = text.find(']');
            // Any other heading, or one without its "]", ends the section; a later [autorun] opens
            // it again.
            inAutorun =
                close != std::string_view::npos && equalsIgnoringCase(trimmed(text.substr(1, close - 1)), "autorun");
            entries.hasSection = entries.hasSection || inAutorun;
            continue;
        }
        if (!inAutorun)
            continue;
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(text.substr(0, eq));
        // Copied, because the view points into line, which is gone after this turn of the loop.
        // Only the first "=" divides, so a value may hold more of them.
        const std::string value(trimmed(text.substr(eq + 1)));
        // An empty value is stored as well, so "open=" followed by "open=a.exe" leaves open empty.
        if (equalsIgnoringCase(key, "open") && !entries.open) {
            entries.open = value;
            entries.openLine = number;
        } else if (equalsIgnoringCase(key, "shellexecute") && !entries.shellExecute) {
            entries.shellExecute = value;
            entries.shellExecuteLine = number;
        } else if (equalsIgnoringCase(key, "icon") && !entries.icon) {
            entries.icon = value;
            entries.iconLine = number;
        }
    }
    return entries;
}

std::string pathFromRoot(std::string_view windowsFolder)
{
    std::string_view rest = windowsFolder;
    // "D:\Menus\" loses "D:", then the slashes at both ends, leaving "Menus"; separators inside
    // the path stay as written.
    if (rest.size() >= 2 && rest[1] == ':')
        rest.remove_prefix(2);
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/'))
        rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == '\\' || rest.back() == '/'))
        rest.remove_suffix(1);
    return std::string(rest);
}

} // namespace quillora::menudef
