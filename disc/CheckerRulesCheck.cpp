/*
 * Runs the menu checker over the CD folder as if it were a Windows drive, and turns the answers
 * back into disc paths. DiskTreeLookup presents the tree under a drive letter, checkMenus works on
 * Windows paths, and check maps its findings and actions to paths with "/" from the CD's root. The
 * targets are then collected from the menus, their title bitmaps, the buttons and Autorun.inf.
 * autorunText goes the other way and produces the text of an Autorun.inf.
 */
#include "disc/CheckerRulesCheck.h"

#include "disc/DiskTreeLookup.h"
#include "menudef/Autorun.h"
#include "menudef/Checker.h"
#include "menudef/CommandForm.h"
#include "menudef/MenuFile.h"
#include "menudef/Today.h"

#include <chrono>

namespace quillora::disc {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// Serves files as well as folders: with drive D, "menus/main.ini" becomes "D:\menus\main.ini", and
// an empty path becomes the root "D:\".
QString windowsFolder(char drive, const QString& discPath)
{
    QString path = discPath;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QString(QLatin1Char(drive)) + QStringLiteral(":\\") + path;
}

QString joined(const QString& folder, const QString& name)
{
    // An empty folder means the program folder is the CD's root; a "/" put in regardless would
    // give "/main.ini", which is not a path from the root.
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

// What Autorun.inf starts and shows, as targets of the disc.
void addAutorunTargets(const DiskTreeLookup& files, char drive, const menudef::CodePage& page, MenuCheckResult& result)
{
    const std::string autorunPath = std::string(1, drive) + ":\\" + std::string(menudef::kAutorunFileName);
    const auto entry = files.find(autorunPath);
    if (!entry || entry->kind != menudef::FileLookup::Kind::File)
        return;
    const QString autorunFile = *files.discPath(entry->path);
    // An Autorun.inf that cannot be read is parsed as empty text and so adds no targets.
    const menudef::AutorunEntries autorun = menudef::parseAutorun(files.read(entry->path).value_or(""), page);
    const auto named = [&](const std::optional<std::string>& value, int line, const QString& what, bool program) {
        if (!value || value->empty())
            return;
        std::string name = *value;
        // A file name may hold spaces, so the whole value is tried first. If "setup.exe /s" is not
        // a file on the disc, the part before the first space, "setup.exe", is tried as the
        // program.
        if (program && !files.find(std::string(1, drive) + ":\\" + name) && name.find(' ') != std::string::npos)
            name.resize(name.find(' '));
        // An icon value may end in an index: "app.exe,2" is looked up as "app.exe".
        if (!program && name.rfind(',') != std::string::npos)
            name.resize(name.rfind(','));
        const std::string path = std::string(1, drive) + ":\\" + name;
        if (files.find(path))
            result.targets.push_back({autorunFile, line, what, *files.discPath(path), false});
    };
    named(autorun.open, autorun.openLine, QStringLiteral("open="), true);
    // shellexecute= counts only when open= is missing or empty, so at most one of the two becomes
    // a target.
    if (!autorun.open || autorun.open->empty())
        named(autorun.shellExecute, autorun.shellExecuteLine, QStringLiteral("shellexecute="), true);
    named(autorun.icon, autorun.iconLine, QStringLiteral("icon="), false);
}

} // namespace

MenuCheckResult CheckerRulesCheck::check(DiskTree& cd, const QString& programFolder, const menudef::CodePage& page)
{
    // The lookup and the checker's options must share this letter, or the paths the checker builds
    // would not be found in the tree.
    const char drive = DiskTreeLookup::driveFor(cd.root());
    const DiskTreeLookup files(cd, drive);
    menudef::CheckOptions options;
    options.programFolder = windowsFolder(drive, programFolder).toStdString();
    options.cdDrive = drive;
    options.codePage = &page;
    options.today = menudef::today();
    const menudef::CheckResult checked = menudef::checkMenus(files, options);

    // A menu's findings name the menu by its name in the program folder; others name a Windows path.
    const auto fileOf = [&](const std::string& file) {
        // Three cases: a path on the disc's drive becomes its disc path; a name without a colon,
        // such as "main.ini", is put under the program folder; a path with a colon that is not on
        // the disc stays as it is.
        if (const auto onDisc = files.discPath(file))
            return *onDisc;
        return file.find(':') == std::string::npos ? joined(programFolder, qs(file)) : qs(file);
    };

    MenuCheckResult result;
    result.findings.reserve(checked.findings.size());
    for (const menudef::Finding& f : checked.findings) {
        result.findings.push_back(f);
        result.findings.back().file = fileOf(f.file).toStdString();
    }
    result.menus = static_cast<int>(checked.menus.size());

    for (const std::string& menu : checked.menus) {
        const QString menuFile = joined(programFolder, qs(menu));
        result.targets.push_back({menuFile, 0, QStringLiteral("the menu"), menuFile, false});
        const std::string path = windowsFolder(drive, menuFile).toStdString();
        // Only the caption and the title bitmap are wanted here; a file too large for a menu has its finding.
        if (const auto size = files.fileSize(path); size && *size > menudef::kMenuFileLimit)
            continue;
        const auto bytes = files.read(path);
        if (!bytes)
            continue;
        const menudef::ReadResult read = menudef::readMenu(*bytes, 0, page);
        // Only the first menu can give the caption; if its own is empty, mainCaption stays empty
        // and no later menu fills it.
        if (result.mainCaption.isEmpty() && menu == checked.menus.front())
            result.mainCaption = qs(read.menu.caption);
        // Only a plain name is looked for in the program folder; a bitmap given with a path, or
        // not found there, adds no target.
        const QString bitmap = qs(read.menu.bitmap);
        if (!bitmap.isEmpty() && !bitmap.contains(QLatin1Char('\\')) && !bitmap.contains(QLatin1Char('/')) &&
            files.find(windowsFolder(drive, joined(programFolder, bitmap)).toStdString()))
            result.targets.push_back(
                {menuFile, 3, QStringLiteral("the title bitmap"), joined(programFolder, bitmap), false});
    }

    // Every target found on the disc's drive, spelled as the menu spells it.
    for (const menudef::ButtonAction& action : checked.actions) {
        // Exit and web page buttons need nothing from the disc, and a target that was not found
        // cannot be required of the image.
        if (!action.found || action.kind == menudef::ActionKind::Exit || action.kind == menudef::ActionKind::WebPage)
            continue;
        const menudef::CommandForm form = menudef::classifyCommand(action.command, drive);
        QString discPath;
        // A command placed in the program folder is joined to it as written. Otherwise the target
        // counts only if it maps to the disc; one elsewhere is dropped.
        if (form.place == menudef::Place::ProgramFolder) {
            discPath = joined(programFolder, qs(action.command));
        } else if (const auto onDisc = files.discPath(form.target)) {
            discPath = *onDisc;
        } else {
            continue;
        }
        // The caption is filled in last, so a "%1" inside it is not taken for a placeholder.
        result.targets.push_back({joined(programFolder, qs(action.file)), action.line,
                                  QStringLiteral("button %1 \"%2\"").arg(action.button).arg(qs(action.caption)),
                                  discPath, action.kind == menudef::ActionKind::Folder});
    }

    addAutorunTargets(files, drive, page, result);
    return result;
}

QByteArray CheckerRulesCheck::autorunText(const QString& programFolder, const QString& label,
                                          const QString& menuProgram, const QString& icon,
                                          const menudef::CodePage& page)
{
    // The folder arrives with "/" as on the disc, and Autorun.inf is read by Windows. When menudef
    // gives no text the result is an empty array, which callers must tell from a usable file.
    QString folder = programFolder;
    folder.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const auto text = menudef::autorunText(folder.toStdString(), label.toStdString(), menuProgram.toStdString(), page,
                                           icon.toStdString());
    return text ? QByteArray::fromStdString(*text) : QByteArray();
}

} // namespace quillora::disc
