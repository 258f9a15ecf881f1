#include "platform/StartFolder.h"

#include "platform/HostFolders.h"
#include "platform/MessageBoxes.h"
#include "platform/Modal.h"
#include "platform/Terminal.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <cstdio>
#include <cstdlib>
#include <vector>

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
    if (answerHere)
        return settleStart(request, QString()).value_or(0);
    if (request.outcome == StartRequest::Outcome::Start && !displayAvailable())
        return cannotOpenADisplay(QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set"));
    return std::nullopt;
}

int cannotOpenADisplay(const QString& reason)
{
    std::fprintf(stderr, "%s: cannot open a display: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(reason));
    return 2;
}

namespace {

struct HeldMessage {
    QtMsgType type;
    int line;
    QString text;
    QByteArray file, function, category; // what the message's context pointed into
};

QtMessageHandler toolkitHandler = nullptr;
std::vector<HeldMessage>* heldMessages = nullptr;

void holdWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // The toolkit's own first complaint names the display it could not reach.
        QString reason = text.section(QLatin1Char('\n'), 0, 0);
        for (const HeldMessage& held : *heldMessages)
            if (held.category.startsWith("qt.qpa")) {
                reason = held.text.section(QLatin1Char('\n'), 0, 0);
                break;
            }
        std::fflush(stdout);
        std::_Exit(cannotOpenADisplay(reason));
    }
    HeldMessage held{type, context.line, text, context.file, context.function, context.category};
    heldMessages->push_back(std::move(held));
}

} // namespace

DisplayOpening::DisplayOpening()
{
    heldMessages = new std::vector<HeldMessage>;
    toolkitHandler = qInstallMessageHandler(holdWhileOpening);
}

DisplayOpening::~DisplayOpening()
{
    qInstallMessageHandler(toolkitHandler);
    for (HeldMessage& held : *heldMessages) {
        const QMessageLogContext context(held.file.isNull() ? nullptr : held.file.constData(), held.line,
                                         held.function.isNull() ? nullptr : held.function.constData(),
                                         held.category.isNull() ? nullptr : held.category.constData());
        if (toolkitHandler)
            toolkitHandler(held.type, context, held.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(held.text));
    }
    delete heldMessages;
    heldMessages = nullptr;
}

} // namespace quillora::platform
