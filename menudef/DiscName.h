#pragma once
// The one rule for a name on the disc, shared by quilcheck, quildisc, the editor and the wizard: a name
// keeps its spelling on a CD and opens on every Windows machine. Joliet holds 64 characters a name and
// 240 bytes a path, stores ";" as "_"; Windows refuses some characters, a trailing dot or space and the
// device names (CON, NUL, COM1, ...) in every name, and sees names that differ only in letter case as one;
// a menu can only name what its code page holds.

#include "menudef/CodePage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::menudef {

struct NameProblem {
    std::string code; // "disc-name" or "name-encoding"
    std::string text; // what is wrong, to follow the name: "is longer than 64 characters (70)"
};

// The first problem of one name (no folder; UTF-8), or nothing. The text follows the name in a sentence:
// "the name "CON.txt" " + text.
// codePage is the menus': a name it cannot hold no menu can name.
std::optional<NameProblem> discNameProblem(std::string_view name, const CodePage& codePage = CodePage::windows1252());

// The first problem of a path from the disc's root ("docs\guide.txt" or "docs/guide.txt"; a leading
// drive "D:" and separators are skipped): each name's, then the length of the whole path.
std::optional<NameProblem> discPathProblem(std::string_view path, const CodePage& codePage = CodePage::windows1252());

// The path's length alone: Joliet holds 240 bytes a path, two for each UTF-16 unit (120 characters), "/" before
// each name counted.
std::optional<NameProblem> discPathLengthProblem(std::string_view path);

// True when Windows takes the two names for one: equal without regard to letter case.
bool sameNameOnWindows(std::string_view a, std::string_view b);
// A key equal for two names exactly when sameNameOnWindows holds, so a folder's names can be indexed once.
std::string windowsNameKey(std::string_view name);
// A hash of windowsNameKey(name), for a name of ASCII alone without building the key.
std::uint64_t windowsNameHash(std::string_view name);

// The first of names (the names of one folder, name among them) that Windows takes for name but that is
// spelled otherwise, or nothing; nothing as well when name itself is not among them. Windows shows only one of them, so
// one of the two cannot be opened.
std::optional<std::string> caseTwin(std::string_view name, const std::vector<std::string>& names);

} // namespace quillora::menudef
