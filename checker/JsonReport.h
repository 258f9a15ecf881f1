#pragma once
// The checker's findings and resolved buttons as one JSON document, for scripts.

#include "menudef/Checker.h"

#include <QByteArray>

namespace quillora::checker {

// {"program", "version", "menus": [...], "findings": [{file, line, severity, code, message}],
//  "buttons": [{file, line, button, caption, command, argument, exits, action, place, target, hostPath, found,
//  description}], "summary": {errors, warnings, info, menus}}; a finding's line is null when it has none.
QByteArray jsonReport(const menudef::CheckResult& result, const QString& version);

} // namespace quillora::checker
