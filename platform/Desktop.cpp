/*
 * Opens a URL through one replaceable function held for the whole process, or through Qt when none
 * is set, and words the message for a failed open separately, by checking the system afresh.
 */
#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace quillora::platform {

namespace {
// Returned by reference so that the setter and openWithDesktop share one object; it starts empty,
// and nothing here locks it.
std::function<bool(const QUrl&)>& hook()
{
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

QString desktopOpenFailure(const QString& what)
{
#ifndef Q_OS_WIN
    // Qt hands files and addresses to xdg-open; without it nothing at all can be opened.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return QStringLiteral("Nothing could open %1: the program xdg-open is missing. Install the package "
                              "xdg-utils (sudo apt install xdg-utils).")
            .arg(what);
#endif
    // Reached on Windows without any check, elsewhere only once xdg-open was found.
    return QStringLiteral("Nothing could open %1: no program for that kind of file is set up. Install one, or "
                          "choose one in the desktop's settings.")
        .arg(what);
}

namespace testing {
void setDesktopOpenHook(std::function<bool(const QUrl& url)> h)
{
    hook() = std::move(h);
}
} // namespace testing

} // namespace quillora::platform
