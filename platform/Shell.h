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
// Replaces shell open (tests must never start real programs); nullptr restores it.
void setShellOpenHook(std::function<void(const QString& windowsPath)> hook);
} // namespace testing

} // namespace quillora::platform
