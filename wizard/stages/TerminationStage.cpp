/*
 * Builds a frame with two option buttons, one for keeping the menu up and one for exiting, and
 * turns the pair into a single bool. The buttons themselves hold the answer, so exits() and
 * setExits() work directly on them and no separate flag can fall out of step.
 */
#include "wizard/stages/TerminationStage.h"

#include "wizard/stages/StageForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace quillora::wizard {

TerminationStage::TerminationStage(StageForm& form, QGroupBox* frame)
{
    form.fixedText(frame,
                   QStringLiteral("Would you like the Menu to exit when the User clicks on this button, or would you "
                                  "like the menu to remain up?"),
                   kInnerLeft, 300, kInnerWidth, 615);
    remainOption_ =
        optionButton(frame, QStringLiteral("I would like the menu to remain up after the User clicks this button."),
                     QStringLiteral("Option3[0]"), kInnerLeft, 1020, kInnerWidth, 495);
    exitOption_ = optionButton(frame, QStringLiteral("I would like the menu to exit when the User clicks this button."),
                               QStringLiteral("Option3[1]"), kInnerLeft, 1590, kInnerWidth, 495);
    // One option is checked from the start, so exits() returns false until the user or
    // setExits(true) changes it.
    remainOption_->setChecked(true);
    form.fixedText(frame,
                   QStringLiteral("Please Note: This does not affect the use of an Exit Button. To create an Exit "
                                  "Button (that does not execute a command when clicked, but only exits the menu), "
                                  "simply leave the command blank."),
                   kInnerLeft, 2280, kInnerWidth, 1200);
}

bool TerminationStage::exits() const
{
    return exitOption_->isChecked();
}

// Checks the wanted button and relies on radio buttons under one parent being exclusive to clear
// the other.
void TerminationStage::setExits(bool exits)
{
    (exits ? exitOption_ : remainOption_)->setChecked(true);
}

} // namespace quillora::wizard
