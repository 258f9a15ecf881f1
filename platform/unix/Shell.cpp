#include "platform/Shell.h"

#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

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
    if (hook()) {
        const quintptr window = owner ? quintptr(owner->window()->effectiveWinId()) : 0;
        hook()({window, windowsPath, workingFolder.isEmpty() ? QString() : workingFolder, showCommand});
        return;
    }
    QString host = findHostFile(windowsPath);
    if (host.isEmpty())
        host = toHostPath(windowsPath);
    // Where Windows would say that no program opens the file, the desktop says nothing: say it here.
    if (!host.isEmpty() && !QDesktopServices::openUrl(QUrl::fromLocalFile(host)))
        boxes().message(owner, desktopOpenFailure(host), programTitle(), Icon::Exclamation, Buttons::Ok);
}

void makeTopMost(QWidget* window, const QRect& pixels)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (!(window->windowFlags() & Qt::WindowStaysOnTopHint))
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true); // this hides a shown window until show()
    window->show();
    // The place is the outer frame's, as the window system's own placement call takes it.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->move(pixels.topLeft());
    window->resize(pixels.size() - frame);
}

namespace testing {
void setShellOpenHook(std::function<void(const ShellCall& call)> h)
{
    hook() = std::move(h);
}
} // namespace testing

} // namespace quillora::platform
