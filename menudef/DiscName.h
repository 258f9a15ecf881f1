#pragma once
// Names that keep their spelling on a CD: Joliet holds 64 characters a name, Windows refuses some
// characters in every name, and a menu (Windows-1252) can only name what that code page holds.

#include <optional>
#include <string>
#include <string_view>

namespace quillora::menudef {

struct NameProblem {
    std::string code; // "disc-name" or "name-encoding"
    std::string text; // what is wrong, to follow the name: "is longer than 64 characters (70)"
};

// The first problem of one name (no folder; UTF-8), or nothing.
std::optional<NameProblem> discNameProblem(std::string_view name);

} // namespace quillora::menudef
