// Quilstart, the Quillora setup wizard.
#include "platform/CommandLine.h"
#include "platform/Program.h"
#include "platform/StartFolder.h"
#include "wizard/WizardWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace quillora;
    const platform::CommandLine commandLine(platform::ProgramKind::Wizard);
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
    platform::setProgramTitle(QStringLiteral("Quillora Setup Wizard"));
    if (const auto status =
            platform::settleStart(read(), QStringLiteral("Quilstart: choose the folder for your new menu")))
        return *status;
    wizard::WizardWindow window;
    window.show();
    return app.exec();
}
