#pragma once
// quilcheck: checks every menu of a program folder the way the menu program will read it.

#include <QStringList>

namespace quillora::checker {

// The whole program once the application object exists: options, checks, the report on standard output.
// Returns the exit status: 0 no errors, 1 errors (warnings too with --strict) or a failed write,
// 2 bad usage or a folder that cannot be read.
int runQuilcheck(const QStringList& arguments);

} // namespace quillora::checker
