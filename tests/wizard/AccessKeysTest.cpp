// Every stage of the wizard, and its file location dialog, give each access key to one control, and each label's
// key leads to a control.
#include "WizardHarness.h"

#include "wizard/FileLocationDialog.h"

namespace quillora::wizard::testing {
namespace {

TEST(WizardAccessKeys, EachStageGivesEachAccessKeyToOneControl)
{
    WizardRun run;
    WizardWindow& w = run.start();
    auto* next = quillora::testing::control<QPushButton>(&w, QStringLiteral("Command1[1]"));
    // Next from stage to stage with one button: stage 8 says no other button follows.
    QList<int> visited;
    while (!visited.contains(w.currentStage())) {
        const int stage = w.currentStage();
        visited << stage;
        SCOPED_TRACE(w.windowTitle().toStdString());
        EXPECT_EQ(quillora::testing::accessKeyFaults(&w), QStringList());
        if (stage == 8) {
            auto* another = quillora::testing::control<QCheckBox>(&w, QStringLiteral("Check1"));
            if (another->isChecked())
                run.click(another);
        }
        run.click(next);
    }
    EXPECT_EQ(visited.last(), w.lastStage());
}

TEST(WizardAccessKeys, TheFileLocationDialogGivesEachAccessKeyToOneControl)
{
    WizardRun run;
    WizardWindow& w = run.start();
    FileLocationResult result;
    FileLocationDialog dialog(&w, result);
    EXPECT_EQ(quillora::testing::accessKeyFaults(&dialog), QStringList());
}

} // namespace
} // namespace quillora::wizard::testing
