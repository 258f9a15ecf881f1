// The setup wizard's window on each of its eleven stages.
#include "Shots.h"

#include "platform/Program.h"
#include "wizard/WizardWindow.h"

#include <QCheckBox>
#include <QPushButton>

namespace quillora::tools {
namespace {

void wizardStages(const QString& outputFolder)
{
    platform::setProgramTitle(QStringLiteral("Quillora Setup Wizard"));
    wizard::WizardWindow window;
    // Every stage, the optional ones included; the controls are found as automation finds them.
    window.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(false);
    for (int stage = 0; stage <= window.lastStage(); ++stage) {
        saveShot(&window, outputFolder, QStringLiteral("wizard_Form1_stage%1").arg(stage, 2, 10, QLatin1Char('0')));
        if (window.currentStage() == 8)
            window.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(false);
        window.findChild<QPushButton*>(QStringLiteral("Command1[1]"))->click();
    }
}

const ShotRegistrar registrar("setup wizard", wizardStages);

} // namespace
} // namespace quillora::tools
