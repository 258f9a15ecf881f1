// Quilstart, the Quillora setup wizard.
#include "platform/CommandLine.h"
#include "platform/FirstFrame.h"
#include "platform/Program.h"
#include "platform/StartFolder.h"
#include "wizard/WizardWindow.h"

#include <QApplication>
#include <optional>

int main(int argc, char** argv)
{
    using namespace quillora;
    // This and the command line run before any QApplication exists, so a request that
    // answerWithoutDisplay settles ends the program with its status and no display connection.
    platform::keepFileSizeLimitsAsErrors();
    const platform::CommandLine commandLine(platform::ProgramKind::Wizard);
    if (const auto status = platform::answerWithoutDisplay(commandLine, argc, argv))
        return *status;
    // The optional bounds the lifetime of DisplayOpening: it is built just before QApplication and
    // destroyed by reset() straight after, not at the end of main.
    std::optional<platform::DisplayOpening> opening(std::in_place);
    QApplication app(argc, argv);
    opening.reset();
    platform::exitAtFirstFrameWhenAsked(app);
    platform::setProgramTitle(QStringLiteral("Quillora Setup Wizard"));
    // A status here ends the program before the window is built.
    if (const auto status = platform::settleStart(commandLine.readRunning(),
                                                  QStringLiteral("Quilstart: choose the folder for your new menu")))
        return *status;
    wizard::WizardWindow window;
    window.show();
    return app.exec();
}
