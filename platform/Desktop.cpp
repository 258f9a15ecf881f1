/*
 * Passes a URL to the hook if one is set, otherwise to QDesktopServices.
 */
#include "platform/Desktop.h"

#include <QDesktopServices>

namespace quillora::platform {

namespace {
std::function<bool(const QUrl&)>& hook()
{
    // Built on the first call, empty, whatever the order of static initialisation.
    static std::function<bool(const QUrl&)> h;
    return h;
}
} // namespace

bool openWithDesktop(const QUrl& url)
{
    if (hook())
        return hook()(url);
    return QDesktopServices::openUrl(url);
}

namespace testing {
void setDesktopOpenHook(std::function<bool(const QUrl& url)> h)
{
    // An empty h makes openWithDesktop's test false again.
    hook() = std::move(h);
}
} // namespace testing

} // namespace quillora::platform
