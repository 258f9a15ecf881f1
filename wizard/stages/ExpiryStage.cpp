/*
 * Collects an optional expiry date in three boxes and a message in a fourth, and copies them into
 * the menu's settings. checkDate should pass before writeTo is called, because writeTo converts
 * the text without testing it. Both treat an empty part as allowed, and writeTo stores it as -1.
 * The boxes hold the only copy of the input until then.
 */
#include "wizard/stages/ExpiryStage.h"

#include "menudef/Menu.h"
#include "menudef/Numeric.h"
#include "platform/Controls.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "wizard/stages/StageForm.h"

#include <QGroupBox>
#include <QLabel>

namespace quillora::wizard {

using platform::placeTwips;

ExpiryStage::ExpiryStage(StageForm& form, QGroupBox* frame) : window_(frame->window())
{
    form.fixedText(
        frame,
        QStringLiteral("Your Menu may be a product catalogue, or other CD which has a limited lifespan. After the "
                       "CD expires you may wish to pass a message to the User."),
        kInnerLeft, 255, kInnerWidth, 750);
    form.banner(3, frame, kInnerLeft, 1020);
    form.fixedText(frame,
                   QStringLiteral("If you do not want any expiry message to appear then do not enter a date below."),
                   kInnerLeft, 1305, kInnerWidth, 450);
    QLabel* date = form.fixedText(frame, QStringLiteral("Expiry Date"), kInnerLeft, 1800, kInnerWidth, 255);
    QFont bold = date->font();
    bold.setBold(true);
    date->setFont(bold);
    const std::array<QString, 3> parts = {QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("Day")};
    // Columns start 1320 twips apart and are 1170 wide, leaving a gap of 150. The loop order of
    // year, month, day fixes the indexes that writeTo reads.
    for (int i = 0; i < 3; ++i) {
        const double left = kInnerLeft + i * 1320;
        QLabel* part = form.fixedText(frame, parts[i], left, 2070, 1170, 255);
        dateBoxes_[i] = new platform::AnsiLineEdit(frame);
        dateBoxes_[i]->setObjectName(QStringLiteral("Text5[%1]").arg(i));
        dateBoxes_[i]->setAccessibleName(parts[i]);
        part->setBuddy(dateBoxes_[i]);
        placeTwips(dateBoxes_[i], left, 2325, 1170, 315);
    }
    QLabel* message = form.fixedText(frame, QStringLiteral("Expiry Message"), kInnerLeft, 2760, kInnerWidth, 255);
    messageBox_ = new platform::AnsiTextEdit(frame);
    messageBox_->setObjectName(QStringLiteral("Text7"));
    messageBox_->setAccessibleName(message->text());
    messageBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of being typed into the message.
    messageBox_->setTabChangesFocus(true);
    message->setBuddy(messageBox_);
    placeTwips(messageBox_, kInnerLeft, 3015, kInnerWidth, 1320);
}

bool ExpiryStage::checkDate()
{
    // Stops at the first part that is not numeric, so the author gets one message at a time with
    // the focus already on the box to correct. Empty parts pass, because a date is optional. Only
    // the number format is tested here, not whether the parts form a real date.
    for (platform::AnsiLineEdit* part : dateBoxes_) {
        if (!part->text().isEmpty() && !menudef::isNumeric(part->text().toStdString())) {
            part->setFocus();
            platform::plainMessage(window_, QStringLiteral("Field not recognised as numeric."));
            return false;
        }
    }
    return true;
}

void ExpiryStage::writeTo(menudef::MenuSettings& settings)
{
    // An empty part is written as -1, put into its box for the writing and taken out again after.
    for (platform::AnsiLineEdit* part : dateBoxes_) {
        // With the box filled in, all three parts go through the same conversion below. For 2030
        // with no month or day, the settings receive 2030, -1 and -1.
        if (part->text().isEmpty())
            part->setText(QStringLiteral("-1"));
    }
    settings.expiryYear = menudef::NumberLine::typed(dateBoxes_[0]->text().toStdString());
    settings.expiryMonth = menudef::NumberLine::typed(dateBoxes_[1]->text().toStdString());
    settings.expiryDay = menudef::NumberLine::typed(dateBoxes_[2]->text().toStdString());
    for (platform::AnsiLineEdit* part : dateBoxes_) {
        // Empties any box that reads "-1", including one where the author typed it, as both mean
        // that the part is not set.
        if (part->text() == QLatin1String("-1"))
            part->setText(QString());
    }
    // The message is copied as typed, and an empty box gives an empty message.
    settings.message = messageBox_->text().toStdString();
}

void ExpiryStage::focus()
{
    dateBoxes_[0]->setFocus();
}

} // namespace quillora::wizard
