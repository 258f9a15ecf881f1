#pragma once
// The face and character set the buttons and messages are drawn in, chosen for the script of the menu's code
// page: a menu in Japanese shows on a Western Windows only when its font is asked for with SHIFTJIS_CHARSET,
// and MS Sans Serif, a bitmap face without font linking, holds Western letters alone.

#include <windows.h>

#include <string_view>

namespace quillora::runtime {

struct ScriptFont {
    const wchar_t* face;
    BYTE charset;
};

// Windows-1252 keeps the face the menu program has always used, asked for with ANSI_CHARSET so that a Western menu
// keeps its accented letters on a Windows of another language; every other code page gets a TrueType face that
// ships with every Windows since Vista and holds its script, with the script's character set, so that where the
// face is missing the font mapper still picks one that holds the script. UTF-8 gets a face with font linking.
ScriptFont scriptFont(unsigned codePage);

// Whether a text reads right to left: its first letter of a strong direction is Hebrew or Arabic (the rule a
// paragraph's direction is found by).
bool readsRightToLeft(std::wstring_view text);

} // namespace quillora::runtime
