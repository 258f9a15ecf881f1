/*
 * Asks for a caption in a single text box and hands the text back exactly as it stands there. The
 * box holds the only copy, so caption() reflects whatever has been typed up to the moment of the
 * call, and an empty box gives an empty string.
 */
#include "wizard/stages/CaptionStage.h"

#include "platform/Controls.h"
#include "platform/Twips.h"
#include "wizard/stages/StageForm.h"

#include <QGroupBox>
#include <QLabel>

namespace quillora::wizard {

CaptionStage::CaptionStage(StageForm& form, QGroupBox* frame)
{
    QLabel* question = form.fixedText(frame, QStringLiteral("What Caption would you like your program to have?"),
                                      kInnerLeft, 300, kInnerWidth, 450);
    captionBox_ = new platform::AnsiLineEdit(frame);
    captionBox_->setObjectName(QStringLiteral("Text2"));
    captionBox_->setAccessibleName(question->text());
    // The question is the box's buddy and also gives its accessible name, so changing the wording
    // changes what screen readers announce.
    question->setBuddy(captionBox_);
    platform::placeTwips(captionBox_, kInnerLeft, 780, kInnerWidth, 315);
    form.fixedText(frame,
                   QStringLiteral("A caption not only personalizes you menu, but can help to identify your menu in "
                                  "the Windows TaskBar (without a caption the button will be blank), and can help "
                                  "Users navigate back to your menu if other screens cover it."),
                   kInnerLeft, 1260, kInnerWidth, 1500);
}

QString CaptionStage::caption() const
{
    return captionBox_->text();
}

void CaptionStage::focus()
{
    captionBox_->setFocus();
}

} // namespace quillora::wizard
