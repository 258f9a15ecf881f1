#pragma once
// The menu's texts are UTF-8 (menudef decodes Windows-1252 into it); Windows wants UTF-16.

#include <string>
#include <string_view>

namespace quillora::runtime {

std::wstring wide(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace quillora::runtime
