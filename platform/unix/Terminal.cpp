#include "platform/Terminal.h"

#include <QString>
#include <QtGlobal>
#include <unistd.h>

namespace quillora::platform {

bool standardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

bool displayAvailable()
{
    // A Qt platform of its own (offscreen, eglfs, vnc) needs no display server; X and Wayland do.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")) &&
        !platform.startsWith(QLatin1String("wayland")))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace quillora::platform
