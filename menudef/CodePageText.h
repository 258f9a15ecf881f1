#pragma once
// Text of a code page worked on as characters, never as bytes: in a double-byte code page the second byte of a
// character may be the byte of "\" or of a letter.

#include "menudef/CodePage.h"

#include <cstddef>
#include <string_view>

namespace quillora::menudef {

// How many bytes from the start hold whole characters only, so that they decode on their own as they do at the
// start of the whole text: all but an unfinished character at the end (a lead byte, the start of a UTF-8
// sequence), which the bytes after it may finish.
std::size_t completeCharacters(const CodePage& codePage, std::string_view bytes);

// The code page's name without what it is for, as a sentence names it: "Windows-1251", "UTF-8".
std::string_view shortName(const CodePage& codePage);

} // namespace quillora::menudef
