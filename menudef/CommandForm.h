#pragma once
// The forms a button's command takes, told apart by their text alone, as the menu program tells them apart.

#include <string>
#include <string_view>

namespace quillora::menudef {

// What a button does when its user clicks it.
enum class ActionKind {
    Exit,     // empty command: the menu closes and runs nothing
    SubMenu,  // a bare name matching quil*.ini, opened from the program folder
    Program,  // a file whose extension makes it a program (.exe, .com, .bat, .cmd, .pif)
    Document, // any other file, opened with its program
    Folder,   // a path ending with "\" (or, once looked up, one that names a folder)
    WebPage,  // an internet address, opened in the user's browser
};

// Where the command's target lies.
enum class Place {
    None,          // exit buttons and internet addresses
    Cd,            // "\docs\guide.txt": on the CD's drive
    LocalDisk,     // "C:\...": on the user's own disk
    OtherDrive,    // another drive letter, which a CD does not keep from machine to machine
    ProgramFolder, // sub-menus
    Unknown,       // a name or path without a drive or leading "\" that is no sub-menu
};

struct CommandForm {
    ActionKind kind = ActionKind::Exit;
    Place place = Place::None;
    // Cd, LocalDisk, OtherDrive: the absolute Windows path ("D:\docs\guide.txt", drive letter upper case).
    // SubMenu, Unknown: the command as it stands. WebPage: the address as typed.
    std::string target;
    bool hasScheme = false; // WebPage: the address begins with a scheme such as "http:"
};

// cdDrive is the letter a CD-form command ("\docs\guide.txt") is resolved on.
CommandForm classifyCommand(std::string_view command, char cdDrive);

// True for the extensions that make a file a program the menu program starts with an argument.
bool isProgramName(std::string_view name);

} // namespace quillora::menudef
