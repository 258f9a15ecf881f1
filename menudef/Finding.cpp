/*
 * Turns findings into text: one line for each finding and a closing summary. Both work only from
 * the list or finding passed in, and neither sorts nor drops anything.
 */
#include "menudef/Finding.h"

#include <algorithm>

namespace quillora::menudef {

namespace {

// Zero takes the plural: "0 errors", "1 error".
std::string counted(int count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

} // namespace

std::string_view severityName(Severity severity)
{
    switch (severity) {
    case Severity::Info:
        return "info";
    case Severity::Warning:
        return "warning";
    case Severity::Error:
        // Leaves the switch so that an error and an unknown value both end in "error".
        break;
    }
    return "error";
}

int countOf(const std::vector<Finding>& findings, Severity severity)
{
    return static_cast<int>(
        std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; }));
}

std::string formatFinding(const Finding& finding)
{
    const std::string_view severity = severityName(finding.severity);
    std::string out;
    // The fixed marks take 7 bytes and the colon before the line number 1, so 16 leaves room for 8
    // digits; a longer number only makes the string grow.
    out.reserve(finding.file.size() + 16 + severity.size() + finding.message.size() + finding.code.size());
    out += finding.file;
    if (finding.line > 0) {
        out += ':';
        out += std::to_string(finding.line);
    }
    out += ": ";
    out += severity;
    out += ": ";
    out += finding.message;
    out += " [";
    out += finding.code;
    out += ']';
    return out;
}

std::string summaryLine(const std::vector<Finding>& findings, int menus, InfoCount info)
{
    std::string out = counted(countOf(findings, Severity::Error), "error", "errors") + ", " +
                      counted(countOf(findings, Severity::Warning), "warning", "warnings");
    // "info" has no plural form, and the part is left out when there are none.
    if (const int infos = countOf(findings, Severity::Info); infos > 0 && info == InfoCount::Shown)
        out += std::string(", ") + std::to_string(infos) + " info";
    return out + " in " + counted(menus, "menu", "menus");
}

} // namespace quillora::menudef
