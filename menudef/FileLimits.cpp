/*
 * Sorts a file into a kind by its name alone, gives the kind's size limit, and words the refusal
 * of a file above it. Nothing here opens or measures a file: the caller brings the name and the
 * size, and does the comparing.
 */
#include "menudef/FileLimits.h"

#include "menudef/MenuFile.h"

#include <algorithm>

namespace quillora::menudef {

namespace {

// Only the name is folded, and only A-Z, so the ending must be given in lower case.
bool endsWithIgnoringCase(std::string_view name, std::string_view ending)
{
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char e, char n) { return (n >= 'A' && n <= 'Z' ? n - 'A' + 'a' : n) == e; });
}

// Rounds down to whole units: 65536 gives "64 KB", and anything under 1024 gives "0 KB".
std::string inUnits(std::uint64_t bytes)
{
    if (bytes >= 1024ull * 1024 * 1024)
        return std::to_string(bytes / (1024ull * 1024 * 1024)) + " GB";
    if (bytes >= 1024ull * 1024)
        return std::to_string(bytes / (1024ull * 1024)) + " MB";
    return std::to_string(bytes / 1024) + " KB";
}

} // namespace

std::uint64_t readLimit(FileKind kind)
{
    switch (kind) {
    case FileKind::Autorun:
        return kAutorunLimit;
    case FileKind::MenuProgram:
        return kMenuProgramLimit;
    case FileKind::Bitmap:
        return kBitmapLimit;
    case FileKind::Menu:
        break;
    }
    // Reached for a menu, and for a value outside the enumeration.
    return kMenuFileLimit;
}

FileKind fileKindOf(std::string_view name)
{
    const std::size_t slash = name.find_last_of("\\/");
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // The length makes this a test of the whole name: "myautorun.inf" ends the same way but is a
    // menu kind.
    if (last.size() == 11 && endsWithIgnoringCase(last, "autorun.inf"))
        return FileKind::Autorun;
    if (endsWithIgnoringCase(last, ".exe"))
        return FileKind::MenuProgram;
    if (endsWithIgnoringCase(last, ".bmp"))
        return FileKind::Bitmap;
    return FileKind::Menu;
}

std::string tooLargeToRead(FileKind kind, std::uint64_t size)
{
    const char* what = kind == FileKind::Autorun       ? "Windows reads of Autorun.inf"
                       : kind == FileKind::MenuProgram ? "Windows loads of a program"
                       : kind == FileKind::Bitmap      ? "Windows loads of a bitmap"
                                                       : "a menu file may hold";
    return "is " + std::to_string(size) + " bytes, more than " + what + " (" + inUnits(readLimit(kind)) + ")";
}

} // namespace quillora::menudef
