/*
 * Follows the menus from Quillora.ini through their sub-menus and sorts what they name into
 * targets, when the tree holds it, and findings, when it does not. A separate check reads an
 * Autorun.inf and reports why it would start nothing, and a writer makes such a file. An entry of
 * the tree has two paths: names are looked up and reported by the disc path, while the bytes are
 * read through the host path. The calls share no state, so they can come in any order.
 */
#include "disc/MissingTargetCheck.h"

#include "menudef/Cp1252.h"
#include "menudef/MenuFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace quillora::disc {

namespace {

QString qs(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The empty folder is the CD's root: without this case a name there would get a leading "/",
// unlike the paths used elsewhere here.
QString join(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

// A command's Windows path from the CD's root as "/"-separated names: "\docs\guide.txt" -> "docs/guide.txt".
QString discPathOf(const QString& command)
{
    // Skipping empty parts drops the leading slash, a trailing one and doubled ones; "." names go
    // too, so "\docs\.\a.txt" gives "docs/a.txt" and "\" alone gives "", the root. A ".." is left
    // as it stands.
    QString path = command;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    names.removeAll(QStringLiteral("."));
    return names.join(QLatin1Char('/'));
}

} // namespace

// Works through a queue of menu names relative to programFolder, so menus are read level by level,
// the main menu first. When Quillora.ini is not there, the result comes back with menus at 0 and
// no finding.
MenuCheckResult MissingTargetCheck::checkMenus(const DiskTree& cd, const QString& programFolder)
{
    MenuCheckResult result;
    QStringList queue{QStringLiteral("Quillora.ini")};
    QSet<QString> seen;
    while (!queue.isEmpty()) {
        const QString name = queue.takeFirst();
        const DiskEntry* entry = cd.findIgnoringCase(join(programFolder, name));
        // Two menus may name each other; the set of paths already read ends that circle. The paths
        // are compared in lower case because the lookup ignores case as well.
        if (!entry || entry->kind != DiskEntry::Kind::File || seen.contains(entry->path.toLower()))
            continue;
        seen.insert(entry->path.toLower());
        QFile file(entry->hostPath);
        if (!file.open(QIODevice::ReadOnly)) {
            result.findings.push_back({entry->path, 0, Severity::Error, QStringLiteral("unreadable-menu"),
                                       QStringLiteral("cannot be read: %1").arg(file.errorString())});
            // An unreadable menu is reported but not counted in menus, and the sub-menus still in
            // the queue are read all the same.
            continue;
        }
        const QByteArray bytes = file.readAll();
        const auto read = menudef::readMenu(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        ++result.menus;
        // The queue starts with the main menu alone, and sub-menus join it only from a menu that
        // was read, so the first one counted is the main menu.
        if (result.menus == 1)
            result.mainCaption = qs(read.menu.caption);

        const QString bitmap = qs(read.menu.bitmap);
        if (!bitmap.isEmpty()) {
            MenuTarget target{entry->path, 3, QStringLiteral("title bitmap"), join(programFolder, bitmap), false};
            if (!cd.findIgnoringCase(target.discPath))
                result.findings.push_back({entry->path, 3, Severity::Error, QStringLiteral("missing-bitmap"),
                                           QStringLiteral("title bitmap %1 is not in the program folder").arg(bitmap)});
            else
                result.targets.push_back(target);
        }

        for (std::size_t i = 0; i < read.menu.buttons.size(); ++i) {
            const auto& button = read.menu.buttons[i];
            const int line = 13 + 5 * static_cast<int>(i);
            const QString command = qs(button.command);
            // The caption goes in last, so a "%1" or "%2" inside it is not taken for a place to
            // fill.
            const QString what = QStringLiteral("button %1 \"%2\"").arg(i + 1).arg(qs(button.caption));
            if (command.isEmpty())
                continue;
            // A leading slash of either kind marks a path from the CD's root. Commands that are
            // neither this nor a bare name matching the sub-menu mask, such as
            // "C:\Windows\notepad.exe", are passed over without a finding or a target.
            if (command.startsWith(QLatin1Char('\\')) || command.startsWith(QLatin1Char('/'))) {
                // A slash at the end asks for a folder: "\docs\" is missing when docs is a file,
                // and "\docs" is missing when docs is a folder.
                const bool folder = command.endsWith(QLatin1Char('\\')) || command.endsWith(QLatin1Char('/'));
                MenuTarget target{entry->path, line, what, discPathOf(command), folder};
                // The root has the empty path and needs no lookup; it counts as there, so a
                // command of "\" becomes a target.
                const DiskEntry* found = target.discPath.isEmpty() ? nullptr : cd.findIgnoringCase(target.discPath);
                const bool there =
                    target.discPath.isEmpty() || (found && (folder ? found->kind == DiskEntry::Kind::Folder
                                                                   : found->kind != DiskEntry::Kind::Folder));
                if (there)
                    result.targets.push_back(target);
                else
                    result.findings.push_back({entry->path, line, Severity::Error, QStringLiteral("missing-target"),
                                               QStringLiteral("%1: %2 is not on the CD").arg(what, command)});
            } else if (!command.contains(QLatin1Char('\\')) && !command.contains(QLatin1Char('/')) &&
                       !command.contains(QLatin1Char(':')) && menudef::matchesSubMenuMask(button.command)) {
                MenuTarget target{entry->path, line, what, join(programFolder, command), false};
                if (cd.findIgnoringCase(target.discPath)) {
                    result.targets.push_back(target);
                    // The bare name is queued, since the loop above joins the program folder to
                    // it. Whether that menu was read before is decided there, so here it may be
                    // queued twice.
                    queue << command;
                } else {
                    result.findings.push_back(
                        {entry->path, line, Severity::Error, QStringLiteral("missing-submenu"),
                         QStringLiteral("%1: sub-menu %2 is not in the program folder").arg(what, command)});
                }
            }
        }
    }
    return result;
}

std::vector<Finding> MissingTargetCheck::checkAutorun(const DiskTree& cd, const QString& autorunPath,
                                                      const QString& programFolder)
{
    std::vector<Finding> findings;
    const DiskEntry* entry = cd.find(autorunPath);
    QFile file(entry ? entry->hostPath : QString());
    // The entry is tested before the open, so a file object without a path is not opened.
    if (!entry || !file.open(QIODevice::ReadOnly)) {
        findings.push_back(
            {autorunPath, 0, Severity::Error, QStringLiteral("autorun-unreadable"), QStringLiteral("cannot be read")});
        return findings;
    }
    const QString text = qs(menudef::decodeCp1252(file.readAll().toStdString()));
    bool inSection = false;
    bool section = false;
    QString open;
    int openLine = 0;
    // "\r\n" must come first among the choices: with "\r" ahead of it a Windows line end would
    // split twice, and the line numbers reported below would be about double.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Another section's heading turns inSection off, so an open= there is not taken, while
            // section remembers that [autorun] was met at all.
            inSection = line.compare(QStringLiteral("[autorun]"), Qt::CaseInsensitive) == 0;
            section = section || inSection;
        } else if (inSection && line.startsWith(QStringLiteral("open="), Qt::CaseInsensitive)) {
            // The 5 is the length of "open=". A later open= line in the section replaces an
            // earlier one, together with its line number.
            open = line.mid(5).trimmed();
            openLine = static_cast<int>(i) + 1;
        }
    }
    if (!section) {
        findings.push_back({autorunPath, 0, Severity::Error, QStringLiteral("autorun-no-section"),
                            QStringLiteral("no [autorun] section: nothing starts when the disc is inserted")});
        return findings;
    }
    if (open.isEmpty()) {
        findings.push_back({autorunPath, 0, Severity::Error, QStringLiteral("autorun-no-open"),
                            QStringLiteral("no open= line: nothing starts when the disc is inserted")});
        return findings;
    }
    // What follows the first blank is taken as arguments: "Quillora\Quillora.exe /x" leaves
    // "Quillora\Quillora.exe", looked up as "Quillora/Quillora.exe".
    QString program = open.section(QLatin1Char(' '), 0, 0);
    const QString discPath = discPathOf(program);
    const DiskEntry* target = cd.findIgnoringCase(discPath);
    // A path without "/" after discPathOf() lies in the root, so "open=Quillora.exe" is reported
    // even when that file exists.
    if (!target || target->kind != DiskEntry::Kind::File)
        findings.push_back({autorunPath, openLine, Severity::Error, QStringLiteral("autorun-open-missing"),
                            QStringLiteral("open=%1 names no file on the CD").arg(program)});
    else if (!discPath.contains(QLatin1Char('/')))
        findings.push_back({autorunPath, openLine, Severity::Error, QStringLiteral("autorun-open-root"),
                            QStringLiteral("open=%1 lies in the root: the menu program must sit in a subfolder "
                                           "(%2)")
                                .arg(program, programFolder)});
    return findings;
}

QByteArray MissingTargetCheck::autorunText(const QString& programFolder)
{
    QString folder = programFolder;
    folder.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Both %1 are filled by the one arg() call: "Apps/Menu" gives "open=Apps\Menu\Quillora.exe"
    // and the icon from the same folder. The text is encoded in the code page checkAutorun()
    // decodes.
    const QString text = QStringLiteral("[autorun]\r\nopen=%1\\Quillora.exe\r\nicon=%1\\Gen_CD.ico\r\n").arg(folder);
    return QByteArray::fromStdString(menudef::encodeCp1252Replacing(text.toStdString()));
}

} // namespace quillora::disc
