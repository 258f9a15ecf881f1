#include "platform/MenuSaving.h"

#include "menudef/MenuFile.h"
#include "platform/CodePages.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"

#include <algorithm>

namespace quillora::platform {

namespace {

// When a folder's code page changes, every menu the menu program reads there (the main menu and the
// sub-menus, quil*.ini) is rewritten in the new one, or the record would make them read garbled.
bool convertMenus(const QString& folder, const menudef::CodePage& from, const menudef::CodePage& to, QString* error)
{
    for (const QString& name : fileNames(folder)) {
        if (!menudef::matchesSubMenuMask(name.toStdString()))
            continue;
        const QString path = joinPath(folder, name);
        QString problem;
        const auto bytes = readMenuFile(path, &problem);
        if (!bytes) {
            *error = name + QStringLiteral(": ") + (problem.isEmpty() ? QStringLiteral("cannot be read") : problem);
            return false;
        }
        const std::string_view raw(bytes->constData(), static_cast<std::size_t>(bytes->size()));
        // Plain ASCII is the same in every code page the kit knows.
        if (std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            continue;
        const auto converted = to.encode(from.decode(raw));
        if (!converted) {
            *error = QStringLiteral("%1 holds text that %2 cannot hold")
                         .arg(name, QString::fromUtf8(to.name().data(), static_cast<qsizetype>(to.name().size())));
            return false;
        }
        if (!writeFileAtomically(path, *converted, error)) {
            *error = name + QStringLiteral(": ") + *error;
            return false;
        }
    }
    return true;
}

// The folder's record made to say the code page the menu is saved in, the other menus moved to it first.
bool keepCodePageRecord(const QString& folder, const menudef::CodePage& page, QString* error)
{
    const FolderCodePage current = folderCodePage(folder);
    if (!needsCodePageRecord(current, page))
        return true;
    if (current.page != &page && !convertMenus(folder, *current.page, page, error))
        return false;
    return writeCodePageRecord(folder, page, error);
}

} // namespace

bool saveMenuFile(QWidget* parent, const menudef::Menu& menu, const QString& fileName,
                  const std::function<void()>& onWritten)
{
    const menudef::CodePage& page = textCodePage();
    const auto bytes = menu.toLines(programTitle().toStdString(), programVersion(), page);
    if (!bytes) {
        plainMessage(parent, QString::fromStdString(bytes.reason()));
        return false;
    }
    // The name may not lead into another folder (menus live in the program folder only), nor hold
    // characters a Windows file name cannot.
    QString reason;
    QString caution;
    if (!isFileName(fileName) || !keepCodePageRecord(programFolder(), page, &reason) ||
        !writeFileAtomically(joinPath(programFolder(), fileName), *bytes, &reason, &caution)) {
        showWriteFailed(parent, reason);
        return false;
    }
    if (onWritten)
        onWritten();
    // Saved all the same when the disk did not confirm the folder: the author is told the file may not last.
    QString text = QStringLiteral("Menu successfully created and saved.");
    if (!caution.isEmpty())
        text += QStringLiteral("\r\r") + caution;
    plainMessage(parent, text);
    return true;
}

void showWriteFailed(QWidget* parent, const QString& reason)
{
    QString text = QStringLiteral("Unable to write, please check filename entered and try again");
    // The system's reason, so a failing disk is told apart from a mistyped name.
    if (!reason.isEmpty())
        text += QStringLiteral("\r\r") + reason;
    plainMessage(parent, text);
}

} // namespace quillora::platform
