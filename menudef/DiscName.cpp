/*
 * Checks a UTF-8 name or path against Joliet's lengths, the names Windows refuses and the menus'
 * code page, and compares names as Windows does. A path is split into names, each goes through the
 * single-name check, and the length of the whole is measured last. Comparison, key and hash share
 * one upper-case folding, so they agree on which names are the same. No state is kept between
 * calls; problems come back as values, with nothing returned for a good name.
 */
#include "menudef/DiscName.h"

#include "menudef/CodePageText.h"
#include "menudef/Cp1252.h"
#include "menudef/WindowsCase.h"

#include <algorithm>

namespace quillora::menudef {

namespace {

constexpr std::size_t kJolietNameLength = 64;
// "/docs/guide.txt" in bytes of UCS-2, two a UTF-16 unit, as libisofs counts it: 120 characters.
constexpr std::size_t kJolietPathBytes = 240;
// ";" is not among these because it has a message of its own: Windows accepts it, Joliet does not.
constexpr std::string_view kForbidden = "<>:\"/\\|?*";
constexpr char32_t kReplacement = 0xFFFD; // what a name not valid in the file system's encoding was read as

// Joliet counts UTF-16 units; a malformed byte counts as one.
std::size_t jolietLength(std::string_view name)
{
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < name.size();) {
        const auto cp = nextCodePoint(name, pos);
        // A code point from U+10000 up is a surrogate pair in UTF-16, so a name of 33 such
        // characters counts 66 and is too long.
        units += cp && *cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

char32_t folded(char32_t c)
{
    return windowsUpperCase(c);
}

// Letters outside a-z are compared byte for byte, which is enough for the device names. The sizes
// are compared first, so the loop's index stays inside both views.
bool asciiEqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9: Windows opens the device, whatever the extension.
bool isDeviceName(std::string_view name)
{
    // Cut at the first dot, not the last: "con.tar.gz" leaves "con" and is a device name.
    std::string_view base = name.substr(0, name.find('.'));
    // Spaces before the dot do not count: "NUL .txt" leaves "NUL " and then "NUL".
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL"})
        if (asciiEqualIgnoringCase(base, device))
            return true;
    if (base.size() == 4 && base[3] >= '1' && base[3] <= '9')
        for (std::string_view device : {"COM", "LPT"})
            if (asciiEqualIgnoringCase(base.substr(0, 3), device))
                return true;
    return false;
}

// The views point into the caller's text, which must outlive them. "D:\docs\guide.txt" gives
// "docs" and "guide.txt".
std::vector<std::string_view> namesOf(std::string_view path)
{
    if (path.size() >= 2 && path[1] == ':')
        path.remove_prefix(2);
    std::vector<std::string_view> names;
    std::size_t start = 0;
    // Runs one step past the last character, so that the end closes the last name as a separator
    // would.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\' || path[i] == '/') {
            // Leading, doubled and trailing separators give no empty name.
            if (i > start)
                names.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return names;
}

} // namespace

std::optional<NameProblem> discNameProblem(std::string_view name, const CodePage& codePage)
{
    std::size_t pos = 0;
    // An encoding problem is held back until the end, so that a "disc-name" problem anywhere in
    // the name is reported before it.
    std::optional<NameProblem> encoding;
    while (pos < name.size()) {
        // ASCII, most names' every byte, without the call.
        std::optional<char32_t> cp = static_cast<unsigned char>(name[pos]);
        if (*cp < 0x80)
            ++pos;
        else
            cp = nextCodePoint(name, pos);
        // U+FFFD is well-formed UTF-8, yet here it counts as a malformed sequence.
        if (!cp || *cp == kReplacement) {
            // Invalid encoding replaces a held "cannot hold" problem, but not an earlier one of
            // its own kind; rfind from position 0 tests only the beginning of the text.
            if (!encoding || encoding->text.rfind("is not valid", 0) != 0)
                encoding = NameProblem{"name-encoding",
                                       "is not valid in the file system's encoding (UTF-8): rename it in UTF-8"};
            // The tests below read the code point, which may be empty here.
            continue;
        }
        if (*cp < 0x20)
            return NameProblem{"disc-name", "holds a control character, which Windows forbids in names"};
        if (*cp < 0x80 && kForbidden.find(static_cast<char>(*cp)) != std::string_view::npos)
            return NameProblem{"disc-name", std::string("holds \"") + std::string(1, static_cast<char>(*cp)) +
                                                "\", which Windows forbids in names"};
        if (*cp == ';')
            return NameProblem{"disc-name", "holds \";\", which Joliet stores as \"_\": Windows would not find it"};
        // Only the first such character is noted, and none once the encoding is known to be
        // invalid.
        if (!encoding && !codePage.canHold(*cp))
            encoding =
                NameProblem{"name-encoding", std::string("holds a character ") + std::string(shortName(codePage)) +
                                                 " cannot hold, so no menu can name it"};
    }
    // Exactly 64 units pass; 65 are refused.
    if (const std::size_t units = jolietLength(name); units > kJolietNameLength)
        return NameProblem{"disc-name", std::string("is longer than the 64 characters a CD name may have (") +
                                            std::to_string(units) + ")"};
    if (!name.empty() && (name.back() == '.' || name.back() == ' ') && name != "." && name != "..")
        return NameProblem{"disc-name", std::string("ends in ") + (name.back() == '.' ? "a dot" : "a space") +
                                            ", which Windows drops: it would not find the file"};
    if (isDeviceName(name))
        return NameProblem{"disc-name", "is a device name on Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9): Windows "
                                        "opens the device, not the file"};
    return encoding;
}

// Stops at the first name with a problem, so an encoding problem in a folder's name is returned
// before a "disc-name" problem in a name after it.
std::optional<NameProblem> discPathProblem(std::string_view path, const CodePage& codePage)
{
    for (std::string_view name : namesOf(path))
        if (auto problem = discNameProblem(name, codePage))
            return problem;
    return discPathLengthProblem(path);
}

std::optional<NameProblem> discPathLengthProblem(std::string_view path)
{
    std::size_t units = 0;
    // The 1 is the separator before the name: "docs\guide.txt" makes 5 + 10 = 15 units, 30 bytes.
    // 120 units still fit, 121 do not.
    for (std::string_view name : namesOf(path))
        units += 1 + jolietLength(name);
    if (2 * units > kJolietPathBytes)
        return NameProblem{"disc-name", "makes a path longer than the " + std::to_string(kJolietPathBytes / 2) +
                                            " characters (" + std::to_string(kJolietPathBytes) +
                                            " bytes) Joliet holds (" + std::to_string(units) + ")"};
    return std::nullopt;
}

bool sameNameOnWindows(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks by code point with a position for each name, since two characters that fold alike may
    // differ in their number of UTF-8 bytes.
    while (i < a.size() && j < b.size()) {
        const auto x = nextCodePoint(a, i);
        const auto y = nextCodePoint(b, j);
        if (!x || !y) {
            // At least one side is malformed here. Two empty values are equal, so malformed
            // sequences match each other, whatever their bytes; one against a real character does
            // not.
            if (x != y)
                return false;
            continue;
        }
        if (folded(*x) != folded(*y))
            return false;
    }
    // Both must be used up, or "guide" would equal "guide.txt".
    return i == a.size() && j == b.size();
}

// Must fold and treat malformed sequences just as sameNameOnWindows does; a change to one needs
// the same change in the other.
std::string windowsNameKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        // ASCII, most names' every byte, is its own code point and folds to one byte.
        if (const auto byte = static_cast<unsigned char>(name[i]); byte < 0x80) {
            key += static_cast<char>(folded(byte));
            ++i;
            continue;
        }
        const auto c = nextCodePoint(name, i);
        if (c)
            appendUtf8(key, folded(*c));
        else
            key += '\xFF'; // never part of UTF-8: one malformed sequence, whatever its bytes, as above
    }
    return key;
}

std::uint64_t windowsNameHash(std::string_view name)
{
    // FNV-1a over the key's bytes; ASCII folds byte for byte, as windowsNameKey folds it.
    const auto hash = [](std::string_view bytes, bool fold) {
        std::uint64_t h = 14695981039346656037ull;
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            // The product wraps at 64 bits, as FNV-1a requires.
            h = (h ^ (fold ? static_cast<unsigned char>(folded(byte)) : byte)) * 1099511628211ull;
        }
        return h;
    };
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Both ways hash the same bytes, those of the key. Different names may still share a hash, so
    // a match has to be confirmed by comparing the names or their keys.
    return ascii ? hash(name, true) : hash(windowsNameKey(name), false);
}

std::optional<std::string> caseTwin(std::string_view name, const std::vector<std::string>& names)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        return std::nullopt;
    // The order of names decides which twin is returned. With "Guide.txt" and "guide.txt" in the
    // list, asking for "guide.txt" gives "Guide.txt"; an exact duplicate is no twin.
    for (const std::string& other : names)
        if (other != name && sameNameOnWindows(other, name))
            return other;
    return std::nullopt;
}

} // namespace quillora::menudef
