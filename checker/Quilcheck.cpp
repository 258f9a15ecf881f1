#include "checker/Quilcheck.h"

#include "checker/FolderCheck.h"
#include "checker/JsonReport.h"
#include "checker/QuilcheckOptions.h"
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
#include "platform/ToolOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

const QString kProgram = QStringLiteral("quilcheck");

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

bool isWindowsPath(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    return form.match(text).hasMatch();
}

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
        caption = menudef::Menu::fromLines(*menu, {}, std::numeric_limits<std::size_t>::max(), page).settings.caption;
    // The drive's icon: the folder's own when it has one, else the menu program's; none for a file not there.
    std::string icon;
    for (const std::string_view name : {menudef::kAutorunIconName, menudef::kMenuProgramName}) {
        const QString file = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        if (const auto found = platform::findFile(platform::joinPath(programFolder, file))) {
            icon = platform::fileNamePart(found->windows).toStdString();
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
    if (hostRoot == QDir::rootPath() && !platform::driveFromTable(cdDrive)) {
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
        if (old && *old == *bytes) {
            complain(QStringLiteral("%1 is up to date").arg(path));
            return true;
        }
        if (!force) {
            complain(QStringLiteral("%1 exists and differs from what would be written; --force replaces it").arg(path));
            return false;
        }
    }
    const auto written = platform::writeFileAtomically(path, *bytes);
    if (!written) {
        complain(QStringLiteral("cannot write %1: %2").arg(path, written.reason()));
        return false;
    }
    complain(written->caution.isEmpty() ? QStringLiteral("wrote %1").arg(path)
                                        : QStringLiteral("wrote %1; %2").arg(path, written->caution));
    return true;
}

// Each menu's name made the Windows path in its program folder.
void qualifyNames(menudef::CheckResult& result, const QString& folder)
{
    const auto qualify = [&](std::string& file) {
        if (!isWindowsPath(QString::fromStdString(file)))
            file = platform::joinPath(folder, QString::fromStdString(file)).toStdString();
    };
    for (menudef::Finding& finding : result.findings)
        qualify(finding.file);
    for (menudef::ButtonAction& action : result.actions)
        qualify(action.file);
    for (std::string& menu : result.menus)
        qualify(menu);
}

// Findings told once: folders on one CD share its Autorun.inf. A finding is its code, file, line, severity and
// message, compared field by field where it lies in the report rather than copied into a key.
class FindingsTold {
public:
    explicit FindingsTold(const std::vector<menudef::Finding>& all) : told_(0, Hash{&all}, Same{&all}) {}
    // Whether the finding at that index of the report is the first of its kind.
    bool first(std::size_t index) { return told_.insert(index).second; }

private:
    struct Hash {
        const std::vector<menudef::Finding>* all;
        std::size_t operator()(std::size_t i) const
        {
            const menudef::Finding& f = (*all)[i];
            std::size_t h = std::hash<std::string>{}(f.message);
            for (const std::size_t part : {std::hash<std::string>{}(f.code), std::hash<std::string>{}(f.file),
                                           static_cast<std::size_t>(f.line), static_cast<std::size_t>(f.severity)})
                h = h * 1000003u ^ part;
            return h;
        }
    };
    struct Same {
        const std::vector<menudef::Finding>* all;
        bool operator()(std::size_t a, std::size_t b) const { return (*all)[a] == (*all)[b]; }
    };
    std::unordered_set<std::size_t, Hash, Same> told_;
};

// One run of quilcheck: the options settled against this machine, the folders gathered, Autorun.inf written if
// asked, the check, the report.
class QuilcheckCommand {
public:
    int run(const QStringList& arguments);

private:
    int refuse(const platform::UsageError& error) const
    {
        return platform::refuseUsage(kProgram, error, json_, stdout, stderr);
    }
    std::optional<platform::UsageError> settle(const QuilcheckOptions& options);
    std::optional<platform::UsageError> gather(QStringList paths);
    bool writeAutoruns(bool force) const;
    void checkAll(menudef::CheckResult& all);
    void printText(platform::ReportOutput& out, const menudef::CheckResult& all) const;

    bool json_ = false;
    QuilcheckOptions options_;
    const menudef::CodePage* fallbackPage_ = nullptr;
    menudef::CodePageSource fallbackSource_ = menudef::CodePageSource::System;
    menudef::CheckOptions base_;
    std::optional<platform::MenuFileLookup> files_; // made once the drive table is settled
    std::vector<Job> jobs_;
    std::vector<CodePageUsed> codePages_;
    std::vector<std::string> codeLines_;
};

int QuilcheckCommand::run(const QStringList& arguments)
{
    // With --json a script reads standard output only: bad usage, too, comes as one JSON document there, as well
    // as its line on standard error.
    json_ = platform::asksForJson(arguments);
    const auto line = parseQuilcheckOptions(arguments);
    if (!line)
        return refuse(line.reason());
    if (line->asked != platform::Asked::Run)
        return platform::answer(kProgram, line->text, stdout, stderr);
    options_ = line->options;
    if (const auto problem = settle(options_))
        return refuse(*problem);
    if (const auto problem = gather(options_.paths))
        return refuse(*problem);
    const bool writesFailed = options_.writeAutorun && !writeAutoruns(options_.force);

    // Kept to the end of the process on purpose: freeing tens of thousands of findings and actions one string at a
    // time costs more than writing them, and the process ends right after. Held by a static, so it is not a leak.
    static menudef::CheckResult* kept = nullptr;
    delete kept;
    kept = new menudef::CheckResult;
    menudef::CheckResult& all = *kept;
    checkAll(all);

    platform::ReportOutput out(stdout);
    if (options_.shared.json) {
        const QByteArray document = jsonReport(all, platform::programVersionText(), codePages_);
        out.write(std::string_view(document.constData(), static_cast<std::size_t>(document.size())));
    } else {
        printText(out, all);
    }
    const bool failed =
        all.count(menudef::Severity::Error) > 0 || (options_.strict && all.count(menudef::Severity::Warning) > 0);
    return platform::finished(out, stderr, kProgram, failed || writesFailed ? kFindings : kFine);
}

// The code page, the drive table and the CD's drive, held to what this machine has. The drive table from
// --drives is used for the rest of the run as a value: the environment is left as it is.
std::optional<platform::UsageError> QuilcheckCommand::settle(const QuilcheckOptions& options)
{
    if (const auto setting = platform::checkCodePageSetting(); !setting)
        return platform::UsageError{setting.reason(), false};
    const auto chosenPage = platform::toolCodePage(options.shared.codePage);
    if (!chosenPage)
        return platform::UsageError{QStringLiteral("--code-page: ") + chosenPage.reason(), false};
    fallbackPage_ = chosenPage->page;
    fallbackSource_ = chosenPage->source;

    if (options.shared.driveTable) {
        const QString& table = *options.shared.driveTable;
        if (const auto usable = platform::checkDriveTable(table, QStringLiteral("--drives")); !usable)
            return platform::UsageError{usable.reason(), false};
        platform::useDriveTable(table);
    } else if (const auto setting = platform::checkDriveSetting(); !setting) {
        return platform::UsageError{setting.reason(), false};
    }

    base_.today = options.today ? *options.today : menudef::today();
    if (options.cdDrive && !platform::driveReady(*options.cdDrive)) {
        return platform::UsageError{
            QStringLiteral("the CD's drive %1: has no folder on this machine (give it one with --drives \"%1=FOLDER\")")
                .arg(*options.cdDrive),
            false};
    }
    return std::nullopt;
}

// One job a program folder, in the order first named, with the menus named in it.
std::optional<platform::UsageError> QuilcheckCommand::gather(QStringList paths)
{
    if (paths.isEmpty())
        paths.append(qEnvironmentVariableIsEmpty("QUILLORA_FOLDER") ? QDir::currentPath() : platform::programFolder());
    files_.emplace();
    std::map<QString, std::size_t> jobOfFolder;
    for (const QString& argument : paths) {
        const QString windows = windowsPathOf(argument);
        const auto entry = windows.isEmpty() ? std::nullopt : files_->find(windows.toStdString());
        if (!entry)
            return platform::UsageError{QStringLiteral("cannot read %1: no such file or folder").arg(argument), false};
        const QString found = QString::fromStdString(entry->path);
        const bool isFolder = entry->kind == menudef::FileLookup::Kind::Folder;
        const QString folder = isFolder ? found : platform::parentFolder(found);
        if (!folderReadable(folder))
            return platform::UsageError{QStringLiteral("cannot read the folder %1").arg(argument), false};
        auto it = jobOfFolder.find(folder.toUpper());
        if (it == jobOfFolder.end()) {
            it = jobOfFolder.emplace(folder.toUpper(), jobs_.size()).first;
            jobs_.push_back({folder, {}, false});
        }
        Job& job = jobs_[it->second];
        if (isFolder)
            job.wholeFolder = true;
        else
            job.menus.push_back(platform::fileNamePart(found).toStdString());
    }
    return std::nullopt;
}

// Autorun.inf for each CD once; false when one could not be written.
bool QuilcheckCommand::writeAutoruns(bool force) const
{
    bool allWritten = true;
    std::map<QChar, bool> written;
    for (const Job& job : jobs_) {
        const QChar drive = options_.cdDrive ? *options_.cdDrive : job.folder.at(0).toUpper();
        if (written.count(drive))
            continue;
        written[drive] = true;
        const menudef::CodePage& page = *platform::folderCodePage(job.folder, *fallbackPage_).page;
        allWritten = writeAutorun(job.folder, drive, force, page) && allWritten;
    }
    return allWritten;
}

void QuilcheckCommand::checkAll(menudef::CheckResult& all)
{
    FindingsTold told(all.findings);
    for (const Job& job : jobs_) {
        // The folder named is the program folder for the look-ups too: a link out of it is refused whether the
        // folder came as an argument or from QUILLORA_FOLDER.
        platform::workInProgramFolder(platform::toHostPath(job.folder));
        menudef::CheckOptions options = base_;
        options.programFolder = job.folder.toStdString();
        options.cdDrive = options_.cdDrive ? static_cast<char>(options_.cdDrive->unicode()) : '\0';
        if (!job.wholeFolder)
            options.menus = job.menus;
        const platform::FolderCodePage page = platform::folderCodePage(job.folder, *fallbackPage_);
        const menudef::CodePageSource source = page.recorded ? menudef::CodePageSource::Record : fallbackSource_;
        codePages_.push_back({job.folder.toStdString(), page.page->number(), std::string(page.page->name()),
                              std::string(menudef::codePageSourceName(source))});
        codeLines_.push_back(menudef::codePageLine(job.folder.toStdString(), *page.page, source));
        menudef::CheckResult result = checkFolder(*files_, options, page, source, job.wholeFolder);
        // With several program folders a menu's name alone would not say which one it is.
        if (jobs_.size() > 1)
            qualifyNames(result, job.folder);
        all.findings.reserve(all.findings.size() + result.findings.size());
        for (menudef::Finding& finding : result.findings) {
            // quilcheck can write the missing file itself: the finding says how.
            if (finding.code == "autorun-missing" && finding.message.starts_with("there is no Autorun.inf"))
                finding.message += " (--write-autorun writes one)";
            all.findings.push_back(std::move(finding));
            if (!told.first(all.findings.size() - 1))
                all.findings.pop_back();
        }
        all.actions.insert(all.actions.end(), std::make_move_iterator(result.actions.begin()),
                           std::make_move_iterator(result.actions.end()));
        all.menus.insert(all.menus.end(), std::make_move_iterator(result.menus.begin()),
                         std::make_move_iterator(result.menus.end()));
    }
}

void QuilcheckCommand::printText(platform::ReportOutput& out, const menudef::CheckResult& all) const
{
    if (options_.list)
        for (const menudef::ButtonAction& action : all.actions)
            print(out, action.file + ":" + std::to_string(action.line) + ": button " + std::to_string(action.button) +
                           " \"" + action.caption + "\": " + menudef::describeAction(action));
    // One block for all the findings: a line of printable ASCII, as nearly all are, needs no escaping.
    std::string lines;
    const bool errorsOnly = options_.shared.quiet;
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
    for (const std::string& line : codeLines_)
        if (!line.empty() && !errorsOnly)
            print(out, line);
    print(out, menudef::summaryLine(all));
}

} // namespace

int runQuilcheck(const QStringList& arguments)
{
    QCoreApplication::setApplicationName(kProgram);
    QCoreApplication::setApplicationVersion(platform::programVersionText());
    QuilcheckCommand command;
    return command.run(arguments);
}

} // namespace quillora::checker
