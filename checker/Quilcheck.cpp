#include "checker/Quilcheck.h"

#include "checker/FolderCheck.h"
#include "checker/JsonReport.h"
#include "menudef/Autorun.h"
#include "menudef/Checker.h"
#include "menudef/CodePageFindings.h"
#include "menudef/CodePageText.h"
#include "menudef/Menu.h"
#include "menudef/MenuFile.h"
#include "menudef/PlainText.h"
#include "menudef/Today.h"
#include "platform/CodePages.h"
#include "platform/CommandLine.h"
#include "platform/Files.h"
#include "platform/MenuFileLookup.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/ReportOutput.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <unordered_set>

namespace quillora::checker {

namespace {

constexpr int kFine = 0;
constexpr int kFindings = 1;
constexpr int kBadUsage = 2;

// One line of output; what comes from files and folders cannot end it early or steer the terminal.
void print(std::FILE* stream, const std::string& text)
{
    const std::string line = menudef::escapedControls(text);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
}

void print(platform::ReportOutput& report, const std::string& text)
{
    report.write(menudef::escapedControls(text) + '\n');
}

void complain(const QString& text)
{
    print(stderr, "quilcheck: " + text.toStdString());
}

// The status, or a failure when the report could not be written whole: a script must not take a cut-off
// report for the whole one.
int finished(platform::ReportOutput& out, int status)
{
    if (const QString why = out.finish(); !why.isEmpty()) {
        complain(QStringLiteral("cannot write the report: ") + why);
        return status == kFine ? kFindings : status;
    }
    return status;
}

bool isWindowsPath(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    return form.match(text).hasMatch();
}

// "D=/srv/cd;E=/media/usb": every entry a letter, "=" and a folder.
// One program folder to check, with the menus named on the command line (none: the whole folder).
struct Job {
    QString folder; // Windows path as spelled on disk
    std::vector<std::string> menus;
    bool wholeFolder = false;
};

QString windowsPathOf(const QString& argument)
{
    if (isWindowsPath(argument))
        return argument;
    // Cleaned first, so every spelling of one folder ("cd/./Quillora/", "cd/x/../Quillora") is that folder.
    return platform::toWindowsPath(QDir::cleanPath(QFileInfo(argument).absoluteFilePath()));
}

bool folderReadable(const QString& windowsFolder)
{
    const QFileInfo info(platform::toHostPath(windowsFolder));
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// A drive the author gave a folder (--drives or QUILLORA_DRIVES), not one the machine has of itself.
[[maybe_unused]] bool mappedOnPurpose(QChar drive) // the drive table exists off Windows only
{
    for (const QString& entry : qEnvironmentVariable("QUILLORA_DRIVES").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = entry.trimmed();
        if (trimmed.size() > 2 && trimmed.at(1) == QLatin1Char('=') && trimmed.at(0).toUpper() == drive.toUpper())
            return true;
    }
    return false;
}

// The host path of an Autorun.inf at the CD's root (any letter case) that is a symbolic link, or empty.
QString linkedAutorun(const QString& hostRoot)
{
    const QString wanted = QString::fromUtf8(menudef::kAutorunFileName.data());
    for (const QFileInfo& entry :
         QDir(hostRoot).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        if (entry.isSymLink() && entry.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
            return entry.filePath();
    return {};
}

// Writes Autorun.inf at the CD's root for the program folder; false (with the reason said) when it cannot.
bool writeAutorun(const QString& programFolder, QChar cdDrive, bool force, const menudef::CodePage& page)
{
    if (programFolder.at(0).toUpper() != cdDrive) {
        complain(QStringLiteral("cannot write Autorun.inf: the program folder %1 is not on the CD's drive %2:")
                     .arg(programFolder, cdDrive));
        return false;
    }
    // Explorer shows label= as the disc's name: the main menu's caption, not only the short volume label.
    std::string caption;
    if (const auto menu = platform::readFile(platform::joinPath(programFolder, QStringLiteral("Quillora.ini"))))
        caption = menudef::Menu::fromLines(std::string_view(menu->constData(), static_cast<std::size_t>(menu->size())),
                                           {}, std::numeric_limits<std::size_t>::max(), page)
                      .settings.caption;
    // The drive's icon: the folder's own when it has one, else the menu program's; none for a file not there.
    std::string icon;
    QString found;
    for (const std::string_view name : {menudef::kAutorunIconName, menudef::kMenuProgramName}) {
        const QString file = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        if (!platform::findHostFile(platform::joinPath(programFolder, file), &found).isEmpty()) {
            icon = platform::fileNamePart(found).toStdString();
            break;
        }
    }
    const auto bytes = menudef::autorunText(menudef::pathFromRoot(programFolder.toStdString()), caption,
                                            menudef::kMenuProgramName, page, icon);
    if (!bytes) {
        complain(QStringLiteral("cannot write Autorun.inf for %1: the program folder must be a subfolder of the "
                                "CD, with a name %2 can hold")
                     .arg(programFolder, QString::fromUtf8(menudef::shortName(page).data(),
                                                           static_cast<qsizetype>(menudef::shortName(page).size()))));
        return false;
    }
    const QString root = QString(cdDrive) + QStringLiteral(":\\");
#ifndef Q_OS_WIN
    // Without a drive table C: is the file system's root: that is no CD folder, whatever the menus say.
    const QString hostRoot = QDir::cleanPath(platform::toHostPath(root));
    if (hostRoot == QDir::rootPath() && !mappedOnPurpose(cdDrive)) {
        complain(QStringLiteral("cannot write Autorun.inf: the CD's drive %1: is this machine's root folder %2, not a "
                                "CD folder; give the CD folder a drive of its own with --drives %3=FOLDER")
                     .arg(cdDrive)
                     .arg(hostRoot, cdDrive == QLatin1Char('C') ? QStringLiteral("D") : QString(cdDrive)));
        return false;
    }
#endif
    QString path = root + QString::fromUtf8(menudef::kAutorunFileName.data());
    // A link is never written through: it could lead anywhere. --force replaces the link itself.
    if (const QString link = linkedAutorun(platform::toHostPath(root)); !link.isEmpty()) {
        path = root + QFileInfo(link).fileName();
        if (!force) {
            complain(QStringLiteral("%1 is a symbolic link (to %2); --force replaces the link itself with the file")
                         .arg(path, QFileInfo(link).symLinkTarget()));
            return false;
        }
        if (!QFile::remove(link)) {
            complain(QStringLiteral("cannot replace the link %1").arg(path));
            return false;
        }
    }
    // An existing file is replaced under its own spelling.
    if (const QString host = platform::findHostFile(path); !host.isEmpty()) {
        path = platform::joinPath(platform::parentFolder(path), platform::fileNamePart(platform::toWindowsPath(host)));
        const auto old = platform::readFile(path);
        if (old && old->toStdString() == *bytes) {
            complain(QStringLiteral("%1 is up to date").arg(path));
            return true;
        }
        if (!force) {
            complain(QStringLiteral("%1 exists and differs from what would be written; --force replaces it").arg(path));
            return false;
        }
    }
    QString error;
    QString caution;
    if (!platform::writeFileAtomically(path, *bytes, &error, &caution)) {
        complain(QStringLiteral("cannot write %1: %2").arg(path, error));
        return false;
    }
    complain(caution.isEmpty() ? QStringLiteral("wrote %1").arg(path)
                               : QStringLiteral("wrote %1; %2").arg(path, caution));
    return true;
}

} // namespace

int runQuilcheck(const QStringList& arguments)
{
    QCoreApplication::setApplicationName(QStringLiteral("quilcheck"));
    QCoreApplication::setApplicationVersion(platform::programVersionText());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks every menu of a Quillora program folder the way the menu program will read it, "
                       "and says what will go wrong on the disc.\n"
                       "With no argument the program folder is QUILLORA_FOLDER, else the current folder."));
    // Our own help option, as the other programs have it: Qt's adds --help-all, whose Qt options mean nothing here.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("V"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 QStringLiteral("Program folders to check, or menu files (each with what it reaches)."),
                                 QStringLiteral("[FOLDER | FILE.ini]..."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Write one JSON document for scripts."));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Also print what each button does, resolved on this machine."));
    const QCommandLineOption strict(QStringLiteral("strict"), QStringLiteral("Let warnings fail the check too."));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("Shows errors only: no warnings, notes or code page lines (the "
                                                  "summary line stays; --json is left whole)."));
    const QCommandLineOption drives(QStringLiteral("drives"),
                                    QStringLiteral("Drive table, overriding QUILLORA_DRIVES (\"D=/srv/cd;E=/media\")."),
                                    QStringLiteral("table"));
    const QCommandLineOption cdDrive(QStringLiteral("cd-drive"),
                                     QStringLiteral("The CD's drive letter (default: the program folder's drive)."),
                                     QStringLiteral("letter"));
    const QCommandLineOption today(QStringLiteral("today"),
                                   QStringLiteral("The date expiry dates are held to (default: today)."),
                                   QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption writeAutorunOption(
        QStringLiteral("write-autorun"),
        QStringLiteral("Write Autorun.inf at the CD's root for the program folder, then check."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Let --write-autorun replace a different Autorun.inf."));
    const QCommandLineOption codePage(
        QStringLiteral("code-page"),
        QStringLiteral("The code page of the menus in a folder without a Quillora.cpg record (default: "
                       "QUILLORA_CODEPAGE, else the system's): 874, 1250 to 1258, 932, 936, 949, 950 or 65001."),
        QStringLiteral("N"));
    parser.addOptions({json, list, strict, quiet, drives, cdDrive, codePage, today, writeAutorunOption, force});

    // With --json a script reads standard output only: bad usage, too, comes as one JSON document there, as well
    // as its line on standard error.
    const bool jsonAsked = [&] {
        for (qsizetype i = 1; i < arguments.size() && arguments.at(i) != QStringLiteral("--"); ++i)
            if (arguments.at(i) == QStringLiteral("--json"))
                return true;
        return false;
    }();
    const auto usageError = [&](const QString& why, bool hint = false) {
        complain(why);
        if (hint)
            print(stderr, "Try 'quilcheck --help' for more information.");
        if (!jsonAsked)
            return kBadUsage;
        platform::ReportOutput out(stdout);
        const QJsonObject document{{QStringLiteral("status"), kBadUsage}, {QStringLiteral("usageError"), why}};
        const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
        out.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return finished(out, kBadUsage);
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), true);
    if (parser.isSet(help) || parser.isSet(version)) {
        platform::ReportOutput out(stdout);
        out.write(parser.isSet(help)
                      ? parser.helpText() +
                            QStringLiteral(
                                "\nExit status:\n"
                                "  0  no errors (and with --strict no warnings)\n"
                                "  1  errors, warnings with --strict, an Autorun.inf that could not be written, or a "
                                "report that could not be written whole\n"
                                "  2  bad usage, a path that names no file or folder, or a folder that cannot be "
                                "read\n")
                      : QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                      QCoreApplication::applicationVersion()));
        return finished(out, kFine);
    }

    if (const QString problem = platform::codePageSettingProblem(); !problem.isEmpty()) {
        return usageError(problem);
    }
    QString codePageProblem;
    const auto chosenPage = platform::toolCodePage(
        parser.isSet(codePage) ? std::optional(parser.value(codePage)) : std::nullopt, &codePageProblem);
    if (!chosenPage)
        return usageError(QStringLiteral("--code-page: ") + codePageProblem);
    const menudef::CodePage* fallbackPage = chosenPage->page;
    const menudef::CodePageSource fallbackSource = chosenPage->source;

    if (parser.isSet(drives)) {
        const QString table = parser.value(drives);
        if (const QString problem = platform::driveTableProblem(table, QStringLiteral("--drives"));
            !problem.isEmpty()) {
            return usageError(problem);
        }
        qputenv("QUILLORA_DRIVES", table.toLocal8Bit());
        platform::reloadEnvironment();
    } else if (const QString problem = platform::driveSettingProblem(); !problem.isEmpty()) {
        return usageError(problem);
    }

    menudef::CheckOptions base;
    base.today = menudef::today();
    if (parser.isSet(today)) {
        const QDate date = QDate::fromString(parser.value(today), Qt::ISODate);
        if (!date.isValid()) {
            return usageError(
                QStringLiteral("--today takes a date as YYYY-MM-DD, not \"%1\"").arg(parser.value(today)));
        }
        base.today = std::chrono::year(date.year()) / std::chrono::month(static_cast<unsigned>(date.month())) /
                     std::chrono::day(static_cast<unsigned>(date.day()));
    }

    std::optional<QChar> cd;
    if (parser.isSet(cdDrive)) {
        QString letter = parser.value(cdDrive).trimmed();
        if (letter.endsWith(QLatin1Char(':')))
            letter.chop(1);
        if (letter.size() != 1 || !letter.at(0).isLetter() || letter.at(0).unicode() > 'z') {
            return usageError(QStringLiteral("--cd-drive takes a drive letter, not \"%1\"").arg(parser.value(cdDrive)));
        }
        cd = letter.at(0).toUpper();
        if (!platform::driveReady(*cd)) {
            return usageError(
                QStringLiteral("the CD's drive %1: has no folder on this machine (give it one with --drives "
                               "\"%1=FOLDER\")")
                    .arg(*cd));
        }
    }

    QStringList paths = parser.positionalArguments();
    if (paths.isEmpty())
        paths.append(qEnvironmentVariableIsEmpty("QUILLORA_FOLDER") ? QDir::currentPath() : platform::programFolder());

    platform::MenuFileLookup files;
    std::vector<Job> jobs;
    std::map<QString, std::size_t> jobOfFolder;
    for (const QString& argument : paths) {
        const QString windows = windowsPathOf(argument);
        const auto entry = windows.isEmpty() ? std::nullopt : files.find(windows.toStdString());
        if (!entry) {
            return usageError(QStringLiteral("cannot read %1: no such file or folder").arg(argument));
        }
        const QString found = QString::fromStdString(entry->path);
        const bool isFolder = entry->kind == menudef::FileLookup::Kind::Folder;
        const QString folder = isFolder ? found : platform::parentFolder(found);
        if (!folderReadable(folder)) {
            return usageError(QStringLiteral("cannot read the folder %1").arg(argument));
        }
        const QString key = folder.toUpper();
        auto it = jobOfFolder.find(key);
        if (it == jobOfFolder.end()) {
            it = jobOfFolder.emplace(key, jobs.size()).first;
            jobs.push_back({folder, {}, false});
        }
        Job& job = jobs[it->second];
        if (isFolder)
            job.wholeFolder = true;
        else
            job.menus.push_back(platform::fileNamePart(found).toStdString());
    }

    bool writesFailed = false;
    if (parser.isSet(writeAutorunOption)) {
        std::map<QChar, bool> written;
        for (const Job& job : jobs) {
            const QChar drive = cd ? *cd : job.folder.at(0).toUpper();
            if (written.count(drive))
                continue;
            written[drive] = true;
            const menudef::CodePage& page = *platform::folderCodePage(job.folder, *fallbackPage).page;
            writesFailed = !writeAutorun(job.folder, drive, parser.isSet(force), page) || writesFailed;
        }
    }

    // Kept to the end of the process on purpose: freeing tens of thousands of findings and actions one string at a
    // time costs more than writing them, and the process ends right after. Held by a static, so it is not a leak.
    static menudef::CheckResult* kept = nullptr;
    delete kept;
    kept = new menudef::CheckResult;
    menudef::CheckResult& all = *kept;
    // The findings told so far, by their index in all.findings: a finding is its code, file, line, severity and
    // message, compared field by field rather than copied into a key.
    const auto sameFinding = [&all](std::size_t a, std::size_t b) {
        const menudef::Finding& x = all.findings[a];
        const menudef::Finding& y = all.findings[b];
        return x.line == y.line && x.severity == y.severity && x.code == y.code && x.file == y.file &&
               x.message == y.message;
    };
    const auto findingHash = [&all](std::size_t i) {
        const menudef::Finding& f = all.findings[i];
        std::size_t h = std::hash<std::string>{}(f.message);
        for (const std::size_t part : {std::hash<std::string>{}(f.code), std::hash<std::string>{}(f.file),
                                       static_cast<std::size_t>(f.line), static_cast<std::size_t>(f.severity)})
            h = h * 1000003u ^ part;
        return h;
    };
    std::unordered_set<std::size_t, decltype(findingHash), decltype(sameFinding)> told(0, findingHash, sameFinding);
    std::vector<CodePageUsed> codePages;
    std::vector<std::string> codeLines;
    for (const Job& job : jobs) {
        // The folder named is the program folder for the look-ups too: a link out of it is refused whether the
        // folder came as an argument or from QUILLORA_FOLDER.
        platform::useProgramFolder(platform::toHostPath(job.folder));
        menudef::CheckOptions options = base;
        options.programFolder = job.folder.toStdString();
        options.cdDrive = cd ? static_cast<char>(cd->unicode()) : 0;
        if (!job.wholeFolder)
            options.menus = job.menus;
        const platform::FolderCodePage page = platform::folderCodePage(job.folder, *fallbackPage);
        const menudef::CodePageSource source = page.recorded ? menudef::CodePageSource::Record : fallbackSource;
        codePages.push_back({job.folder.toStdString(), page.page->number(), std::string(page.page->name()),
                             std::string(menudef::codePageSourceName(source))});
        codeLines.push_back(menudef::codePageLine(job.folder.toStdString(), *page.page, source));
        menudef::CheckResult result = checkFolder(files, options, page, source, job.wholeFolder);
        // With several program folders a menu's name alone would not say which one it is.
        if (jobs.size() > 1) {
            const auto qualify = [&](std::string& file) {
                if (!isWindowsPath(QString::fromStdString(file)))
                    file = platform::joinPath(job.folder, QString::fromStdString(file)).toStdString();
            };
            for (menudef::Finding& finding : result.findings)
                qualify(finding.file);
            for (menudef::ButtonAction& action : result.actions)
                qualify(action.file);
            for (std::string& menu : result.menus)
                qualify(menu);
        }
        // Folders on one CD share its Autorun.inf: its findings are told once.
        all.findings.reserve(all.findings.size() + result.findings.size());
        for (menudef::Finding& finding : result.findings) {
            // quilcheck can write the missing file itself: the finding says how.
            if (finding.code == "autorun-missing" && finding.message.starts_with("there is no Autorun.inf"))
                finding.message += " (--write-autorun writes one)";
            all.findings.push_back(std::move(finding));
            if (!told.insert(all.findings.size() - 1).second)
                all.findings.pop_back();
        }
        all.actions.insert(all.actions.end(), std::make_move_iterator(result.actions.begin()),
                           std::make_move_iterator(result.actions.end()));
        all.menus.insert(all.menus.end(), std::make_move_iterator(result.menus.begin()),
                         std::make_move_iterator(result.menus.end()));
    }

    platform::ReportOutput out(stdout);
    if (parser.isSet(json)) {
        const QByteArray document = jsonReport(all, platform::programVersionText(), codePages);
        out.write(std::string_view(document.constData(), static_cast<std::size_t>(document.size())));
    } else {
        if (parser.isSet(list))
            for (const menudef::ButtonAction& action : all.actions)
                print(out, action.file + ":" + std::to_string(action.line) + ": button " +
                               std::to_string(action.button) + " \"" + action.caption +
                               "\": " + menudef::describeAction(action));
        // One block for all the findings: a line of printable ASCII, as nearly all are, needs no escaping.
        std::string lines;
        const bool errorsOnly = parser.isSet(quiet);
        for (const menudef::Finding& finding : all.findings) {
            if (errorsOnly && finding.severity != menudef::Severity::Error)
                continue;
            const std::string line = menudef::formatFinding(finding);
            if (std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
                lines += line;
            else
                lines += menudef::escapedControls(line);
            lines += '\n';
        }
        out.write(lines);
        for (const std::string& line : codeLines)
            if (!line.empty() && !errorsOnly)
                print(out, line);
        print(out, menudef::summaryLine(all));
    }

    const bool failed =
        all.count(menudef::Severity::Error) > 0 || (parser.isSet(strict) && all.count(menudef::Severity::Warning) > 0);
    return finished(out, failed || writesFailed ? kFindings : kFine);
}

} // namespace quillora::checker
