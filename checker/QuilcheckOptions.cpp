/*
 * Turns the program's arguments into a QuilcheckCommandLine. The options are declared on a
 * platform::ProgramOptions, the arguments are parsed once, and the result says whether to run or
 * to print help or version text. Only for a run are the values read into QuilcheckOptions, where
 * readToday and readCdDrive check the two that need converting. A bad argument comes back as the
 * failure side of the ParseResult, so nothing is printed here.
 */
#include "checker/QuilcheckOptions.h"

#include <QDate>

namespace quillora::checker {

namespace {

// Handed to answerText as the help's closing part. The statuses are those runQuilcheck returns, so
// the two change together.
const QString kExitStatus = QStringLiteral(
    "\nExit status:\n"
    "  0  no errors (and with --strict no warnings)\n"
    "  1  errors, warnings with --strict, an Autorun.inf that could not be written, or a report that could not be "
    "written whole\n"
    "  2  bad usage, a path that names no file or folder, or a folder that cannot be read\n");

// Holds the option objects so that declare and parseQuilcheckOptions name the same ones. A new
// option needs a member here, a line in declare and a read in parseQuilcheckOptions: asked about
// an option never added to it, QCommandLineParser only warns and answers "not set".
struct Options {
    QCommandLineOption list{QStringLiteral("list"),
                            QStringLiteral("Also print what each button does, resolved on this machine.")};
    QCommandLineOption strict{QStringLiteral("strict"), QStringLiteral("Let warnings fail the check too.")};
    // The third argument, the value's name, is what makes an option take a value; those without
    // one are plain switches.
    QCommandLineOption cdDrive{QStringLiteral("cd-drive"),
                               QStringLiteral("The CD's drive letter (default: the program folder's drive)."),
                               QStringLiteral("letter")};
    QCommandLineOption today{QStringLiteral("today"),
                             QStringLiteral("The date expiry dates are held to (default: today)."),
                             QStringLiteral("YYYY-MM-DD")};
    QCommandLineOption writeAutorun{
        QStringLiteral("write-autorun"),
        QStringLiteral("Write Autorun.inf at the CD's root for the program folder, then check.")};
    QCommandLineOption force{QStringLiteral("force"),
                             QStringLiteral("Let --write-autorun replace a different Autorun.inf.")};
};

// The options in the order the help lists them.
void declare(platform::ProgramOptions& line, const Options& own)
{
    // This is the parser inside line, so both ways of adding fill one list. The options added
    // through line come back together from line.shared(), the others are asked for one by one.
    QCommandLineParser& parser = line.parser();
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 QStringLiteral("Program folders to check, or menu files (each with what it reaches)."),
                                 QStringLiteral("[FOLDER | FILE.ini]..."));
    line.addJson(QStringLiteral("Write one JSON document for scripts."));
    parser.addOption(own.list);
    parser.addOption(own.strict);
    line.addQuiet(QStringLiteral("Shows errors only: no warnings, notes or code page lines (the summary line stays; "
                                 "--json is left whole)."));
    line.addDrives(QStringLiteral("Drive table, overriding QUILLORA_DRIVES (\"D=/srv/cd;E=/media\")."));
    parser.addOption(own.cdDrive);
    line.addCodePage(QStringLiteral("The code page of the menus in a folder without a Quillora.cpg record (default: "
                                    "QUILLORA_CODEPAGE, else the system's): 874, 1250 to 1258, 932, 936, 949, 950 or "
                                    "65001."));
    parser.addOption(own.today);
    parser.addOption(own.writeAutorun);
    parser.addOption(own.force);
}

platform::ParseResult<void> readToday(const QString& text, QuilcheckOptions& options)
{
    // A date that has the right shape but is not in the calendar, such as 2024-02-30, is invalid
    // too and is refused like any other text.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return menudef::failure(
            platform::UsageError{QStringLiteral("--today takes a date as YYYY-MM-DD, not \"%1\"").arg(text), false});
    // QDate counts in int while chrono's month and day take unsigned, hence the casts; the check
    // above has ruled out zero and negative values.
    options.today = std::chrono::year(date.year()) / std::chrono::month(static_cast<unsigned>(date.month())) /
                    std::chrono::day(static_cast<unsigned>(date.day()));
    return {};
}

// Takes the letter with or without its colon, in either case: " d: " is trimmed to "d:", loses the
// colon and is stored as "D". "D:\" keeps three characters and is refused. On failure options
// stays as it was.
platform::ParseResult<void> readCdDrive(const QString& text, QuilcheckOptions& options)
{
    QString letter = text.trimmed();
    if (letter.endsWith(QLatin1Char(':')))
        letter.chop(1);
    // The size is tested first because at(0) needs a character. isLetter also accepts letters such
    // as "é", and the limit at 'z' leaves just A to Z and a to z.
    if (letter.size() != 1 || !letter.at(0).isLetter() || letter.at(0).unicode() > 'z')
        return menudef::failure(
            platform::UsageError{QStringLiteral("--cd-drive takes a drive letter, not \"%1\"").arg(text), false});
    options.cdDrive = letter.at(0).toUpper();
    return {};
}

} // namespace

platform::ParseResult<QuilcheckCommandLine> parseQuilcheckOptions(const QStringList& arguments)
{
    platform::ProgramOptions line(
        QStringLiteral("Checks every menu of a Quillora program folder the way the menu program will read it, and "
                       "says what will go wrong on the disc.\n"
                       "With no argument the program folder is QUILLORA_FOLDER, else the current folder."),
        QStringLiteral("Displays this help."), QStringLiteral("Displays version information."));
    const Options own;
    declare(line, own);

    // An unknown option or a missing value ends here, before any answer is looked up.
    if (const auto parsed = line.parse(arguments); !parsed)
        return menudef::failure(parsed.reason());
    QuilcheckCommandLine out;
    out.asked = line.asked();
    // Filled before the test below, so that help and version leave with their text and with
    // default options. As the values are read later, a malformed --today beside --help does not
    // hide the help.
    out.text = line.answerText(QStringLiteral("quilcheck"), kExitStatus);
    if (out.asked != platform::Asked::Run)
        return out;

    const QCommandLineParser& parser = line.parser();
    QuilcheckOptions& options = out.options;
    options.shared = line.shared();
    options.list = parser.isSet(own.list);
    options.strict = parser.isSet(own.strict);
    options.writeAutorun = parser.isSet(own.writeAutorun);
    options.force = parser.isSet(own.force);
    options.paths = parser.positionalArguments();
    // Without the option the field stays empty, which stands for the real date. The test is needed
    // because value() would give an empty string, and readToday refuses that.
    if (parser.isSet(own.today))
        if (const auto read = readToday(parser.value(own.today), options); !read)
            return menudef::failure(read.reason());
    if (parser.isSet(own.cdDrive))
        if (const auto read = readCdDrive(parser.value(own.cdDrive), options); !read)
            return menudef::failure(read.reason());
    return out;
}

} // namespace quillora::checker
