/*
 * Opens a file with the desktop's own handler, unless a test hook takes the request first, and
 * passes topmost windows on to the desktop code.
 */
#include "platform/Shell.h"

#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/ShellParts.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace quillora::platform {

void shellOpen(QWidget* owner, const QString& windowsPath, const QString& workingFolder, int showCommand)
{
    const quintptr window = owner ? quintptr(owner->window()->effectiveWinId()) : 0;
    // The working folder and show command go no further than this hook; openUrl gets the path
    // alone.
    if (detail::takenByTestHook(
            {window, windowsPath, workingFolder.isEmpty() ? QString() : workingFolder, showCommand}))
        return;
    // When no file is found, the translated path still lets the failure message name it; if that
    // is empty too, nothing is opened or reported.
    QString host = findHostFile(windowsPath);
    if (host.isEmpty())
        host = toHostPath(windowsPath);
    // Where Windows would say that no program opens the file, the desktop says nothing: say it here.
    if (!host.isEmpty() && !QDesktopServices::openUrl(QUrl::fromLocalFile(host)))
        boxes().message(owner, desktopOpenFailure(host), programTitle(), Icon::Exclamation, Buttons::Ok);
}

void makeTopMost(QWidget* window, const QRect& pixels)
{
    detail::showOnTop(window, pixels);
}

} // namespace quillora::platform
