#pragma once
// The checker's findings and resolved buttons as one JSON document, for scripts.

#include "menudef/Checker.h"

#include <QByteArray>

namespace quillora::checker {

// The code page one program folder's menus were read in, and what chose it: "record" (its Quillora.cpg),
// "option" (--code-page), "setting" (QUILLORA_CODEPAGE) or "system".
struct CodePageUsed {
    std::string folder;
    unsigned codePage = 0;
    std::string name;
    std::string source;
};

// {"program", "version", "menus": [...], "findings": [{file, line, severity, code, message}],
//  "buttons": [{file, line, button, caption, command, argument, exits, action, place, target, hostPath, found,
//  description}], "summary": {errors, warnings, info, menus}}; a finding's line is null when it has none.
// With code pages, also "codePages": [{codePage, folder, name, source}].
QByteArray jsonReport(const menudef::CheckResult& result, const QString& version,
                      const std::vector<CodePageUsed>& codePages = {});

} // namespace quillora::checker
