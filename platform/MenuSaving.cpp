#include "platform/MenuSaving.h"

#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"

namespace quillora::platform {

bool saveMenuFile(QWidget* parent, const menudef::Menu& menu, const QString& fileName,
                  const std::function<void()>& onWritten)
{
    std::string refusal;
    const auto bytes = menu.toLines(programTitle().toStdString(), programVersion(), &refusal);
    if (!bytes) {
        plainMessage(parent, QString::fromStdString(refusal));
        return false;
    }
    // The name may not lead into another folder (menus live in the program folder only), nor hold
    // characters a Windows file name cannot.
    QString reason;
    QString caution;
    if (!isFileName(fileName) || !writeFileAtomically(joinPath(programFolder(), fileName), *bytes, &reason, &caution)) {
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
