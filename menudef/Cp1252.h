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
// The same into a text that is there already (a line read into its place in a button).
void decodeCp1252(std::string_view bytes, std::string& out);

// The pieces of decoding, for readers that take a long line's bytes a piece at a time: how many UTF-8 bytes the
// bytes decode to, and their UTF-8 written at `to`, returning where it ends. The writing may touch up to two
// bytes past that end, so the room must be there.
std::size_t cp1252Utf8Size(std::string_view bytes);
char* decodeCp1252Into(std::string_view bytes, char* to);

// UTF-8 to bytes, or nothing when a character has no byte (or the UTF-8 is malformed).
std::optional<std::string> encodeCp1252(std::string_view utf8);

// UTF-8 to bytes, "?" for every character without a byte and for every malformed sequence.
std::string encodeCp1252Replacing(std::string_view utf8);

// The code point that starts at pos, moving pos past it; nothing for a malformed sequence, pos still moving on.
// pos must lie inside the text.
std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& pos);

} // namespace quillora::menudef
