#pragma once
// Text for a terminal or a log, one finding a line: names, captions and commands come from files and
// folders the author may not have made, so no character in them may end a line or steer the terminal.

#include <string>
#include <string_view>

namespace quillora::menudef {

// The text with every control character (C0, DEL, C1, the Unicode line and paragraph separators) and every
// format character (Unicode's Cf: the bidirectional marks, embeddings, overrides and isolates that would reorder
// the rest of a line, the zero-width characters that hide a difference between two names) written as \xHH,
// \uHHHH or \UHHHHHHHH; all else, backslashes included, is left as it is. Malformed UTF-8 bytes are written as
// \xHH too.
std::string escapedControls(std::string_view utf8);

} // namespace quillora::menudef
