/*
 * Turns a program's arguments and settings into a StartRequest. read() parses the line, answers
 * help and version, checks the environment's settings, and then works out the program folder and
 * the file from the options and the positional argument. The first thing found wrong ends it with
 * a BadUsage request that carries the usage text. readRunning() feeds it the running process's own
 * arguments, environment and folder. useProgramFolder() hands a folder on through QUILLORA_FOLDER,
 * the same variable readRunning() reads.
 */
#include "platform/CommandLine.h"

#include "platform/CodePages.h"
#include "platform/HostFolders.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/ToolOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quillora::platform {

namespace {

QString absoluteHostPath(const QString& path)
{
    // cleanPath() works on the text alone, so the path need not exist: "../menus/" seen from
    // /home/a becomes /home/menus, without its trailing slash.
    return QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(path)));
}

// The same folder however it was spelt (a link, "..", a trailing slash).
bool sameFolder(const QString& a, const QString& b)
{
    // canonicalFilePath() is empty for a path that does not exist; then only the cleaned spellings
    // can be compared.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return absoluteHostPath(a) == absoluteHostPath(b);
}

} // namespace

bool isInstalledCopy(const QString& ownFolder)
{
    const QDir bin(ownFolder);
    // Both signs are needed: a folder called bin, as /usr/bin, with share/quillora beside it. A
    // bin folder without that neighbour is not an installed copy.
    return bin.dirName().compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0 &&
           QFileInfo(bin.filePath(QStringLiteral("../share/quillora"))).isDir();
}

CommandLine::CommandLine(ProgramKind kind) : kind_(kind) {}

QString CommandLine::programName() const
{
    return kind_ == ProgramKind::Editor ? QStringLiteral("Quiledit") : QStringLiteral("Quilstart");
}

bool CommandLine::asksForTextOnly(int argc, char** argv)
{
    // Looks at the raw arguments, so it needs no application object. After "--" the rest are
    // positional, so a file named "-h" is not taken for a question.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--")
            return false;
        if (a == "-h" || a == "--help" || a == "-?" || a == "-v" || a == "-V" || a == "--version")
            return true;
    }
    return false;
}

StartRequest CommandLine::read(const QStringList& arguments, const QString& folderSetting,
                               const QString& ownFolder) const
{
    const bool editor = kind_ == ProgramKind::Editor;
    ProgramOptions line(
        editor ? QStringLiteral("Quillora Menu Editor: opens a menu definition file of the program folder, shows the "
                                "menu in a preview and lets you change it.")
               : QStringLiteral("Quillora Setup Wizard: creates a new menu definition file in the program folder, "
                                "step by step."),
        QStringLiteral("Displays this help."), QStringLiteral("Displays version information."));
    QCommandLineParser& parser = line.parser();
    const QCommandLineOption folderOption(
        QStringList{QStringLiteral("folder")},
        QStringLiteral("The program folder: menus and title bitmaps are read and written there (wins over "
                       "QUILLORA_FOLDER)."),
        QStringLiteral("DIR"));
    parser.addOption(folderOption);
    if (editor)
        parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QStringLiteral("The menu definition file to open (default Quillora.ini). A path with a folder makes "
                           "that folder the program folder, unless --folder or QUILLORA_FOLDER names one; then "
                           "the file must lie in it."),
            QStringLiteral("[FILE]"));
    else
        parser.addPositionalArgument(
            QStringLiteral("FOLDER"),
            QStringLiteral("The program folder, when --folder and QUILLORA_FOLDER name none (a file stands for "
                           "its folder)."),
            QStringLiteral("[FOLDER]"));

    StartRequest request;
    // Returns a copy of the request as filled in so far, which may already hold a programFolder,
    // so a caller must look at outcome first.
    const auto bad = [&](const QString& why) {
        request.outcome = StartRequest::Outcome::BadUsage;
        request.text = usageText(programName(), why);
        return request;
    };
    if (const auto parsed = line.parse(arguments); !parsed)
        return bad(parsed.reason().why);
    // Answered before the settings are checked, so help can still be had when one of them is bad.
    if (line.asked() != Asked::Run) {
        request.outcome = StartRequest::Outcome::Answered;
        request.text = line.answerText(programName());
        return request;
    }

    if (const auto setting = checkCodePageSetting(); !setting)
        return bad(setting.reason());
    if (const auto setting = checkDriveSetting(); !setting)
        return bad(setting.reason());

    // The folder a positional argument must agree with: the setting, or --folder when that is
    // given. Only --folder is copied to request.programFolder at this point; a folder from the
    // setting leaves that field empty.
    QString given = folderSetting;
    if (parser.isSet(folderOption)) {
        given = absoluteHostPath(parser.value(folderOption));
        if (!QFileInfo(given).isDir())
            return bad(QStringLiteral("no such folder: ") + parser.value(folderOption));
        request.programFolder = given;
    }

    const QStringList positional = parser.positionalArguments();
    // An unquoted name with a blank arrives as two arguments, "MY" and "MENU.INI", and is put
    // together again as "MY MENU.INI". No arguments give an empty text.
    if (editor && !detail::fileArgumentsAreHostPaths()) {
        // The command line as one text, as the editor has always read it: only its file name counts.
        request.fileArgument = positional.join(QLatin1Char(' '));
    } else if (positional.size() > 1) {
        return bad(editor ? QStringLiteral("one menu file at most") : QStringLiteral("one folder at most"));
    } else if (positional.size() == 1) {
        const QString& argument = positional.first();
        if (editor && !argument.contains(QLatin1Char('/'))) {
            // A bare name, or a Windows path such as C:\MENUS\quil2.ini: its file name, in the program folder.
            request.fileArgument = argument;
        } else {
            const QString path = absoluteHostPath(argument);
            const QFileInfo info(path);
            QString folder;
            if (editor) {
                // The slash is looked for in the argument as typed, because cleaning has removed
                // it from path. So "menus/" is refused as a folder even when nothing of that name
                // exists.
                if (info.isDir() || argument.endsWith(QLatin1Char('/')))
                    return bad(argument + QStringLiteral(" is a folder, not a menu file"));
                folder = info.absolutePath();
                request.fileArgument = info.fileName();
            } else {
                // A path that does not exist is no file either, so it is kept whole and refused by
                // the folder check below.
                folder = info.isFile() ? info.absolutePath() : path;
            }
            if (!QFileInfo(folder).isDir())
                return bad(QStringLiteral("no such folder: ") + QDir::toNativeSeparators(folder));
            // With --folder /a, the file /b/x.ini is refused; with no folder named, /b becomes the
            // program folder.
            if (!given.isEmpty()) {
                // The folder named first stays the program folder: a file elsewhere would open a namesake there.
                if (!sameFolder(folder, given))
                    return bad(argument +
                               (editor ? QStringLiteral(" is not in the program folder ")
                                       : QStringLiteral(" is not the program folder ")) +
                               QDir::toNativeSeparators(absoluteHostPath(given)));
            } else {
                request.programFolder = folder;
            }
        }
    }
    // Reached with both empty when nothing named a folder, which includes a bare file name. The
    // user is then asked to choose if the program is installed or its own folder cannot be used;
    // otherwise chooseFolder keeps its default.
    if (request.programFolder.isEmpty() && given.isEmpty())
        request.chooseFolder = isInstalledCopy(ownFolder) || !detail::ownFolderIsUsable(ownFolder);
    return request;
}

StartRequest CommandLine::readRunning() const
{
    return read(QCoreApplication::arguments(), qEnvironmentVariable("QUILLORA_FOLDER"),
                QCoreApplication::applicationDirPath());
}

void useProgramFolder(const QString& hostFolder)
{
    // Stored in the local 8-bit encoding, which is how qEnvironmentVariable() decodes it. It has
    // to be set before reloadEnvironment(), or the reload would come too early for the new value.
    qputenv("QUILLORA_FOLDER", QDir::toNativeSeparators(hostFolder).toLocal8Bit());
    reloadEnvironment();
}

} // namespace quillora::platform
