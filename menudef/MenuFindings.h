#pragma once
// The checker's reading of one menu file through the typed menu's reading rules, and the
// findings that come from the lines alone (values it skips, the lost last button, expiry, access keys).
// Used by the checker (the commands and names the buttons hold are checked there against the files);
// the player presses buttons by the same access keys.

#include "menudef/Checker.h"
#include "menudef/MenuFile.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::menudef {

struct CheckedButton {
    int number = 0;   // from 1
    int line = 0;     // the line of its caption; the command is two lines further
    ButtonLines text; // as the typed menu reads it: the exit flag "0" when the reader skipped it
    bool exits = false;
};

struct MenuReading {
    std::string bitmap; // line 3
    int gap = 0;        // pixels between buttons, as the reader keeps it
    std::vector<CheckedButton> buttons;
    std::vector<Finding> findings;
};

// file names the menu in the findings; today decides whether an expiry date is past (skipped when invalid).
MenuReading readMenuForChecking(std::string_view bytes, const std::string& file, std::chrono::year_month_day today,
                                const CodePage& codePage = CodePage::windows1252());

// A text in double quotes, as the findings show the menu's own texts.
std::string quoted(std::string_view text);

// The access key of a caption: the character after the first single "&" ("&&" is a plain "&"),
// lower case; empty when there is none.
std::string accessKey(std::string_view caption);

} // namespace quillora::menudef
