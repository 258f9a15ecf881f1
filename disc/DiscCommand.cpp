#include "disc/DiscCommand.h"

#include "disc/DiscBuilder.h"
#include "disc/ProgressLine.h"
#include "disc/ReportText.h"
#include "menudef/PlainText.h"
#include "platform/CodePages.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/ReportOutput.h"
#include "platform/Terminal.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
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
    void (*oldInt_)(int);
    void (*oldTerm_)(int);
    void (*oldHup_)(int);
};

void print(std::FILE* to, const QString& text)
{
    std::fputs(text.toUtf8().constData(), to);
}

// One line of the report; what comes from the CD folder cannot end it early or steer the terminal.
void printLine(std::FILE* to, const QString& text)
{
    const std::string line = menudef::escapedControls(text.toStdString()) + "\n";
    std::fputs(line.c_str(), to);
}

void print(platform::ReportOutput& to, const QString& text)
{
    to.write(text);
}

void printLine(platform::ReportOutput& to, const QString& text)
{
    to.write(menudef::escapedControls(text.toStdString()) + "\n");
}

// The status, or a failure when the report could not be written whole: a script must not take a cut-off report
// for the whole one.
int finished(platform::ReportOutput& out, std::FILE* err, int status)
{
    if (const QString why = out.finish(); !why.isEmpty()) {
        printLine(err, QStringLiteral("quildisc: cannot write the report: %1").arg(why));
        return status == 0 ? 1 : status;
    }
    return status;
}

} // namespace

int DiscCommand::run(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds a checked, verified ISO 9660 image (with Joliet and Rock Ridge) of a CD folder whose "
                       "menu program sits in a subfolder.\nThe menus are checked first; the image is written by "
                       "xorriso through a temporary file, read back and compared with the folder, and only then "
                       "given its name.\nNot available on Windows: it needs xorriso (Debian package xorriso), "
                       "which Windows does not have."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("V"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    const QCommandLineOption menuFolder(
        QStringLiteral("menu-folder"),
        QStringLiteral("The program folder (the subfolder holding Quillora.ini), from CD-FOLDER or absolute; "
                       "by default the one subfolder that holds Quillora.ini."),
        QStringLiteral("FOLDER"));
    const QCommandLineOption label(QStringLiteral("label"),
                                   QStringLiteral("The volume label: 1 to 16 of A-Z, 0-9 and _ (by default made from "
                                                  "the main menu's window caption)."),
                                   QStringLiteral("LABEL"));
    const QCommandLineOption autorun(QStringLiteral("autorun"),
                                     QStringLiteral("Writes an Autorun.inf into the image when CD-FOLDER has none "
                                                    "(the folder itself stays untouched)."));
    const QCommandLineOption menuProgram(
        QStringLiteral("menu-program"),
        QStringLiteral("The menu program put into the program folder when it has no Quillora.exe (by default "
                       "the kit's own Quillora.exe; an author's own is never replaced)."),
        QStringLiteral("FILE"));
    const QCommandLineOption checksums(QStringLiteral("checksums"),
                                       QStringLiteral("Adds SHA256SUMS at the disc's root (sha256sum -c checks the "
                                                      "disc with it)."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Builds the image even when the checks found errors (the exit "
                                                  "status stays 1)."));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Shows errors only: no warnings, notes, "
                                                                           "progress or summary."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Writes one JSON document: the findings, the image's size and the "
                                                 "verification result."));
    const QCommandLineOption keep(QStringLiteral("keep"),
                                  QStringLiteral("Keeps a file that is left off the image by default (the editor's "
                                                 "INIProg.ini), by its name; may be given more than once."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption exclude(
        QStringLiteral("exclude"),
        QStringLiteral("Leaves every file and folder whose name matches PATTERN off the image (* and ? as wildcards, "
                       "letter case ignored; with a / in it, PATTERN is matched against the path from CD-FOLDER); "
                       "a folder goes with all it holds. May be given more than once."),
        QStringLiteral("PATTERN"));
    const QCommandLineOption codePage(
        QStringLiteral("code-page"),
        QStringLiteral("The code page of the menus when the program folder has no Quillora.cpg record (default: "
                       "QUILLORA_CODEPAGE, else the system's): 874, 1250 to 1258, 932, 936, 949, 950 or 65001."),
        QStringLiteral("N"));
    parser.addOptions({help, version, menuFolder, label, autorun, menuProgram, checksums, force, quiet, json, keep,
                       codePage, exclude});
    parser.addPositionalArgument(QStringLiteral("CD-FOLDER"),
                                 QStringLiteral("The folder that becomes the disc's root."));
    parser.addPositionalArgument(QStringLiteral("IMAGE.iso"), QStringLiteral("The image to write."));

    // With --json a script reads standard output only: bad usage, too, comes as one JSON document there, as well
    // as its line on standard error.
    const bool jsonAsked = [&] {
        for (qsizetype i = 1; i < arguments.size() && arguments.at(i) != QStringLiteral("--"); ++i)
            if (arguments.at(i) == QStringLiteral("--json"))
                return true;
        return false;
    }();
    const auto usageError = [&](const QString& why, bool hint = true) {
        printLine(err, QStringLiteral("quildisc: %1").arg(why));
        if (hint)
            print(err, QStringLiteral("Try 'quildisc --help' for more information.\n"));
        if (!jsonAsked)
            return 2;
        platform::ReportOutput report(out);
        const QJsonObject document{{QStringLiteral("status"), 2}, {QStringLiteral("usageError"), why}};
        print(report, QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented)));
        return finished(report, err, 2);
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        platform::ReportOutput report(out);
        print(report, parser.helpText());
        print(report, QStringLiteral("\nExit status:\n"
                                     "  0  the image is written and verified, and the checks found no errors\n"
                                     "  1  the checks found errors, writing or verifying the image failed, the build "
                                     "was interrupted, or the report could not be written whole\n"
                                     "  2  bad usage, or xorriso is not installed\n"));
        return finished(report, err, 0);
    }
    if (parser.isSet(version)) {
        const auto v = platform::programVersion();
        platform::ReportOutput report(out);
        print(report, QStringLiteral("quildisc %1.%2.%3\n").arg(v.major).arg(v.minor).arg(v.revision));
        return finished(report, err, 0);
    }
    if (const QString problem = platform::codePageSettingProblem(); !problem.isEmpty()) {
        return usageError(problem, false);
    }
    if (const QString problem = platform::driveSettingProblem(); !problem.isEmpty()) {
        return usageError(problem, false);
    }
    QString codePageProblem;
    const auto chosenPage = platform::toolCodePage(
        parser.isSet(codePage) ? std::optional(parser.value(codePage)) : std::nullopt, &codePageProblem);
    if (!chosenPage)
        return usageError(QStringLiteral("--code-page: ") + codePageProblem);
    const menudef::CodePage* fallbackPage = chosenPage->page;
    const menudef::CodePageSource fallbackSource = chosenPage->source;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2) {
        return usageError(QStringLiteral("give the CD folder and the image: quildisc [options] CD-FOLDER "
                                         "IMAGE.iso"));
    }

    // "-" reads as standard output to a terminal user, but the image is built beside its name and read back.
    if (positional.at(1) == QStringLiteral("-")) {
        return usageError(QStringLiteral("the image cannot go to standard output (\"-\"): it is written to a file and "
                                         "read back to be verified; name a file such as menu.iso, or ./- for a file "
                                         "named -"));
    }

    if (parser.isSet(label) && parser.value(label).isEmpty()) {
        return usageError(QStringLiteral("--label needs a volume label of 1 to 16 of A-Z, 0-9 and _; leave the "
                                         "option out to make one from the main menu's window caption"));
    }

    if (parser.values(exclude).contains(QString())) {
        return usageError(QStringLiteral("--exclude needs a pattern, such as Thumbs.db or '*.bak'"));
    }

    DiscOptions options;
    options.cdFolder = positional.at(0);
    options.image = positional.at(1);
    options.menuFolder = parser.value(menuFolder);
    options.label = parser.value(label);
    options.autorun = parser.isSet(autorun);
    options.menuProgram = parser.value(menuProgram);
    options.checksums = parser.isSet(checksums);
    options.force = parser.isSet(force);
    options.keep = parser.values(keep);
    options.exclude = parser.values(exclude);
    options.codePage = fallbackPage;
    options.codePageSource = fallbackSource;
    const bool asJson = parser.isSet(json);
    const bool isQuiet = parser.isSet(quiet);

    DiscBuilder builder(options);
    ProgressLine progress(err);
    if (!isQuiet && platform::standardErrorIsTerminal())
        builder.onProgress(
            [&](const QString& step, double percent, double speed) { progress.show(step, percent, speed); });
    StopSignals stopSignals;
    builder.setStopFlag(&stopRequested);
    const DiscReport report = builder.run();
    progress.clear();

    // The report on standard output, every write of it checked; bad usage is told on standard error too.
    platform::ReportOutput text(out);
    if (asJson) {
        const QByteArray document = reportJson(report, options.cdFolder, options.image);
        text.write(std::string_view(document.constData(), static_cast<std::size_t>(document.size())));
        if (report.status == DiscReport::Status::Usage)
            printLine(err, QStringLiteral("quildisc: %1").arg(report.usageError));
        return finished(text, err, static_cast<int>(report.status));
    }
    if (report.status == DiscReport::Status::Usage) {
        printLine(err, QStringLiteral("quildisc: %1").arg(report.usageError));
        return 2;
    }
    for (const QString& line : reportLines(report, options.cdFolder, options.image, isQuiet))
        printLine(text, line);
    return finished(text, err, static_cast<int>(report.status));
}

} // namespace quillora::disc
