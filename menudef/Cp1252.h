#pragma once
// Windows-1252, the code page every menu definition file is written in.
// Texts inside the program are UTF-8; files hold one byte per character.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillora::menudef {

// The Unicode code point of one byte. Bytes 0x80..0x9F follow the code page;
// its five undefined bytes map to U+0081, U+008D, U+008F, U+0090, U+009D; all others to the same number.
char32_t cp1252ToUnicode(unsigned char byte);

// The byte for a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> unicodeToCp1252(char32_t codePoint);

bool isCp1252Representable(char32_t codePoint);

// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// Bytes to UTF-8. Never fails: every byte has a character.
std::string decodeCp1252(std::string_view bytes);

// UTF-8 to bytes, or nothing when a character has no byte (or the UTF-8 is malformed).
std::optional<std::string> encodeCp1252(std::string_view utf8);

// UTF-8 to bytes, "?" for every character without a byte and for every malformed sequence.
std::string encodeCp1252Replacing(std::string_view utf8);

// The code point that starts at pos, moving pos past it; nothing for a malformed sequence, pos still moving on.
// pos must lie inside the text.
std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& pos);

} // namespace quillora::menudef
