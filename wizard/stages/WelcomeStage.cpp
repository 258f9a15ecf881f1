/*
 * Fills the opening frame with a greeting, a banner, a check box and a note about preparing a
 * bitmap. The check box is the only control kept after construction, and necessaryOnly() reads it
 * live, so a change made by the user shows at the next call.
 */
#include "wizard/stages/WelcomeStage.h"

#include "platform/Twips.h"
#include "wizard/stages/StageForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace quillora::wizard {

WelcomeStage::WelcomeStage(StageForm& form, QGroupBox* frame)
{
    form.fixedText(frame, QStringLiteral("This wizard will help you create your menu in Quillora quickly and easily."),
                   kInnerLeft, 360, kInnerWidth, 600);
    form.banner(0, frame, kInnerLeft, 1200);
    necessaryOnlyBox_ = new QCheckBox(QStringLiteral("Show only necessary stages."), frame);
    necessaryOnlyBox_->setObjectName(QStringLiteral("Check2"));
    // Checked by default, so the short run of stages applies unless the user clears it.
    necessaryOnlyBox_->setChecked(true);
    platform::placeTwips(necessaryOnlyBox_, kInnerLeft, 1680, kInnerWidth, 315);
    QLabel* note = form.fixedText(frame, QStringLiteral("Please note:"), kInnerLeft, 2400, kInnerWidth, 255);
    // font() hands back the label's font, so changing a copy alters only the weight and keeps
    // family and size.
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    form.fixedText(frame,
                   QStringLiteral("In order to complete the setup of your menu, you must specify a bitmap for your "
                                  "title graphic. You may wish to prepare your images before proceeding with this "
                                  "Wizard."),
                   kInnerLeft, 2700, kInnerWidth, 1200);
}

bool WelcomeStage::necessaryOnly() const
{
    return necessaryOnlyBox_->isChecked();
}

} // namespace quillora::wizard
