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
// A start with no display to show its windows on ends there too, after the command line and its folder are
// checked: "NAME: cannot open a display: ..." on standard error, status 2.
std::optional<int> answerWithoutDisplay(const CommandLine& commandLine, int& argc, char** argv);

// Says on standard error that the program (QCoreApplication's name) cannot open a display, and why; returns 2.
int cannotOpenADisplay(const QString& reason);

// Lives while the QApplication is made: a display that is named but cannot be opened ends the program as
// cannotOpenADisplay does, not with the toolkit's abort. What the toolkit says meanwhile is held and passed on
// once the display is open.
class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;
};

} // namespace quillora::platform
