/*
 * Builds the last stage's controls and decides whether the typed name can be used for the menu
 * file. The mask question is put when the name box loses the focus, or by fileNameToSave if the
 * text has changed since it was last put. checkedName_ links the two paths by holding the last
 * text dealt with. fileNameToSave then runs its two refusals and hands back the name; it writes no
 * file itself.
 */
#include "wizard/stages/FinishStage.h"

#include "menudef/DiscName.h"
#include "menudef/MenuFile.h"
#include "platform/Controls.h"
#include "platform/MenuSaving.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Twips.h"
#include "wizard/stages/StageForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace quillora::wizard {

using platform::placeTwips;

FinishStage::FinishStage(StageForm& form, QGroupBox* frame, std::function<void()> finish) : window_(frame->window())
{
    form.fixedText(frame,
                   QStringLiteral("Congratulations! The Quillora Setup Wizard has now collected all the information "
                                  "it requires to set up your menu. Click \"Finish\" to save your menu now."),
                   kInnerLeft, 300, kInnerWidth, 900);
    QLabel* name = form.fixedText(frame, QStringLiteral("INI Filename"), kInnerLeft, 1290, kInnerWidth, 255);
    nameBox_ = new platform::AnsiLineEdit(frame);
    nameBox_->setObjectName(QStringLiteral("Text9"));
    nameBox_->setText(QStringLiteral("Quillora.ini"));
    checkedName_ = nameBox_->text(); // the default fits the mask
    nameBox_->setAccessibleName(name->text());
    name->setBuddy(nameBox_);
    placeTwips(nameBox_, kInnerLeft, 1545, kInnerWidth, 315);
    QObject::connect(nameBox_, &platform::AnsiLineEdit::lostFocus, this, [this] { offerSubMenuName(); });

    finishButton_ = new QPushButton(QStringLiteral("&Finish"), frame);
    finishButton_->setObjectName(QStringLiteral("Command7"));
    placeTwips(finishButton_, kInnerLeft + kInnerWidth - 1215, 2160, 1215, 375);
    // finish is moved into the connection, so it must not be used after this line.
    QObject::connect(finishButton_, &QPushButton::clicked, this, std::move(finish));

    form.banner(1, frame, kInnerLeft, 3120);
    form.fixedText(frame,
                   QStringLiteral("If you would like to change your menu, you can simply open the INI file in the "
                                  "Menu Editor. The Menu Editor (Quileditor.exe) will allow you to change individual "
                                  "elements in your menu, without having to go through the wizard again."),
                   kInnerLeft, 3405, kInnerWidth, 1020);
}

std::optional<QString> FinishStage::fileNameToSave()
{
    if (nameBox_->text() != checkedName_)
        offerSubMenuName();
    // Read only now, because accepting the offer above replaces the text in the box.
    const QString name = nameBox_->text();
    if (!platform::isFileName(name)) {
        platform::showWriteFailed(window_);
        return std::nullopt;
    }
    // The menu goes onto a CD with its folder: a name Windows would not open from there is refused now.
    if (const auto problem = menudef::discNameProblem(name.toStdString(), platform::textCodePage())) {
        platform::plainMessage(window_, QStringLiteral("The menu file's name \"%1\" %2.\r\rThe menu was not saved.")
                                            .arg(name, QString::fromStdString(problem->text)));
        return std::nullopt;
    }
    return name;
}

void FinishStage::focusFinish()
{
    finishButton_->setFocus();
}

// The mask is an offer, not a condition: after a No the name stays as typed and can still be
// saved.
void FinishStage::offerSubMenuName()
{
    const QString question = QStringLiteral(
        "Please note that the INI must conform to a \"quil*.ini\" mask for normal submenus. Your current entry does "
        "not conform to this mask, would you like the Wizard to change it?");
    // Keeps only the first four characters of the entry, so "mymenu.txt" becomes "quilmyme.ini".
    const auto conform = [this] { nameBox_->setText(QStringLiteral("quil") + nameBox_->text().left(4) + ".ini"); };

    if (!menudef::matchesSubMenuMask(nameBox_->text().toStdString())) {
        if (nameBox_->text().left(4).toLower() != QLatin1String("quil") &&
            platform::askYesNo(window_, question, platform::programTitle(), platform::Icon::None))
            conform();
        // Reads the box afresh: a Yes to the first question has already given the name its ".ini",
        // so this one is skipped. After a No, a name that also lacks the extension brings the same
        // question again.
        if (nameBox_->text().right(4).toLower() != QLatin1String(".ini") &&
            platform::askYesNo(window_, question, platform::programTitle(), platform::Icon::None))
            conform();
    }
    // Recorded after any change and also after a No, so the same text is not asked about again
    // when Finish is pressed.
    checkedName_ = nameBox_->text();
}

} // namespace quillora::wizard
