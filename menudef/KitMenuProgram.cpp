/*
 * Looks in a program's bytes for the maker's name as little-endian UTF-16: a zero byte after each
 * ASCII character.
 */
#include "menudef/KitMenuProgram.h"

#include <string>

namespace quillora::menudef {

bool isKitMenuProgram(std::string_view bytes)
{
    if (!bytes.starts_with("MZ"))
        return false;
    std::string mark;
    for (const char c : std::string_view("Quillora authoring kit")) {
        mark += c;
        mark += '\0';
    }
    return bytes.find(mark) != std::string_view::npos;
}

} // namespace quillora::menudef
