#include "disc/FolderCheck.h"

#include "disc/MenuProgram.h"
#include "disc/VolumeLabel.h"
#include "menudef/Autorun.h"
#include "menudef/CodePageRecord.h"
#include "menudef/CodePageText.h"
#include "menudef/DiscName.h"
#include "menudef/KitMenuProgram.h"
#include "menudef/MenuFile.h"
#include "platform/Files.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace quillora::disc {

namespace {

// What is said of a file or folder that other machines leave in folders and that is of no use on the disc;
// empty for anything else.
QString litterNote(const DiskEntry& entry)
{
    const QString name = nameOf(entry.path);
    const auto is = [&](const char* other) { return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0; };
    QString what;
    QString pattern = name;
    if (entry.kind == DiskEntry::Kind::Folder) {
        if (is(".git"))
            what = QStringLiteral("a Git repository's folder");
        else if (is(".svn"))
            what = QStringLiteral("a Subversion working copy's folder");
    } else if (entry.kind == DiskEntry::Kind::File) {
        if (is("Thumbs.db")) {
            what = QStringLiteral("Windows' cache of picture thumbnails");
        } else if (is("desktop.ini") && entry.path.contains(QLatin1Char('/'))) {
            what = QStringLiteral("Windows' settings of a folder on the machine it came from");
            pattern = entry.path; // the root's own shows the disc's icon and name in Explorer
        } else if (name == QStringLiteral(".DS_Store")) {
            what = QStringLiteral("macOS's settings of a folder");
        } else if (name.startsWith(QStringLiteral("._"))) {
            what = QStringLiteral("macOS's extra data of a file (its resource fork)");
            pattern = QStringLiteral("'._*'");
        }
    }
    if (what.isEmpty())
        return {};
    return QStringLiteral("%1, of no use on the disc (--exclude %2 leaves it off)").arg(what, pattern);
}

// The main menu's window caption, read as the menu program reads it, from the bytes the checks read; empty when
// it cannot be read.
QString mainCaptionOf(DiskTree& cd, const QString& programFolder, const menudef::CodePage& page)
{
    const DiskEntry* menu = cd.findIgnoringCase(programFolder + QStringLiteral("/Quillora.ini"));
    if (!menu || menu->kind != DiskEntry::Kind::File)
        return {};
    const auto bytes = cd.checkedBytes(menu->path, static_cast<qint64>(menudef::kMenuFileLimit));
    if (!bytes)
        return {};
    return QString::fromStdString(
        menudef::readMenu(std::string_view(bytes->constData(), bytes->size()), 0, page).menu.caption);
}

// The case-folded paths the menus lean on (the targets and the folders on their way), which the checks have
// told about already.
QSet<QString> pathsOfTargets(const std::vector<MenuTarget>& targets)
{
    QSet<QString> checked;
    for (const MenuTarget& target : targets)
        for (QString path = target.discPath.toCaseFolded(); !path.isEmpty();
             path = path.left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 0)))
            checked.insert(path);
    return checked;
}

} // namespace

bool FolderCheck::run(BuildState& state) const
{
    DiscReport& report = state.report;
    // Files that go into the image only; the folder on disk stays as it is. They are in the tree from
    // here on, so the checks see the disc as it will be.
    if (!addMenuProgram(state))
        return false;
    readCodePage(state);
    if (!addAutorun(state))
        return false;
    leaveOff(state);
    checkMenus(state);
    checkNames(state);
    noteOthers(state);
    if (!chooseLabel(state))
        return false;
    if (report.count(Severity::Error) > 0) {
        if (!options_.force)
            return state.failed();
        report.forced = true;
    }
    if (isRaised(stop_))
        return state.interrupted();
    return true;
}

// The menu program Autorun.inf starts: the author's own is kept; without one the named or the kit's goes
// into the image (a copy, so a program rebuilt meanwhile cannot make the image differ from what was checked).
// Without any, no image is made: it would not start.
bool FolderCheck::addMenuProgram(BuildState& state) const
{
    DiscReport& report = state.report;
    const QString folder = state.programFolder;
    const bool named = !options_.menuProgram.isEmpty();
    const QString source =
        named ? options_.menuProgram : (options_.kitMenuProgram.isEmpty() ? kitMenuProgram() : options_.kitMenuProgram);
    const QString name = named ? QFileInfo(source).fileName() : QStringLiteral("Quillora.exe");
    const QString own = folder + QStringLiteral("/Quillora.exe");
    const QString wanted = folder + QLatin1Char('/') + name;
    for (const QString& path : {own, wanted}) {
        const DiskEntry* entry = state.cd.findIgnoringCase(path);
        if (entry && entry->kind == DiskEntry::Kind::File) {
            state.menuProgramName = entry->path.mid(folder.size() + 1);
            if (named)
                report.findings.push_back(
                    finding(entry->path, Severity::Info, QStringLiteral("menu-program-kept"),
                            QStringLiteral("the program folder has its own menu program: it is used, "
                                           "not --menu-program %1")
                                .arg(options_.menuProgram)));
            return true;
        }
    }
    // A FIFO or a device named here is refused before a byte is read, and no program is read past what Windows loads.
    const auto read = platform::readHostFile(source, menudef::FileKind::MenuProgram);
    const QString& problem = read.reason().reason;
    if (!read) {
        if (named)
            return state.usage(QStringLiteral("--menu-program: %1").arg(problem));
        if (!QFileInfo::exists(source))
            return state.fail(own, QStringLiteral("menu-program-missing"),
                              QStringLiteral("the program folder has no Quillora.exe, and the kit's own menu program "
                                             "is not installed (%1): the disc would not start; %2")
                                  .arg(source, howToGetMenuProgram()));
        return state.fail(wanted, QStringLiteral("unreadable"), QStringLiteral("cannot be read: %1").arg(problem));
    }
    const QByteArray bytes = QByteArray::fromStdString(*read);
    if (!isWindowsProgram(bytes))
        return state.fail(wanted, QStringLiteral("menu-program-invalid"),
                          QStringLiteral("%1 is not a Windows program: the disc would not start").arg(source));
    if (!state.addExtra(name, bytes, wanted))
        return false;
    state.menuProgramName = name;
    report.findings.push_back(
        finding(wanted, Severity::Info, QStringLiteral("menu-program-added"),
                QStringLiteral("the menu program %1 goes into the image (from %2)").arg(name, source)));
    return true;
}

// The menus' code page: the program folder's record, which goes onto the disc as any file does, else the one
// given. A file of the record's name that is no record, and UTF-8 menus under a menu program that is not the
// kit's, are told.
void FolderCheck::readCodePage(BuildState& state) const
{
    DiscReport& report = state.report;
    report.codePage = options_.codePage ? options_.codePage : &menudef::CodePage::windows1252();
    report.codePageSource = options_.codePageSource;
    const QString recordPath = state.programFolder + QLatin1Char('/') +
                               QString::fromUtf8(menudef::kCodePageRecordName.data(),
                                                 static_cast<qsizetype>(menudef::kCodePageRecordName.size()));
    if (const DiskEntry* record = state.cd.findIgnoringCase(recordPath);
        record && record->kind == DiskEntry::Kind::File) {
        // Read as the checks read every file, so the disc is held to the record that chose the code page.
        // A file larger than any record is not read: what the record's reader says of one is said of it.
        constexpr auto limit = static_cast<qint64>(menudef::kCodePageRecordLimit);
        QString error;
        const auto bytes = record->size <= limit ? state.cd.checkedBytes(record->path, limit, &error) : std::nullopt;
        const menudef::Result<const menudef::CodePage*> reading =
            bytes                  ? menudef::readCodePageRecord(bytes->toStdString())
            : record->size > limit ? menudef::readCodePageRecord(std::string(menudef::kCodePageRecordLimit + 1, '0'))
                                   : menudef::failure("cannot be read: " + error.toStdString());
        if (reading) {
            report.codePage = *reading;
            report.codePageSource = menudef::CodePageSource::Record;
        } else {
            report.findings.push_back(menudef::codePageRecordFinding(record->path.toStdString(), reading.reason(),
                                                                     *report.codePage, report.codePageSource));
        }
    }
    if (!report.codePage->isUtf8())
        return;
    const DiskEntry* program =
        state.cd.findIgnoringCase(state.programFolder + QLatin1Char('/') + state.menuProgramName);
    if (!program)
        return;
    const auto bytes = state.cd.checkedBytes(program->path, static_cast<qint64>(menudef::kKitMenuProgramLimit));
    if (bytes &&
        menudef::isKitMenuProgram(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()))))
        return;
    report.findings.push_back(menudef::utf8MenuProgramFinding(program->path.toStdString()));
}

// The folder's own Autorun.inf is used as it is; without one, --autorun writes one into the image.
bool FolderCheck::addAutorun(BuildState& state) const
{
    DiscReport& report = state.report;
    const DiskEntry* autorun = state.cd.findIgnoringCase(kAutorunName);
    if (autorun && autorun->path.contains(QLatin1Char('/')))
        autorun = nullptr;
    state.autorunOnDisk = autorun != nullptr;
    if (!options_.autorun)
        return true;
    if (state.autorunOnDisk) {
        report.findings.push_back(
            finding(autorun->path, Severity::Info, QStringLiteral("autorun-kept"),
                    QStringLiteral("Autorun.inf is already at the CD's root: it is used as it is")));
        return true;
    }
    // The folder's own icon when it has one, else the menu program's, which is on the disc from here on.
    const QString ownIcon =
        state.programFolder + QLatin1Char('/') + QString::fromUtf8(menudef::kAutorunIconName.data());
    const DiskEntry* icon = state.cd.findIgnoringCase(ownIcon);
    const QString iconName = icon && icon->kind == DiskEntry::Kind::File
                                 ? icon->path.mid(state.programFolder.size() + 1)
                                 : state.menuProgramName;
    const QByteArray text =
        check_.autorunText(state.programFolder, mainCaptionOf(state.cd, state.programFolder, *report.codePage),
                           state.menuProgramName, iconName, *report.codePage);
    if (text.isEmpty()) {
        return state.fail(
            kAutorunName, QStringLiteral("autorun-unwritable"),
            QStringLiteral("Autorun.inf cannot name the program folder %1 in %2")
                .arg(state.programFolder,
                     QString::fromUtf8(menudef::shortName(*report.codePage).data(),
                                       static_cast<qsizetype>(menudef::shortName(*report.codePage).size()))));
    }
    if (!state.addExtra(kAutorunName, text))
        return false;
    state.autorunWritten = true;
    return true;
}

// What stays off the disc (the editor's note unless kept, what killed saves left, what --exclude names), said
// once for a folder and all it holds; then what is likely of no use on it, said but kept.
void FolderCheck::leaveOff(BuildState& state) const
{
    DiscReport& report = state.report;
    for (const auto& [path, note] : leftOff_.entries(state.cd)) {
        state.cd.removeTree(path);
        state.leftOff << path;
        report.findings.push_back(finding(path, Severity::Info, QStringLiteral("left-off"), note));
    }
    QSet<QString> litterFolders;
    for (const DiskEntry& entry : state.cd.entries()) {
        if (isBelowAny(entry.path, litterFolders))
            continue;
        const QString note = litterNote(entry);
        if (note.isEmpty())
            continue;
        if (entry.kind == DiskEntry::Kind::Folder)
            litterFolders.insert(entry.path);
        report.findings.push_back(finding(entry.path, Severity::Info, QStringLiteral("litter"), note));
    }
}

void FolderCheck::checkMenus(BuildState& state) const
{
    DiscReport& report = state.report;
    state.menus = check_.check(state.cd, state.programFolder, *report.codePage);
    report.menus = state.menus.menus;
    for (Finding finding : state.menus.findings) {
        // The image is verified to hold Autorun.inf at its root: without one there is nothing to build.
        if (finding.code == "autorun-missing" && !state.autorunOnDisk && !state.autorunWritten) {
            finding.severity = Severity::Error;
            finding.file = kAutorunName.toStdString();
            finding.message = "there is no Autorun.inf at the CD's root: the menu does not start when the disc goes "
                              "in (--autorun writes one into the image)";
        }
        report.findings.push_back(finding);
    }
}

// Every other name on the disc by the same rule as the menus' own: the checks have told about the names
// a menu leans on (the targets and the folders on their way) already.
void FolderCheck::checkNames(BuildState& state) const
{
    DiscReport& report = state.report;
    const QSet<QString> checked = pathsOfTargets(state.menus.targets);
    // Each folder's names indexed once by how Windows compares them, in the folder's order, so the twin found
    // is the first of the folder's names as before, without comparing every name with every other.
    QHash<QString, std::map<std::string, std::vector<std::string>>> namesOfFolder;
    for (const DiskEntry& entry : state.cd.entries()) {
        const std::string name = nameOf(entry.path).toStdString();
        namesOfFolder[parentOf(entry.path)][menudef::windowsNameKey(name)].push_back(name);
    }
    for (const DiskEntry& entry : state.cd.entries()) {
        if (checked.contains(entry.path.toCaseFolded()))
            continue;
        const std::string name = nameOf(entry.path).toStdString();
        std::optional<menudef::NameProblem> problem = menudef::discNameProblem(name, *report.codePage);
        if (!problem) {
            const auto& alike = namesOfFolder[parentOf(entry.path)][menudef::windowsNameKey(name)];
            if (const auto twin = menudef::caseTwin(name, alike))
                problem =
                    menudef::NameProblem{"disc-name", "differs only in letter case from \"" + *twin +
                                                          "\" in the same folder: Windows shows one of them only"};
        }
        // A folder's path too long for Joliet is told once, not again for everything below it.
        if (!problem && !menudef::discPathLengthProblem(parentOf(entry.path).toStdString()))
            problem = menudef::discPathLengthProblem(entry.path.toStdString());
        if (problem)
            report.findings.push_back(errorFinding(
                entry.path, 0, QString::fromStdString(problem->code),
                QStringLiteral("the name \"%1\" %2").arg(nameOf(entry.path), QString::fromStdString(problem->text))));
    }

    for (const QByteArray& path : state.cd.undecodable()) {
        // Shown as the Latin-1 it most likely is.
        const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
        const QString shown = QString::fromUtf8(path.left(path.size() - name.size())) + QString::fromLatin1(name);
        if (const auto problem = menudef::discNameProblem(name.toStdString(), *report.codePage))
            report.findings.push_back(
                errorFinding(shown, 0, QString::fromStdString(problem->code),
                             QStringLiteral("the name \"%1\" %2")
                                 .arg(QString::fromLatin1(name), QString::fromStdString(problem->text))));
    }
}

// Links and special files, which Windows does not see on the disc.
void FolderCheck::noteOthers(BuildState& state) const
{
    const QSet<QString> checked = pathsOfTargets(state.menus.targets);
    for (const DiskEntry& entry : state.cd.entries()) {
        if (entry.kind == DiskEntry::Kind::Link && !checked.contains(entry.path.toCaseFolded()))
            state.report.findings.push_back(
                finding(entry.path, Severity::Warning, QStringLiteral("symbolic-link"),
                        QStringLiteral("a symbolic link: Windows does not see it on the disc")));
        else if (entry.kind == DiskEntry::Kind::Special)
            state.report.findings.push_back(
                finding(entry.path, Severity::Warning, QStringLiteral("special-file"),
                        QStringLiteral("neither file nor folder: Windows does not see it on the disc")));
    }
}

bool FolderCheck::chooseLabel(BuildState& state) const
{
    DiscReport& report = state.report;
    if (options_.label.isEmpty()) {
        report.label = volumeLabelFrom(state.menus.mainCaption);
        return true;
    }
    report.label = options_.label.toUpper();
    if (isVolumeLabel(report.label))
        return true;
    return state.usage(QStringLiteral("--label %1: a volume label holds 1 to %2 of A-Z, 0-9 and _ (for example %3)")
                           .arg(options_.label)
                           .arg(kMaxVolumeLabel)
                           .arg(volumeLabelFrom(options_.label)));
}

} // namespace quillora::disc
