#include "platform/ShellParts.h"

#include <QWidget>

namespace quillora::platform {

namespace {

std::function<void(const testing::ShellCall&)>& hook()
{
    static std::function<void(const testing::ShellCall&)> h;
    return h;
}

} // namespace

namespace detail {

bool takenByTestHook(const testing::ShellCall& call)
{
    if (!hook())
        return false;
    hook()(call);
    return true;
}

void showOnTop(QWidget* window, const QRect& pixels)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Qt is told too, so that its own later updates of the window keep it on top.
    if (!(window->windowFlags() & Qt::WindowStaysOnTopHint))
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true); // this hides a shown window until show()
    window->show();
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->move(pixels.topLeft());
    window->resize(pixels.size() - frame);
}

} // namespace detail

namespace testing {

void setShellOpenHook(std::function<void(const ShellCall& call)> h)
{
    hook() = std::move(h);
}

} // namespace testing

} // namespace quillora::platform
