#include "platform/Shell.h"

#include "platform/ShellParts.h"

#include <QWidget>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace quillora::platform {

void shellOpen(QWidget* owner, const QString& windowsPath, const QString& workingFolder, int showCommand)
{
    const HWND hwnd = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    const QByteArray file = windowsPath.toLocal8Bit();
    const QByteArray folder = workingFolder.toLocal8Bit();
    const char* directory = folder.isEmpty() ? nullptr : folder.constData();
    if (detail::takenByTestHook({reinterpret_cast<quintptr>(hwnd), QString::fromLocal8Bit(file),
                                 directory ? QString::fromLocal8Bit(directory) : QString(), showCommand}))
        return;
    ShellExecuteA(hwnd, nullptr, file.constData(), nullptr, directory, showCommand);
}

void makeTopMost(QWidget* window, const QRect& pixels)
{
    // Qt places the window, so its geometry is right at once and the invisible resize borders of newer Windows
    // leave no gap; the system call then puts the window above all others.
    detail::showOnTop(window, pixels);
    SetWindowPos(reinterpret_cast<HWND>(window->winId()), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

} // namespace quillora::platform
