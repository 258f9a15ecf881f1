#pragma once
// Desktop services that differ per system (platform/win, platform/unix).

#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace quillora::platform {

// Opens a file with its default program (ShellExecuteA on Windows). The result is not looked at.
// showCommand follows the Windows values (3 = maximised).
void shellOpen(QWidget* owner, const QString& windowsPath, const QString& workingFolder, int showCommand);

// Keeps a window above all others at the given place in pixels, shown but not activated.
void makeTopMost(QWidget* window, const QRect& pixels);

namespace testing {
// What shell open hands the system: on Windows the four arguments of its ShellExecuteA call.
struct ShellCall {
    quintptr window = 0;   // the owner's top-level native window, 0 for none
    QString file;          // as the system gets it (on Windows the ANSI bytes, read back)
    QString workingFolder; // null when none is given
    int showCommand = 0;
};
// Takes the place of the system call (tests must never start real programs); nullptr restores it.
void setShellOpenHook(std::function<void(const ShellCall& call)> hook);
} // namespace testing

} // namespace quillora::platform
