#include "wizard/stages/AddButtonStage.h"

#include "menudef/MenuModel.h"
#include "platform/Twips.h"
#include "wizard/stages/StageForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace quillora::wizard {

AddButtonStage::AddButtonStage(StageForm& form, QGroupBox* frame)
{
    // The count is the last of the numbered texts, made here although its neighbours follow it.
    countText_ = new QLabel(frame);
    countText_->setObjectName(QStringLiteral("Label1[31]"));
    countText_->setWordWrap(true);
    countText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    countText_->setTextFormat(Qt::PlainText);
    platform::placeTwips(countText_, kInnerLeft, 360, kInnerWidth, 450);
    form.fixedText(frame,
                   QStringLiteral("Is this your last button for this menu, or would you like to add another button "
                                  "after this one?"),
                   kInnerLeft, 960, kInnerWidth, 615);
    anotherButtonBox_ = new QCheckBox(QStringLiteral("Yes, I would like to add another button."), frame);
    anotherButtonBox_->setObjectName(QStringLiteral("Check1"));
    anotherButtonBox_->setChecked(true);
    platform::placeTwips(anotherButtonBox_, kInnerLeft, 1740, kInnerWidth, 315);
}

void AddButtonStage::showFor(int button, int lastButton)
{
    // The author may always end the menu with fewer buttons; only the 20th can have no successor.
    if (button >= menudef::kMaxButtons) {
        anotherButtonBox_->setChecked(false);
        anotherButtonBox_->setEnabled(false);
    } else {
        anotherButtonBox_->setEnabled(true);
        anotherButtonBox_->setChecked(button != lastButton);
    }
    countText_->setText(QStringLiteral("You now have a total of %1 buttons on this menu.").arg(button));
    anotherButtonBox_->setFocus();
}

bool AddButtonStage::wantsAnother() const
{
    return anotherButtonBox_->isChecked();
}

} // namespace quillora::wizard
