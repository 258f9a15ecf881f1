#pragma once
// The options every program shares and how they are answered: -h, --help, -? and -v, -V, --version in all
// five, the one unknown-option hint, and for the command-line tools --json, --quiet, --drives and --code-page,
// with a usage error that is also one JSON document under --json. QtCore only.

#include "menudef/Result.h"
#include "platform/ReportOutput.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace quillora::platform {

// "PROG: WHY\n" and, with the hint, "Try 'PROG --help' for more information.\n".
QString usageText(const QString& program, const QString& why, bool hint = true);

// "PROG 1.2.3\n"
QString versionText(const QString& program);

// Why a command line cannot be run, and whether the hint to --help goes with it.
struct UsageError {
    QString why;
    bool hint = true;

    bool operator==(const UsageError&) const = default;
};

// A command line read, or why it cannot be run.
template <class T> using ParseResult = menudef::Result<T, UsageError>;

// What a command line asks for before anything is run.
enum class Asked { Run, Help, Version };

// The shared options as given: nothing is looked up or checked against the machine here.
struct SharedOptions {
    bool json = false;
    bool quiet = false;
    std::optional<QString> driveTable; // --drives
    std::optional<QString> codePage;   // --code-page

    bool operator==(const SharedOptions&) const = default;
};

// A program's command line: its own options between the shared ones, in the order its help lists them.
// Qt's own help option is not used: it adds --help-all, whose Qt options mean nothing here.
class ProgramOptions {
public:
    ProgramOptions(const QString& description, const QString& helpText, const QString& versionText);

    QCommandLineParser& parser() { return parser_; }
    const QCommandLineParser& parser() const { return parser_; }

    // The shared options a tool takes, each with the tool's own description.
    void addJson(const QString& description);
    void addQuiet(const QString& description);
    void addDrives(const QString& description);
    void addCodePage(const QString& description);

    // Reads the arguments (the program's name first); Qt's complaint, with the hint, when they cannot be read.
    ParseResult<void> parse(const QStringList& arguments);
    Asked asked() const;
    // What help or version answers: the help with the text that follows it (the exit status), or
    // "PROGRAM 1.2.3\n"; empty for a run.
    QString answerText(const QString& program, const QString& afterHelp = {}) const;
    SharedOptions shared() const;

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    std::optional<QCommandLineOption> json_;
    std::optional<QCommandLineOption> quiet_;
    std::optional<QCommandLineOption> drives_;
    std::optional<QCommandLineOption> codePage_;
};

// With --json a script reads standard output only: whether the arguments name --json before any "--", so that a
// command line that cannot be read is answered as JSON too.
bool asksForJson(const QStringList& arguments);

// The status, or 1 in place of 0 when the report could not be written whole (said on err): a script must not
// take a cut-off report for the whole one.
int finished(ReportOutput& out, std::FILE* err, const QString& program, int status);

// A tool's refusal: "PROG: WHY" (its controls escaped) and the hint on err, and with json the document
// {"status": 2, "usageError": WHY} on out. Returns 2.
int refuseUsage(const QString& program, const UsageError& error, bool json, std::FILE* out, std::FILE* err);

// Help or version text on out, every write checked. Returns 0, or 1 when it could not be written whole.
int answer(const QString& program, const QString& text, std::FILE* out, std::FILE* err);

} // namespace quillora::platform
