/*
 * Builds the controls for the title graphic's frame delay and animation style, and reads them back
 * on request. The widgets themselves hold the values, so nothing has to be kept when the author
 * moves between stages. WizardWindow::finish() asks for both when it builds the menu.
 */
#include "wizard/stages/AnimationStage.h"

#include "menudef/MenuModel.h"
#include "platform/Controls.h"
#include "platform/Twips.h"
#include "wizard/stages/StageForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace quillora::wizard {

using platform::placeTwips;

AnimationStage::AnimationStage(StageForm& form, QGroupBox* frame)
{
    form.fixedText(frame,
                   QStringLiteral("If you wish to animate the title graphic, please enter the delay between frames."),
                   kInnerLeft, 300, kInnerWidth, 450);
    QLabel* delay = form.fixedText(frame, QStringLiteral("Frame Delay (ms)"), kInnerLeft, 855, 1575, 255);
    delayBox_ = new platform::AnsiLineEdit(frame);
    delayBox_->setObjectName(QStringLiteral("Text6"));
    delayBox_->setText(QStringLiteral("20"));
    delayBox_->setAccessibleName(delay->text());
    delay->setBuddy(delayBox_);
    placeTwips(delayBox_, 1740, 810, 1095, 315);

    styleFrame_ = new QGroupBox(QStringLiteral("Animation Style"), frame);
    styleFrame_->setObjectName(QStringLiteral("Frame1"));
    placeTwips(styleFrame_, kInnerLeft, 1230, kInnerWidth, 1800);
    // Rows 375 twips apart, from 270 to 1395; the last ends at 1740, inside the frame's 1800.
    for (int i = 0; i < 4; ++i) {
        styleOptions_[i] = optionButton(styleFrame_, QString::fromLatin1(menudef::kAnimationStyleCaptions[i].data()),
                                        QStringLiteral("Option1[%1]").arg(i), 120, 270 + i * 375, 3615, 345);
    }
    // One option is chosen from the start, so style() gives 0 unless the author picks another.
    styleOptions_[0]->setChecked(true);

    form.banner(4, frame, kInnerLeft, 3120);
    form.fixedText(
        frame,
        QStringLiteral("If you would like to animate your title graphic, then just provide the additional frames "
                       "in the format logo[x].bmp where \"logo\" is the name of your title graphic and [x] is the "
                       "frame number. The menu will then automatically start the animation."),
        kInnerLeft, 3405, kInnerWidth, 1020);
}

// The text is neither checked nor converted here; finish() passes it to
// menudef::NumberLine::typed().
QString AnimationStage::frameDelay() const
{
    return delayBox_->text();
}

// The index of the checked option is the number stored in the menu. It would also be 0 if none
// were checked.
int AnimationStage::style() const
{
    int style = 0;
    for (int i = 0; i < 4; ++i) {
        if (styleOptions_[i]->isChecked())
            style = i;
    }
    return style;
}

void AnimationStage::focus()
{
    delayBox_->setFocus();
}

} // namespace quillora::wizard
