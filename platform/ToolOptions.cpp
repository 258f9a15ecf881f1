/*
 * Builds the option set that programs share over one QCommandLineParser, and writes the answers
 * that come before a run. The constructor and the add functions register options and must come
 * before parse; asked, answerText and shared then query what parse left in the parser. Text and
 * JSON for the out stream pass through ReportOutput and then finished, so a failed write reaches
 * the exit status. Complaints go to err.
 */
#include "platform/ToolOptions.h"

#include "menudef/PlainText.h"
#include "platform/JsonWriter.h"
#include "platform/Program.h"

namespace quillora::platform {

namespace {

// One line on err; what comes from files and the command line cannot end it early or steer the terminal.
void printLine(std::FILE* err, const QString& text)
{
    // The newline is joined on after the escaping, so it stays a real line end.
    const std::string line = menudef::escapedControls(text.toStdString()) + "\n";
    std::fputs(line.c_str(), err);
}

QString hintLine(const QString& program)
{
    return QStringLiteral("Try '") + program + QStringLiteral(" --help' for more information.\n");
}

} // namespace

QString usageText(const QString& program, const QString& why, bool hint)
{
    QString text = program + QStringLiteral(": ") + why + QLatin1Char('\n');
    if (hint)
        text += hintLine(program);
    return text;
}

QString versionText(const QString& program)
{
    return program + QLatin1Char(' ') + programVersionText() + QLatin1Char('\n');
}

ProgramOptions::ProgramOptions(const QString& description, const QString& helpText, const QString& versionText)
    : help_(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")}, helpText),
      version_(QStringList{QStringLiteral("v"), QStringLiteral("V"), QStringLiteral("version")}, versionText)
{
    parser_.setApplicationDescription(description);
    parser_.addOption(help_);
    parser_.addOption(version_);
}

void ProgramOptions::addJson(const QString& description)
{
    json_.emplace(QStringLiteral("json"), description);
    parser_.addOption(*json_);
}

void ProgramOptions::addQuiet(const QString& description)
{
    quiet_.emplace(QStringLiteral("quiet"), description);
    parser_.addOption(*quiet_);
}

void ProgramOptions::addDrives(const QString& description)
{
    // The third argument names a value, which makes Qt require one: a bare --drives at the end of
    // the line makes parse fail.
    drives_.emplace(QStringLiteral("drives"), description, QStringLiteral("table"));
    parser_.addOption(*drives_);
}

void ProgramOptions::addCodePage(const QString& description)
{
    codePage_.emplace(QStringLiteral("code-page"), description, QStringLiteral("N"));
    parser_.addOption(*codePage_);
}

ParseResult<void> ProgramOptions::parse(const QStringList& arguments)
{
    // QCommandLineParser::parse only reports failure, where process would print and exit by
    // itself; the caller keeps control of the streams and the status.
    if (!parser_.parse(arguments))
        return menudef::failure(UsageError{parser_.errorText(), true});
    return {};
}

Asked ProgramOptions::asked() const
{
    // Help is tested first, so "-v -h" answers with the help.
    if (parser_.isSet(help_))
        return Asked::Help;
    return parser_.isSet(version_) ? Asked::Version : Asked::Run;
}

QString ProgramOptions::answerText(const QString& program, const QString& afterHelp) const
{
    switch (asked()) {
    case Asked::Help:
        return parser_.helpText() + afterHelp;
    case Asked::Version:
        return versionText(program);
    case Asked::Run:
        break;
    }
    return {};
}

SharedOptions ProgramOptions::shared() const
{
    SharedOptions options;
    // An option the tool did not add is an empty optional, tested before it is dereferenced; its
    // field then keeps the default.
    options.json = json_ && parser_.isSet(*json_);
    options.quiet = quiet_ && parser_.isSet(*quiet_);
    if (drives_ && parser_.isSet(*drives_))
        options.driveTable = parser_.value(*drives_);
    if (codePage_ && parser_.isSet(*codePage_))
        options.codePage = parser_.value(*codePage_);
    return options;
}

bool asksForJson(const QStringList& arguments)
{
    // Starts at 1 to pass over the program's name. This scan does not use the parser, so it works
    // on a line parse rejected; "-- --json" gives false, since there --json is an operand.
    for (qsizetype i = 1; i < arguments.size() && arguments.at(i) != QStringLiteral("--"); ++i)
        if (arguments.at(i) == QStringLiteral("--json"))
            return true;
    return false;
}

int finished(ReportOutput& out, std::FILE* err, const QString& program, int status)
{
    // An empty reason from finish means the report was written. On failure 0 becomes 1, while a
    // status such as 2 is kept, so the earlier error is not masked.
    if (const QString why = out.finish(); !why.isEmpty()) {
        printLine(err, program + QStringLiteral(": cannot write the report: ") + why);
        return status == 0 ? 1 : status;
    }
    return status;
}

int refuseUsage(const QString& program, const UsageError& error, bool json, std::FILE* out, std::FILE* err)
{
    printLine(err, program + QStringLiteral(": ") + error.why);
    if (error.hint)
        std::fputs(hintLine(program).toUtf8().constData(), err);
    // Without json, out is left untouched.
    if (!json)
        return 2;
    ReportOutput report(out);
    const QByteArray document = usageErrorDocument(error.why);
    report.write(std::string_view(document.constData(), static_cast<std::size_t>(document.size())));
    // The status passed is already nonzero, so a failed write adds a line on err and still returns
    // 2.
    return finished(report, err, program, 2);
}

int answer(const QString& program, const QString& text, std::FILE* out, std::FILE* err)
{
    ReportOutput report(out);
    report.write(text);
    return finished(report, err, program, 0);
}

} // namespace quillora::platform
