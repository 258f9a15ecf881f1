#pragma once
// Whether a file's bytes are a Windows bitmap the menu program can show.

#include <optional>
#include <string>
#include <string_view>

namespace quillora::menudef {

// What keeps the bytes from being a readable BMP ("is not a BMP file", "is cut short"), or nothing.
std::optional<std::string> bmpProblem(std::string_view bytes);

struct BmpSize {
    int width = 0;
    int height = 0; // rows, whichever way they are stored
};

// The size of a bitmap that has no problem, else nothing.
std::optional<BmpSize> bmpSize(std::string_view bytes);

} // namespace quillora::menudef
