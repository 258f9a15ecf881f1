#include "disc/DiscCommand.h"

#include "disc/DiscBuilder.h"
#include "disc/ProgressLine.h"
#include "disc/QuildiscOptions.h"
#include "disc/ReportText.h"
#include "menudef/PlainText.h"
#include "platform/CodePages.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/ReportOutput.h"
#include "platform/Terminal.h"
#include "platform/ToolOptions.h"

#include <csignal>

namespace quillora::disc {

namespace {

StopFlag stopRequested{false};

extern "C" void requestStop(int)
{
    stopRequested = true;
}

// Installs the stop handlers for the length of one build and puts the old ones back.
class StopSignals {
public:
    StopSignals()
    {
        stopRequested = false;
        oldInt_ = std::signal(SIGINT, requestStop);
        oldTerm_ = std::signal(SIGTERM, requestStop);
        // A closed terminal stops the build as Ctrl+C does: nothing half-written is left.
        oldHup_ = std::signal(SIGHUP, requestStop);
    }
    ~StopSignals()
    {
        std::signal(SIGINT, oldInt_);
        std::signal(SIGTERM, oldTerm_);
        std::signal(SIGHUP, oldHup_);
    }

private:
    // What std::signal returned at installation: the handlers that were in force before, needed to
    // restore them.
    void (*oldInt_)(int);
    void (*oldTerm_)(int);
    void (*oldHup_)(int);
};

const QString kProgram = QStringLiteral("quildisc");

// One line of the report; what comes from the CD folder cannot end it early or steer the terminal.
void printLine(std::FILE* to, const QString& text)
{
    // The line feed is added after the escaping, otherwise it would be escaped along with the
    // rest.
    const std::string line = menudef::escapedControls(text.toStdString()) + "\n";
    std::fputs(line.c_str(), to);
}

void printLine(platform::ReportOutput& to, const QString& text)
{
    to.write(menudef::escapedControls(text.toStdString()) + "\n");
}

// The settings the command line leaves to the machine: QUILLORA_CODEPAGE, QUILLORA_DRIVES and the code page.
std::optional<platform::UsageError> settle(const platform::SharedOptions& shared, DiscOptions& build)
{
    if (const auto setting = platform::checkCodePageSetting(); !setting)
        return platform::UsageError{setting.reason(), false};
    if (const auto setting = platform::checkDriveSetting(); !setting)
        return platform::UsageError{setting.reason(), false};
    const auto chosenPage = platform::toolCodePage(shared.codePage);
    if (!chosenPage)
        return platform::UsageError{QStringLiteral("--code-page: ") + chosenPage.reason()};
    build.codePage = chosenPage->page;
    build.codePageSource = chosenPage->source;
    return std::nullopt;
}

// The build, with its progress on a terminal and stopped by Ctrl+C, a closed terminal or SIGTERM.
DiscReport build(const DiscOptions& options, bool quiet, std::FILE* err)
{
    DiscBuilder builder(options);
    ProgressLine progress(err);
    if (!quiet && platform::standardErrorIsTerminal())
        builder.onProgress(
            [&](const QString& step, double percent, double speed) { progress.show(step, percent, speed); });
    StopSignals stopSignals;
    builder.setStopFlag(&stopRequested);
    DiscReport report = builder.run();
    progress.clear();
    return report;
}

} // namespace

int DiscCommand::run(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    // With --json a script reads standard output only: bad usage, too, comes as one JSON document there, as well
    // as its line on standard error.
    const bool jsonAsked = platform::asksForJson(arguments);
    auto parsed = parseQuildiscOptions(arguments);
    if (!parsed)
        return platform::refuseUsage(kProgram, parsed.reason(), jsonAsked, out, err);
    QuildiscCommandLine& line = *parsed;
    if (line.asked != platform::Asked::Run)
        return platform::answer(kProgram, line.text, out, err);
    if (const auto problem = settle(line.shared, line.build))
        return platform::refuseUsage(kProgram, *problem, jsonAsked, out, err);
    const DiscOptions& options = line.build;
    const DiscReport report = build(options, line.shared.quiet, err);

    // The report on standard output, every write of it checked; bad usage is told on standard error too.
    platform::ReportOutput text(out);
    if (line.shared.json) {
        const QByteArray document = reportJson(report, options.cdFolder, options.image);
        text.write(std::string_view(document.constData(), static_cast<std::size_t>(document.size())));
        if (report.status == DiscReport::Status::Usage)
            printLine(err, QStringLiteral("quildisc: %1").arg(report.usageError));
        return platform::finished(text, err, kProgram, static_cast<int>(report.status));
    }
    if (report.status == DiscReport::Status::Usage) {
        printLine(err, QStringLiteral("quildisc: %1").arg(report.usageError));
        return 2;
    }
    for (const QString& reportLine : reportLines(report, options.cdFolder, options.image, line.shared.quiet))
        printLine(text, reportLine);
    return platform::finished(text, err, kProgram, static_cast<int>(report.status));
}

} // namespace quillora::disc
