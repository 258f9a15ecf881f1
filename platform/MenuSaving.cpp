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
Result<void> convertMenus(const QString& folder, const menudef::CodePage& from, const menudef::CodePage& to)
{
    for (const QString& name : fileNames(folder)) {
        if (!menudef::matchesSubMenuMask(name.toStdString()))
            continue;
        const QString path = joinPath(folder, name);
        const auto bytes = readFile(path, menudef::FileKind::Menu);
        if (!bytes)
            return failure(name + QStringLiteral(": ") +
                           (bytes.reason().tooLarge ? bytes.reason().reason : QStringLiteral("cannot be read")));
        const std::string_view raw(*bytes);
        // Plain ASCII is the same in every code page the kit knows.
        if (std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            continue;
        const auto converted = to.encode(from.decode(raw));
        if (!converted)
            return failure(
                QStringLiteral("%1 holds text that %2 cannot hold")
                    .arg(name, QString::fromUtf8(to.name().data(), static_cast<qsizetype>(to.name().size()))));
        if (const auto written = writeFileAtomically(path, *converted); !written)
            return failure(name + QStringLiteral(": ") + written.reason());
    }
    return {};
}

// The folder's record made to say the code page the menu is saved in, the other menus moved to it first.
Result<void> keepCodePageRecord(const QString& folder, const menudef::CodePage& page)
{
    const FolderCodePage current = folderCodePage(folder);
    if (!needsCodePageRecord(current, page))
        return {};
    if (current.page != &page)
        if (auto converted = convertMenus(folder, *current.page, page); !converted)
            return converted;
    return writeCodePageRecord(folder, page);
}

// The record kept, then the menu written.
Result<Written> writeMenuFile(const QString& fileName, const std::string& bytes, const menudef::CodePage& page)
{
    if (const auto kept = keepCodePageRecord(programFolder(), page); !kept)
        return failure(kept.reason());
    return writeFileAtomically(joinPath(programFolder(), fileName), bytes);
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
    if (!isFileName(fileName)) {
        showWriteFailed(parent);
        return false;
    }
    const auto written = writeMenuFile(fileName, *bytes, page);
    if (!written) {
        showWriteFailed(parent, written.reason());
        return false;
    }
    if (onWritten)
        onWritten();
    // Saved all the same when the disk did not confirm the folder: the author is told the file may not last.
    QString text = QStringLiteral("Menu successfully created and saved.");
    if (!written->caution.isEmpty())
        text += QStringLiteral("\r\r") + written->caution;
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
