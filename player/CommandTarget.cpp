/*
 * Works out what a button's command leads to and words it for the user. resolveCommand() sorts the
 * command into a kind by its text alone, then looks for it on this machine, and records either a
 * host path or a problem with its code. The order of its tests matters, since drive and CD paths
 * must be ruled out before web addresses, and sub-menus before ordinary files. wouldText() and
 * actionText() then build their sentences from that result without looking at the disk again.
 */
#include "player/CommandTarget.h"

#include "menudef/MenuFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <QRegularExpression>
#include <QStringList>

namespace quillora::player {

namespace {

const QString kDash = QStringLiteral(" \u2014 ");

bool isProgram(const QString& path)
{
    static const QStringList extensions = {QStringLiteral(".exe"), QStringLiteral(".com"), QStringLiteral(".bat"),
                                           QStringLiteral(".cmd"), QStringLiteral(".pif"), QStringLiteral(".scr")};
    for (const QString& extension : extensions)
        if (path.endsWith(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isWebAddress(const QString& command)
{
    // At least two characters must stand before the colon, so "mailto:" is a scheme and the drive
    // "C:" is not.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(command).hasMatch() || command.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
}

bool isInside(const QString& path, const QString& folder)
{
    // The closing backslash keeps a namesake out: "D:\menu2\a.txt" starts with "D:\menu" but not
    // with "D:\menu\".
    const QString prefix = folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
    return path.compare(folder, Qt::CaseInsensitive) == 0 || path.startsWith(prefix, Qt::CaseInsensitive);
}

// A path as written, with ".." and "." resolved, so the folder test sees where it really leads.
QString normalised(const QString& windowsPath)
{
    const QString host = platform::toHostPath(windowsPath);
    if (host.isEmpty())
        return windowsPath;
    const QString back = platform::toWindowsPath(host);
    // A final backslash lost on the way through the host path is put back.
    if (windowsPath.endsWith(QLatin1Char('\\')) && !back.endsWith(QLatin1Char('\\')))
        return back + QLatin1Char('\\');
    return back;
}

// Needs out.kind set beforehand, since it decides between the folder and the file search. The
// target is filled in even when nothing is found, and the messages quote the command as written.
void locate(CommandTarget& out, const QString& windowsPath, const QString& written, bool onCd)
{
    out.target = windowsPath;
    if (out.kind == TargetKind::Folder) {
        const QString folder = platform::findFolder(windowsPath);
        if (!folder.isEmpty())
            out.hostPath = platform::toHostPath(folder);
    } else {
        out.hostPath = platform::findHostFile(windowsPath);
    }
    if (!out.hostPath.isEmpty())
        return;
    out.code = QStringLiteral("missing-target");
    const QString drive = windowsPath.left(2);
    // The missing drive is tested first, because the last message shows the host path, which would
    // be empty here.
    if (platform::toHostPath(windowsPath).isEmpty())
        out.problem = QStringLiteral("%1 names the drive %2, which this machine does not have").arg(written, drive);
    else if (onCd)
        out.problem = QStringLiteral("%1 is not on the CD (%2)").arg(written, windowsPath);
    else
        out.problem = QStringLiteral("%1 is not on this machine (%2)").arg(written, platform::toHostPath(windowsPath));
}

} // namespace

CommandTarget resolveCommand(const QString& command, const QString& programFolder)
{
    CommandTarget out;
    // An empty command keeps the defaults: kind Exit and no problem.
    if (command.isEmpty())
        return out;

    // isLetter() also accepts letters such as "é", hence the ASCII limit. A CD path starts with
    // one backslash, not two, so "\\server\x" is not one.
    const bool hasDrive = command.size() >= 2 && command.at(1) == QLatin1Char(':') && command.at(0).isLetter() &&
                          command.at(0).unicode() < 128;
    const bool onCd = command.startsWith(QLatin1Char('\\')) && !command.startsWith(QStringLiteral("\\\\"));
    if (!hasDrive && !onCd && isWebAddress(command)) {
        out.kind = TargetKind::WebPage;
        // "www.example.com" is opened as the browser would take it typed in.
        out.target = command.contains(QLatin1Char(':')) ? command : QStringLiteral("http://") + command;
        return out;
    }
    const bool bare = !platform::hasPathSeparator(command);
    // Only a command without a path separator can be a sub-menu; others go on to be a folder,
    // program or document.
    if (bare && menudef::matchesSubMenuMask(command.toStdString())) {
        out.kind = TargetKind::SubMenu;
        out.target = command;
        const QString path = platform::joinPath(programFolder, command);
        out.hostPath = platform::findHostFile(path);
        if (out.hostPath.isEmpty()) {
            out.code = QStringLiteral("missing-submenu");
            out.problem = QStringLiteral("the sub-menu %1 is not in the program folder (%2)").arg(command, path);
        }
        return out;
    }

    QString path;
    // With the program folder "D:\menu", "\docs\a.txt" becomes "D:\docs\a.txt", while "..\x.txt"
    // is joined to the folder and resolved to "D:\x.txt", which the test below refuses.
    if (hasDrive)
        path = command;
    else if (onCd)
        path = programFolder.left(2) + command;
    else
        path = normalised(platform::joinPath(programFolder, command));
    // The final backslash is tested first, so "setup.exe\" is a folder.
    out.kind = command.endsWith(QLatin1Char('\\')) ? TargetKind::Folder
               : isProgram(command)                ? TargetKind::Program
                                                   : TargetKind::Document;
    if (!hasDrive && !onCd && !isInside(path, programFolder)) {
        // A name without a drive is taken in the program folder, and must stay there.
        out.target = path;
        out.code = QStringLiteral("outside-folder");
        out.problem = QStringLiteral("%1 leads outside the program folder").arg(command);
        return out;
    }
    locate(out, path, command, onCd);
    return out;
}

// actionText() rewrites this text, so each sentence it passes on must start with "would " and a
// verb that takes a plain "s".
QString wouldText(const CommandTarget& target, const QString& argument)
{
    switch (target.kind) {
    case TargetKind::Exit:
        return QStringLiteral("would close the menu");
    case TargetKind::SubMenu:
        return QStringLiteral("would open the menu %1").arg(target.target) + kDash + target.hostPath;
    case TargetKind::Program: {
        const QString line = argument.isEmpty() ? target.target : target.target + QLatin1Char(' ') + argument;
        return QStringLiteral("would start %1").arg(line) + kDash + target.hostPath;
    }
    case TargetKind::Document:
        return QStringLiteral("would open %1").arg(target.target) + kDash + target.hostPath;
    case TargetKind::Folder:
        return QStringLiteral("would open the folder %1").arg(target.target) + kDash + target.hostPath;
    case TargetKind::WebPage:
        return QStringLiteral("would open the web page %1").arg(target.target);
    }
    return {};
}

QString actionText(const CommandTarget& target, const QString& argument, bool mainMenu)
{
    if (!target.found())
        return target.problem;
    if (target.kind == TargetKind::Exit)
        return mainMenu ? QStringLiteral("ends the menu") : QStringLiteral("goes back to the menu before");
    QString text = wouldText(target, argument);
    // "would open D:\a.txt" loses its first six characters, and the "s" goes in at the first space
    // left: "opens D:\a.txt".
    text.remove(0, QStringLiteral("would ").size());
    // "open" -> "opens", "start" -> "starts", "close" -> "closes"
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    text.insert(space < 0 ? text.size() : space, QLatin1Char('s'));
    return text;
}

} // namespace quillora::player
