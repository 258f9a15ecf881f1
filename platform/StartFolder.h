#pragma once
// Acting on a program's command line once the application object exists.

#include "platform/CommandLine.h"

#include <optional>

namespace quillora::platform {

// Prints --help, --version or a usage error and returns the exit status (a usage error is also shown in a
// plain box when standard error goes to no terminal); or settles the program folder,
// asking the author for it with the desktop's folder chooser where the request says so (starting in the
// home folder; Cancel returns 0, the program ends). nullopt: go on and start the windows.
std::optional<int> settleStart(const StartRequest& request, const QString& chooserCaption);

// The first step of a window program's main, before its QApplication exists: names the program after its
// command line and answers --help and --version (or a usage error beside them) on a terminal without a
// display. The exit status, or nothing when the program goes on to its windows.
std::optional<int> answerWithoutDisplay(const CommandLine& commandLine, int& argc, char** argv);

} // namespace quillora::platform
