// Quiledit, the Quillora menu editor.
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "platform/CommandLine.h"
#include "platform/Program.h"
#include "platform/StartFolder.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace quillora;
    const platform::CommandLine commandLine(platform::ProgramKind::Editor);
    QCoreApplication::setApplicationName(commandLine.programName());
    const auto read = [&] {
        return commandLine.read(QCoreApplication::arguments(), qEnvironmentVariable("QUILLORA_FOLDER"),
                                QCoreApplication::applicationDirPath());
    };
    // --help and --version answer on a terminal without a display.
    if (platform::CommandLine::asksForTextOnly(argc, argv)) {
        QCoreApplication core(argc, argv);
        return platform::settleStart(read(), QString()).value_or(0);
    }
    QApplication app(argc, argv);
    platform::setProgramTitle(QStringLiteral("Quillora Menu Editor"));
    const platform::StartRequest request = read();
    platform::SingleInstance instance;
    // A second copy ends at once, before it asks, shows or writes anything.
    if (request.outcome == platform::StartRequest::Outcome::Start && !instance.acquire())
        return 0;
    if (const auto status = platform::settleStart(request, QStringLiteral("Quiledit: choose the folder of your menu")))
        return *status;
    editor::EditorState state;
    const auto window = editor::EditorWindow::start(state, instance, request.fileArgument);
    if (!window)
        return 0;
    return app.exec();
}
