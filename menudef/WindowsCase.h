#pragma once
// Letter case as Windows sees it, for every script: names that differ only in case are one name, and an access
// key is found whatever the case typed. One character for one, as Windows' own uppercase table maps them.

#include <string>
#include <string_view>

namespace quillora::menudef {

char32_t windowsUpperCase(char32_t c);
char32_t windowsLowerCase(char32_t c);

// A text (UTF-8) in upper case; a malformed byte stays as it is.
std::string windowsUpperCase(std::string_view utf8);

} // namespace quillora::menudef
