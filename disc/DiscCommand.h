#pragma once
// quildisc's command line: the options, the text and JSON reports, the exit status.

#include <QStringList>
#include <cstdio>

namespace quillora::disc {

class DiscCommand {
public:
    // arguments: the whole command line, the program's name first. Writes the report to out and problems
    // with the command to err; returns the exit status (0 done and verified, 1 checks or verification
    // failed, 2 bad usage or xorriso missing).
    static int run(const QStringList& arguments, std::FILE* out, std::FILE* err);
};

} // namespace quillora::disc
