#pragma once
// What the window shows in words, read back from Windows for the tests under wine (--texts FILE): the title,
// each button's text, the reading direction each is drawn in, and the font the buttons were given, with the
// face Windows really chose for it and how many of the texts' characters it has no glyph for.

#include <windows.h>

#include <span>
#include <string>

namespace quillora::runtime {

// Appends one block for the menu shown, lines in UTF-8 ending in CR LF:
//   menu NAME
//   title TEXT<TAB>ltr|rtl
//   font ASKED-FACE ASKED-CHARSET<TAB>CHOSEN-FACE CHOSEN-CHARSET<TAB>missing N
//   button K TEXT<TAB>ltr|rtl            (for each button shown, K from 1)
void appendShownTexts(const std::wstring& file, const std::string& menuName, HWND window,
                      std::span<const HWND> buttons);

} // namespace quillora::runtime
