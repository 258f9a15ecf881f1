/*
 * Provides the caption box that the menu's buttons share. WizardWindow loads it with setCaption()
 * when it turns to a button and reads it with caption() when it keeps one, so the box holds the
 * current button's text only.
 */
#include "wizard/stages/ButtonCaptionStage.h"

#include "platform/Controls.h"
#include "platform/Twips.h"
#include "wizard/stages/StageForm.h"

#include <QGroupBox>
#include <QLabel>

namespace quillora::wizard {

ButtonCaptionStage::ButtonCaptionStage(StageForm& form, QGroupBox* frame)
{
    form.fixedText(frame,
                   QStringLiteral("Please type the caption you want to appear on this button. Entry must be at least "
                                  "one character long."),
                   kInnerLeft, 300, kInnerWidth, 615);
    QLabel* caption = form.fixedText(frame, QStringLiteral("Button Caption"), kInnerLeft, 1020, kInnerWidth, 255);
    captionBox_ = new platform::AnsiLineEdit(frame);
    captionBox_->setObjectName(QStringLiteral("Text3"));
    // Taken from the label, so the visible and the accessible name cannot differ.
    captionBox_->setAccessibleName(caption->text());
    caption->setBuddy(captionBox_);
    // The label ends at 1020 + 255 = 1275, just above the box at 1290.
    platform::placeTwips(captionBox_, kInnerLeft, 1290, kInnerWidth, 315);

    form.banner(2, frame, kInnerLeft, 2160);
    form.fixedText(frame,
                   QStringLiteral("If you want to provide a keyboard shortcut for your Users, then simply precede "
                                  "the character you want to designate as the shortcut with an ampersand (&). This "
                                  "will cause the following letter to be underlined, and when the User clicks ALT+ "
                                  "[character] the button will be clicked. Try not to precede more than one button "
                                  "with a particular character in the same menu, or the User will have to press the "
                                  "shortcut to highlight the button, then <Enter> to click."),
                   kInnerLeft, 2445, kInnerWidth, 1980);
}

// Returned as typed, with any ampersand that marks a shortcut still in it.
QString ButtonCaptionStage::caption() const
{
    return captionBox_->text();
}

// Replaces the whole text; an empty caption clears the box, as at start-up.
void ButtonCaptionStage::setCaption(const QString& caption)
{
    captionBox_->setText(caption);
}

void ButtonCaptionStage::focus()
{
    captionBox_->setFocus();
}

} // namespace quillora::wizard
