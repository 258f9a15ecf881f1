#pragma once
// Autorun.inf at the CD's root: what starts the menu program when the disc goes in.
//   [autorun]
//   open=Quillora\Quillora.exe
//   icon=Quillora\Gen_CD.ico
// The menu program must sit in a subfolder of the CD, so both names carry the program folder's path.

#include "menudef/CodePage.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::menudef {

inline constexpr std::string_view kMenuProgramName = "Quillora.exe";
inline constexpr std::string_view kAutorunIconName = "Gen_CD.ico";
inline constexpr std::string_view kAutorunFileName = "Autorun.inf";

// The file's bytes (CR LF after every line) for a program folder given by its path from the CD's root
// ("Quillora", "Menus\Quillora"; UTF-8). Nothing when the path is empty (the program folder would be the root
// itself) or holds a character the code page cannot hold. open= names menuProgram there, and icon= the file icon
// there (the folder's own icon, or the menu program, whose icon resource Windows shows for the drive); no icon=
// line when icon is empty, for a file that will not be on the CD. label (UTF-8), when not blank, becomes label=:
// the name Explorer shows for the disc, beside the short volume label; control characters in it are dropped.
// Windows reads the file in its own code page, whatever the menus' is: in Windows-1252 the file is written in
// it, as it always was; in any other code page a text beyond ASCII is written as UTF-16 (little endian, after
// its byte order mark), which every Windows reads alike.
std::optional<std::string> autorunText(std::string_view programFolderFromRoot, std::string_view label = {},
                                       std::string_view menuProgram = kMenuProgramName,
                                       const CodePage& codePage = CodePage::windows1252(),
                                       std::string_view icon = kAutorunIconName);

// What a reader of the file finds in it: the [autorun] section and its open=, shellexecute= and icon=
// values (UTF-8, blanks around them dropped). Section and key names are matched without regard to case;
// the first entry of a key counts. The file is in the code page, or UTF-16 when it begins with a byte order
// mark, as Windows reads it.
struct AutorunEntries {
    bool hasSection = false;
    std::optional<std::string> open;
    int openLine = 0;                        // from 1
    std::optional<std::string> shellExecute; // a file opened by its type, or an address
    int shellExecuteLine = 0;
    std::optional<std::string> icon;
    int iconLine = 0;
};
AutorunEntries parseAutorun(std::string_view bytes, const CodePage& codePage = CodePage::windows1252());

// The path of a Windows folder from its drive's root: "D:\Menus\Quillora" -> "Menus\Quillora"; "D:\" -> "".
std::string pathFromRoot(std::string_view windowsFolder);

} // namespace quillora::menudef
