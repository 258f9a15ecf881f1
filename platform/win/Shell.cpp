#include "platform/Shell.h"

#include <QWidget>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace quillora::platform {

namespace {
std::function<void(const testing::ShellCall&)>& hook()
{
    static std::function<void(const testing::ShellCall&)> h;
    return h;
}
} // namespace

void shellOpen(QWidget* owner, const QString& windowsPath, const QString& workingFolder, int showCommand)
{
    const HWND hwnd = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    const QByteArray file = windowsPath.toLocal8Bit();
    const QByteArray folder = workingFolder.toLocal8Bit();
    const char* directory = folder.isEmpty() ? nullptr : folder.constData();
    if (hook()) {
        hook()({reinterpret_cast<quintptr>(hwnd), QString::fromLocal8Bit(file),
                directory ? QString::fromLocal8Bit(directory) : QString(), showCommand});
        return;
    }
    ShellExecuteA(hwnd, nullptr, file.constData(), nullptr, directory, showCommand);
}

void makeTopMost(QWidget* window, const QRect& pixels)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Qt is told too, so that its own later updates of the window keep it on top.
    if (!(window->windowFlags() & Qt::WindowStaysOnTopHint))
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true); // this hides a shown window until show()
    window->show();
    // The place is the outer frame's. Qt places it, so its geometry is right at once and the invisible
    // resize borders of newer Windows leave no gap; the system call then puts the window above all others.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->move(pixels.topLeft());
    window->resize(pixels.size() - frame);
    SetWindowPos(reinterpret_cast<HWND>(window->winId()), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

namespace testing {
void setShellOpenHook(std::function<void(const ShellCall& call)> h)
{
    hook() = std::move(h);
}
} // namespace testing

} // namespace quillora::platform
