// Quiledit, the Quillora menu editor.
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "platform/CommandLine.h"
#include "platform/FirstFrame.h"
#include "platform/Program.h"
#include "platform/StartFolder.h"

#include <QApplication>
#include <optional>

// Takes the editor from command line to event loop in stages, several of which can end the program
// early: answers needing no display come before QApplication exists, and the window opens only
// once the start request is settled.
int main(int argc, char** argv)
{
    using namespace quillora;
    platform::keepFileSizeLimitsAsErrors();
    const platform::CommandLine commandLine(platform::ProgramKind::Editor);
    if (const auto status = platform::answerWithoutDisplay(commandLine, argc, argv))
        return *status;
    // Held in an optional so that reset() destroys it right after QApplication is constructed, not
    // at the end of main.
    std::optional<platform::DisplayOpening> opening(std::in_place);
    QApplication app(argc, argv);
    opening.reset();
    platform::exitAtFirstFrameWhenAsked(app);
    platform::setProgramTitle(QStringLiteral("Quillora Menu Editor"));
    const platform::StartRequest request = commandLine.readRunning();
    platform::SingleInstance instance;
    // A second copy ends at once, before it asks, shows or writes anything.
    if (request.outcome == platform::StartRequest::Outcome::Start && !instance.acquire())
        return 0;
    // An outcome other than Start gets here without acquire() having been called.
    if (const auto status = platform::settleStart(request, QStringLiteral("Quiledit: choose the folder of your menu")))
        return *status;
    // Declared before window, as instance is, so both are destroyed after it.
    editor::EditorState state;
    const auto window = editor::EditorWindow::start(state, instance, request.fileArgument);
    if (!window)
        return 0;
    return app.exec();
}
