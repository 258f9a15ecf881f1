#include "platform/StartFolder.h"

#include "platform/HostFolders.h"
#include "platform/MessageBoxes.h"
#include "platform/Modal.h"
#include "platform/Terminal.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <cstdio>

namespace quillora::platform {

std::optional<int> settleStart(const StartRequest& request, const QString& chooserCaption)
{
    switch (request.outcome) {
    case StartRequest::Outcome::Answered:
        std::fputs(request.text.toLocal8Bit().constData(), stdout);
        return 0;
    case StartRequest::Outcome::BadUsage:
        std::fputs(request.text.toLocal8Bit().constData(), stderr);
        // Started from a desktop (a double-click on a menu file), nobody reads standard error: say it in a box.
        if (!detail::standardErrorIsTerminal() && qobject_cast<QApplication*>(QCoreApplication::instance()))
            plainMessage(nullptr, request.text.section(QLatin1Char('\n'), 0, 0));
        return 2;
    case StartRequest::Outcome::Start:
        break;
    }
    QString folder = request.programFolder;
    if (folder.isEmpty() && request.chooseFolder) {
        // Shown through the modal seam, so tests answer it on every system (the native one included).
        QFileDialog chooser(nullptr, chooserCaption, QDir::homePath());
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
        if (showModal(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return 0;
        folder = chooser.selectedFiles().first();
        if (folder.isEmpty())
            return 0;
    }
    if (!folder.isEmpty())
        useProgramFolder(folder);
    return std::nullopt;
}

std::optional<int> answerWithoutDisplay(const CommandLine& commandLine, int& argc, char** argv)
{
    QCoreApplication::setApplicationName(commandLine.programName());
    // The whole command line is read before any window: help, the version, and a bad option said where it is
    // read (a terminal, or anywhere when no window could be shown), need no display.
    const QCoreApplication core(argc, argv);
    const StartRequest request = commandLine.readRunning();
    const bool answerHere =
        request.outcome == StartRequest::Outcome::Answered ||
        (request.outcome == StartRequest::Outcome::BadUsage && (standardErrorIsTerminal() || !displayAvailable()));
    if (!answerHere)
        return std::nullopt;
    return settleStart(request, QString()).value_or(0);
}

} // namespace quillora::platform
