#include "platform/Shell.h"

#include <QWidget>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace quillora::platform {

namespace {
std::function<void(const QString&)>& hook()
{
    static std::function<void(const QString&)> h;
    return h;
}
} // namespace

void shellOpen(QWidget* owner, const QString& windowsPath, const QString& workingFolder, int showCommand)
{
    if (hook()) {
        hook()(windowsPath);
        return;
    }
    const HWND hwnd = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    const QByteArray file = windowsPath.toLocal8Bit();
    const QByteArray folder = workingFolder.toLocal8Bit();
    ShellExecuteA(hwnd, nullptr, file.constData(), nullptr, folder.isEmpty() ? nullptr : folder.constData(),
                  showCommand);
}

void makeTopMost(QWidget* window, const QRect& pixels)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (!window->isVisible())
        window->show();
    SetWindowPos(reinterpret_cast<HWND>(window->winId()), HWND_TOPMOST, pixels.x(), pixels.y(), pixels.width(),
                 pixels.height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

namespace testing {
void setShellOpenHook(std::function<void(const QString& windowsPath)> h)
{
    hook() = std::move(h);
}
} // namespace testing

} // namespace quillora::platform
