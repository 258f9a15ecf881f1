#pragma once
// The menu checker's rules: every menu of a program folder read the way the menu program reads it,
// with what will go wrong on the disc. Findings read like a compiler's, one a line:
//   Quillora.ini:13: error: button 1 "&Read the guide": \docs\guide.txt is not on the CD (D:\docs\guide.txt)
//   [missing-target]
// The codes are stable; scripts may rely on them. quilcheck prints these findings, quildisc stops on them.
//
// The codes, by what they are about (E error, W warning, I info):
//   the lines   short-file E, lost-button E, skipped-value W, animation-style W, button-height W,
//               expiry-message W, expiry-partial W, expiry-date W, expiry-past I, too-many-buttons E,
//               duplicate-key W, no-exit-button I, line-ends I, utf8-text I, invalid-text W
//   the files   missing-menu E, unreadable-menu E, bitmap-missing E, bitmap-folder E, bitmap-unreadable E,
//               frames I, frame-gap W
//   commands    missing-target E, missing-submenu E, other-drive W, local-disk I, ini-not-submenu W,
//               relative-name W, web-address W, argument-ignored I
//   names       disc-name E, name-encoding E, symbolic-link E, unreadable E, name-form I
//   the folder  unreached-menu I, root-folder E
//   Autorun.inf autorun-missing W, autorun-section W, autorun-open W, autorun-icon W

#include "menudef/CodePage.h"
#include "menudef/CommandForm.h"
#include "menudef/FileLookup.h"
#include "menudef/Finding.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::menudef {

// One button's command, resolved on this machine through the drive table.
struct ButtonAction {
    std::string file; // the menu's name
    int line = 0;     // the line of the button's command
    int button = 0;   // from 1
    std::string caption;
    std::string command;
    std::string argument;
    bool exits = false; // the exit flag: the menu closes after the command
    ActionKind kind = ActionKind::Exit;
    Place place = Place::None;
    std::string target;   // the Windows path (as spelled on disk when found) or the address; empty for Exit
    std::string hostPath; // where the target lies on this machine; empty when that is not known
    bool found = false;   // the target is there (true for Exit and WebPage, which name no file)

    bool operator==(const ButtonAction&) const = default;
};

// "opens the folder D:\ → /srv/cd-image", "starts the program D:\setup.exe with the argument "/q"",
// "opens the sub-menu quilmore.ini", "closes the menu"; a target not found ends with " (not found)", a
// name without a fixed place with " (where it is looked for is not fixed)".
std::string describeAction(const ButtonAction& action);

struct CheckOptions {
    std::string programFolder; // the Windows path of the folder that holds the menus ("D:\Quillora")
    char cdDrive = 0;          // the CD's drive letter; 0 takes the program folder's drive
    // The menus to start from, by name. Empty: the main menu Quillora.ini, and every quil*.ini file that
    // no menu reaches is reported.
    std::vector<std::string> menus;
    std::chrono::year_month_day today{}; // for expiry dates already past; an invalid date skips that finding
    // False: only the start menus are read, and a sub-menu their buttons name is looked up, not read (the menu
    // session checks each menu as it is entered).
    bool followSubMenus = true;
    // The code page the menus are read in (and Autorun.inf, unless it is UTF-16); never null.
    const CodePage* codePage = &CodePage::windows1252();
};

struct CheckResult {
    std::vector<Finding> findings;     // the program folder's names, then menu by menu, then the folder and Autorun.inf
    std::vector<ButtonAction> actions; // every button of every menu checked, in order
    std::vector<std::string> menus;    // the menus read, each once, in the order reached

    int count(Severity severity) const;
};

// Checks every menu reachable from the start menus, each once (loops are fine), the program folder and
// the CD's Autorun.inf.
CheckResult checkMenus(const FileLookup& files, const CheckOptions& options);

// "2 errors, 1 warning in 3 menus", with ", 4 info" before " in" when there are findings of that kind.
std::string summaryLine(const CheckResult& result);

} // namespace quillora::menudef
