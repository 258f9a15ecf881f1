#pragma once
// quilcheck's command line read into its options: no file is looked at and no setting read here, so every case
// is a row of a table.

#include "platform/ToolOptions.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace quillora::checker {

struct QuilcheckOptions {
    platform::SharedOptions shared; // --json, --quiet (errors only), --drives, --code-page
    bool list = false;              // also print what each button does
    bool strict = false;            // warnings fail the check too
    bool writeAutorun = false;
    bool force = false;                               // --write-autorun may replace a different Autorun.inf
    std::optional<QChar> cdDrive;                     // upper case
    std::optional<std::chrono::year_month_day> today; // none: the real date
    QStringList paths;                                // program folders or menu files; none: the default folder

    bool operator==(const QuilcheckOptions&) const = default;
};

struct QuilcheckCommandLine {
    platform::Asked asked = platform::Asked::Run;
    QString text; // the help or the version
    QuilcheckOptions options;
};

// arguments: the program's name first.
platform::ParseResult<QuilcheckCommandLine> parseQuilcheckOptions(const QStringList& arguments);

} // namespace quillora::checker
