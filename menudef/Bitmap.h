#pragma once
// Whether a file's bytes are a Windows bitmap the menu program can show.

#include <optional>
#include <string>
#include <string_view>

namespace quillora::menudef {

// What keeps the bytes from being a readable BMP ("is not a BMP file", "is cut short"), or nothing.
std::optional<std::string> bmpProblem(std::string_view bytes);

} // namespace quillora::menudef
