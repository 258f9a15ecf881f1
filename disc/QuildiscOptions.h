#pragma once
// quildisc's command line read into its options: no file is looked at and no setting read here, so every case
// is a row of a table.

#include "disc/DiscBuilder.h"
#include "platform/ToolOptions.h"

#include <optional>

namespace quillora::disc {

struct QuildiscCommandLine {
    platform::Asked asked = platform::Asked::Run;
    QString text;                   // the help or the version
    platform::SharedOptions shared; // --json, --quiet, --code-page
    DiscOptions build;              // its code page still to be chosen
};

// arguments: the program's name first.
platform::ParseResult<QuildiscCommandLine> parseQuildiscOptions(const QStringList& arguments);

} // namespace quillora::disc
