/*
 * Turns the argument list into one of three outcomes: options to play with, a help or version
 * text, or a refusal with its reason. The options are registered before line.parse runs, because a
 * parser accepts just what it has been told of. After that come help and version, the menu file,
 * the date and the folder, in that order, and the first problem ends the work. A menu file may
 * bring a folder of its own, which --folder must then agree with.
 */
#include "player/CommandLine.h"

#include "platform/ToolOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace quillora::player {

namespace {

// Canonical paths resolve links and "..", so two spellings of one folder compare equal. Qt returns
// an empty canonical path for something that does not exist; then the cleaned texts are compared,
// where "/a/b/../c" equals "/a/c" but links stay unresolved.
bool sameFolder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments, const QDate& today)
{
    platform::ProgramOptions line(
        QStringLiteral("Plays a Quillora menu folder as its users will meet it: the title bitmap and its animation, "
                       "the buttons with their access keys, sub-menus, the expiry message. A click says what the "
                       "button would start or open; programs are never run."),
        QStringLiteral("Shows this help."), QStringLiteral("Shows the version."));
    QCommandLineParser& parser = line.parser();
    const QCommandLineOption folderOption(
        QStringLiteral("folder"),
        QStringLiteral("The program folder to play (default: QUILLORA_FOLDER, else the folder of FILE.ini, else the "
                       "program's own folder)."),
        QStringLiteral("DIR"));
    const QCommandLineOption todayOption(QStringLiteral("today"),
                                         QStringLiteral("The date the expiry date is compared with (default: today)."),
                                         QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption openOption(
        QStringLiteral("open"),
        QStringLiteral("Opens documents, folders and web pages for real with the desktop (programs are only named)."));
    parser.addOption(folderOption);
    parser.addOption(todayOption);
    parser.addOption(openOption);
    parser.addPositionalArgument(QStringLiteral("FILE.ini"), QStringLiteral("The main menu (default: Quillora.ini)."),
                                 QStringLiteral("[FILE.ini]"));

    ParsedCommandLine out;
    if (const auto parsed = line.parse(arguments); !parsed) {
        out.outcome = ParsedCommandLine::Outcome::BadUsage;
        out.output = parsed.reason().why;
        return out;
    }
    // Answered before the files are counted, so --help with two menu files still gives the help.
    if (line.asked() != platform::Asked::Run) {
        out.outcome = ParsedCommandLine::Outcome::Done;
        out.output = line.answerText(QStringLiteral("Quilplay"));
        return out;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        out.outcome = ParsedCommandLine::Outcome::BadUsage;
        out.output = QStringLiteral("Only one menu file can be played at a time.");
        return out;
    }

    PlayOptions& options = out.options;
    options.openForReal = parser.isSet(openOption);
    options.today = today;
    if (parser.isSet(todayOption)) {
        // fromString gives an invalid date for a wrong shape and for an impossible day alike:
        // 2030-02-30 is refused.
        options.today = QDate::fromString(parser.value(todayOption), QStringLiteral("yyyy-MM-dd"));
        if (!options.today.isValid()) {
            out.outcome = ParsedCommandLine::Outcome::BadUsage;
            out.output =
                QStringLiteral("--today takes a date as YYYY-MM-DD, not \"%1\".").arg(parser.value(todayOption));
            return out;
        }
    }
    options.fileName = QStringLiteral("Quillora.ini");
    QString filesFolder;
    if (!files.isEmpty()) {
        // The file names the menu; a folder in front of it names the program folder unless --folder does.
        const QFileInfo file(files.first());
        options.fileName = file.fileName();
        // "menus/Quil2.ini" sets the folder, a bare "Quil2.ini" does not: absolutePath would turn
        // the bare name into the working folder and hide the default. On Windows backslashes
        // become slashes first, so one test covers both.
        if (QDir::fromNativeSeparators(files.first()).contains(QLatin1Char('/')))
            filesFolder = options.folder = file.absolutePath();
    }
    if (parser.isSet(folderOption)) {
        options.folder = QFileInfo(parser.value(folderOption)).absoluteFilePath();
        // A file elsewhere would play the namesake in --folder: refused, as the editor refuses it.
        if (!filesFolder.isEmpty() && !sameFolder(filesFolder, options.folder)) {
            out.outcome = ParsedCommandLine::Outcome::BadUsage;
            out.output = files.first() + QStringLiteral(" is not in the program folder ") +
                         QDir::toNativeSeparators(options.folder);
            return out;
        }
    }
    // A path that ends in a slash, such as "menus/", has an empty file name.
    if (options.fileName.isEmpty()) {
        out.outcome = ParsedCommandLine::Outcome::BadUsage;
        out.output = QStringLiteral("FILE.ini names no file.");
    }
    return out;
}

} // namespace quillora::player
