#include "checker/FolderCheck.h"

#include "menudef/KitMenuProgram.h"
#include "menudef/MenuFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace quillora::checker {

namespace {

// The folder's menu program, when it is there and is not the kit's own: only the kit's reads UTF-8 menus.
// Nothing when there is none (quildisc puts the kit's own in) or it is the kit's.
std::optional<QString> otherMenuProgram(const QString& folder)
{
    const auto found = platform::findFile(platform::joinPath(folder, QStringLiteral("Quillora.exe")));
    if (!found)
        return std::nullopt;
    QFile file(found->host);
    if (!file.open(QIODevice::ReadOnly))
        return found->windows;
    const QByteArray bytes = file.read(static_cast<qint64>(menudef::kKitMenuProgramLimit));
    if (menudef::isKitMenuProgram(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return std::nullopt;
    return found->windows;
}

// What the folder's code page means for its findings: a file of the record's name that is no record, and
// UTF-8 menus that the folder's own menu program cannot read.
void codePageFindings(const QString& folder, const platform::FolderCodePage& page, menudef::CodePageSource source,
                      std::vector<menudef::Finding>& findings)
{
    if (!page.problem.isEmpty())
        findings.push_back(menudef::codePageRecordFinding(platform::joinPath(folder, page.recordName).toStdString(),
                                                          page.problem.toStdString(), *page.page, source));
    if (page.page->isUtf8())
        if (const auto program = otherMenuProgram(folder))
            findings.push_back(menudef::utf8MenuProgramFinding(program->toStdString()));
}

} // namespace

menudef::CheckResult checkFolder(const menudef::FileLookup& files, menudef::CheckOptions options,
                                 const platform::FolderCodePage& page, menudef::CodePageSource source, bool wholeFolder)
{
    const QString folder = QString::fromStdString(options.programFolder);
    options.codePage = page.page;
    menudef::CheckResult result = menudef::checkMenus(files, options);
    codePageFindings(folder, page, source, result.findings);
    // A menu whose name the file system cannot decode is in no listing, so no rule would ever see it.
    if (wholeFolder)
        for (const std::string& name : platform::undecodableNames(folder))
            if (menudef::matchesSubMenuMask(name))
                result.findings.push_back(
                    {"name-encoding", menudef::Severity::Error, name, 0,
                     "the name is not valid in the file system's encoding (UTF-8), so no program can open this "
                     "menu by its name: rename it"});
    // Without a drive of its own the CD's folder is only a folder of C:, where the CD form finds nothing.
    const QChar drive = options.cdDrive ? QChar(QLatin1Char(options.cdDrive)) : folder.at(0).toUpper();
    if (platform::isWholeFileSystem(drive)) {
        const QString cdFolder = QFileInfo(platform::toHostPath(folder)).absolutePath();
        result.findings.insert(
            result.findings.begin(),
            {"no-drive-table", menudef::Severity::Info, folder.toStdString(), 0,
             QStringLiteral("the program folder lies on no drive of its own, so %1: is the file system's root and "
                            "the CD's files are looked for there: give the CD's folder its letter with --drives "
                            "%2=%3")
                 .arg(drive, platform::driveLetterFor(cdFolder), cdFolder)
                 .toStdString()});
    }
    return result;
}

} // namespace quillora::checker
