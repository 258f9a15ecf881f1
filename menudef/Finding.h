#pragma once
// One thing a check has to say about a menu, a file, the folder or the disc, in the form a compiler uses:
//   Quillora.ini:13: error: button 1 "&Read the guide": \docs\guide.txt is not on the CD [missing-target]
// quilcheck, quildisc and Quilplay's windows all report findings of this one kind.

#include <string>
#include <string_view>
#include <vector>

namespace quillora::menudef {

enum class Severity { Info, Warning, Error };

// "info", "warning", "error"
std::string_view severityName(Severity severity);

struct Finding {
    std::string code; // stable, such as "missing-target"
    Severity severity = Severity::Error;
    // Where it is, in the reporting tool's terms: for the checker a menu's name in the program folder or the
    // Windows path of another file or folder; for the disc a path from the CD's root ("/" between names), a
    // host path beside the image, or empty for the disc as a whole.
    std::string file;
    int line = 0; // from 1; 0 when the finding is about the whole file or folder
    std::string message;

    bool operator==(const Finding&) const = default;
};

// How many findings have that severity.
int countOf(const std::vector<Finding>& findings, Severity severity);

// "FILE:LINE: SEVERITY: MESSAGE [CODE]", without ":LINE" when the line is 0.
std::string formatFinding(const Finding& finding);

// Whether a summary counts the info findings too.
enum class InfoCount { Shown, Left };

// "2 errors, 1 warning in 3 menus"; with InfoCount::Shown ", 4 info" before " in" when there are findings of
// that kind.
std::string summaryLine(const std::vector<Finding>& findings, int menus, InfoCount info = InfoCount::Shown);

} // namespace quillora::menudef
