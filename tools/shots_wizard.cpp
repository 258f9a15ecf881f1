// The setup wizard's window on each of its eleven stages.
#include "Shots.h"

#include "platform/Program.h"
#include "wizard/WizardWindow.h"

#include <QCheckBox>

namespace quillora::tools {
namespace {

void wizardStages(const QString& outputFolder)
{
    platform::setProgramTitle(QStringLiteral("Quillora Setup Wizard"));
    wizard::WizardWindow window;
    window.Check2->setChecked(false);
    for (int stage = 0; stage <= window.lastStage(); ++stage) {
        saveShot(&window, outputFolder, QStringLiteral("wizard_Form1_stage%1").arg(stage, 2, 10, QLatin1Char('0')));
        if (window.currentStage() == 8)
            window.Check1->setChecked(false);
        window.Command1_Click(1);
    }
}

const ShotRegistrar registrar("setup wizard", wizardStages);

} // namespace
} // namespace quillora::tools
