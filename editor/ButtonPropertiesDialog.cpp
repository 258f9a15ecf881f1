/*
 * Shows one button's caption, command, argument, height and exit flag for editing and writes them
 * back on OK. The constructor builds and connects the controls and then loads the button;
 * storeButton() checks the entries before it stores them. The height lives in two forms, the
 * stored text and the place of the scroll bar, and chosenHeight() picks between them by
 * heightSet_. Cancel leaves the list alone, except for heights that setAllHeights() has already
 * written to it.
 */
#include "editor/ButtonPropertiesDialog.h"

#include "editor/Icons.h"
#include "menudef/MenuModel.h"
#include "menudef/Numeric.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace quillora::editor {

namespace {

constexpr int kDefaultHeight = menudef::kDefaultButtonHeight;
constexpr int kMaxHeight = 100;

// A height text from a hand-edited file may not fit the scroll bar: put it at the nearer end,
// and show the default height for a text that is no number at all.
int heightForScrollBar(const std::string& text)
{
    // The bar holds 0 to 100, so "250" is shown at 100 and "-5" at 0. A number too large for 16
    // bits, such as 70000, has no value here and goes to an end by its sign in the next step.
    if (const auto exact = menudef::roundToInt16(text))
        return std::clamp<int>(*exact, 0, kMaxHeight);
    if (const auto number = menudef::parseNumber(text))
        return *number < 0 ? 0 : kMaxHeight;
    return kDefaultHeight;
}

const QString kPathAdvice = QStringLiteral("Just a note to say you should add a leading slash, \"\\\"\r\n"
                                           "\r\n"
                                           "UNLESS the button is to another INI File...\r\n"
                                           "an Internet Address, or a Specified Drive (C:\\dir\\doc.txt)");

const QString kBlankCommandQuestion = QStringLiteral("Do you want a Blank Command?\r\n"
                                                     "\r\n"
                                                     "A Button with a blank Command will function\r\n"
                                                     "as an Exit Button in the program");

} // namespace

// The index must name an existing button: at() throws for another one, -1 included, which the cast
// turns into a huge number. The list must outlive the dialog and keep its order while the dialog
// is open.
ButtonPropertiesDialog::ButtonPropertiesDialog(QWidget* parent, std::vector<menudef::ButtonLines>& buttons, int index)
    : QDialog(parent), buttons_(buttons), index_(index)
{
    setObjectName(QStringLiteral("Form3"));
    // CustomizeWindowHint switches off the usual window decorations, so the title and the close
    // button have to be asked for by name.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Button Properties"));
    setFont(platform::designFont(font()));
    const QRect place = platform::twipsRect(5775, 3240, 4095, 4935);
    setGeometry(place);
    // The controls stand at fixed places without a layout, so a window of another size would only
    // cut them off or leave a gap.
    setFixedSize(place.size());

    const auto makeLabel = [](QWidget* parent, const char* name, const QString& text) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    const auto makeText = [this](const char* name, const QString& accessibleName) {
        auto* box = new platform::AnsiLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(accessibleName);
        return box;
    };

    // The doubled "&&" shows as one "&" because the label has a buddy.
    captionLabel_ =
        makeLabel(this, "Label1[0]", QStringLiteral("Enter the Caption for this button (&& creates shortcut)"));
    platform::placeTwips(captionLabel_, 120, 120, 3855, 255);
    captionBox_ = makeText("Text1[0]", QStringLiteral("Enter the Caption for this button (& creates shortcut)"));
    platform::placeTwips(captionBox_, 120, 360, 3855, 285);
    captionLabel_->setBuddy(captionBox_);

    commandLabel_ = makeLabel(this, "Label1[1]", QStringLiteral("Enter the Command or link for this button."));
    // This width of 3015 must not exceed the 3855 used below: std::clamp needs its lower bound no
    // greater than its upper one.
    platform::placeTwips(commandLabel_, 120, 840, 3015, 255);
    // In the fonts used here the text is wider than its place and would lose its end: the label grows to the
    // width it needs, as far as the right edge of the box below it.
    commandLabel_->resize(std::clamp(commandLabel_->sizeHint().width(), commandLabel_->width(),
                                     platform::twipsRect(120, 0, 3855, 0).width()),
                          commandLabel_->height());
    commandBox_ = makeText("Text1[1]", commandLabel_->text());
    platform::placeTwips(commandBox_, 120, 1080, 3855, 285);
    commandLabel_->setBuddy(commandBox_);

    argumentLabel_ = makeLabel(this, "Label1[2]", QStringLiteral("Commandline Argument (programs only)"));
    platform::placeTwips(argumentLabel_, 120, 1560, 3015, 255);
    argumentBox_ = makeText("Text1[2]", argumentLabel_->text());
    platform::placeTwips(argumentBox_, 120, 1800, 3855, 285);
    argumentLabel_->setBuddy(argumentBox_);

    heightFrame_ = new QGroupBox(QStringLiteral("Button Height"), this);
    heightFrame_->setObjectName(QStringLiteral("Frame1"));
    platform::placeTwips(heightFrame_, 120, 2280, 3855, 1455);

    heightLabel_ = makeLabel(heightFrame_, "Label1[3]", QStringLiteral("Height of Button in Pixels"));
    platform::placeTwips(heightLabel_, 120, 360, 2655, 255);
    // The default is only a first text; showHeight() replaces it at the end of the load.
    heightValue_ = makeLabel(heightFrame_, "Label2", QString::number(kDefaultHeight));
    heightValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::placeTwips(heightValue_, 2760, 360, 975, 255);

    heightBar_ = new platform::HorizontalScrollBar(heightFrame_);
    heightBar_->setObjectName(QStringLiteral("HScroll1"));
    heightBar_->setAccessibleName(heightLabel_->text());
    // The same limits that heightForScrollBar() keeps to, so the bar does not move the place it is
    // given on loading. If they differed, storedHeightAt_ would no longer match the bar and the
    // stored text would count as changed.
    heightBar_->setRange(0, kMaxHeight);
    heightBar_->setPageStep(8);
    // Lets the bar be reached by Tab as well as by a click, as the tab order below expects.
    heightBar_->setFocusPolicy(Qt::StrongFocus);
    platform::placeTwips(heightBar_, 120, 600, 3615, 255);
    heightLabel_->setBuddy(heightBar_);

    setAllHeightsButton_ = new QPushButton(QStringLiteral("Set All Heights"), heightFrame_);
    setAllHeightsButton_->setObjectName(QStringLiteral("Command2"));
    platform::placeTwips(setAllHeightsButton_, 2040, 960, 1695, 375);
    defaultHeightButton_ = new QPushButton(QStringLiteral("Default"), heightFrame_);
    defaultHeightButton_->setObjectName(QStringLiteral("Command3"));
    platform::placeTwips(defaultHeightButton_, 120, 960, 1695, 375);

    exitCheck_ = new QCheckBox(QStringLiteral("Exit Quillora when this button is clicked."), this);
    exitCheck_->setObjectName(QStringLiteral("Check1"));
    platform::placeTwips(exitCheck_, 120, 3960, 3855, 255);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("Command1[0]"));
    // Enter presses OK from the text boxes, while a push button that has the focus takes Enter for
    // itself.
    okButton_->setDefault(true);
    platform::placeTwips(okButton_, 1680, 4440, 1095, 375);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Command1[1]"));
    platform::placeTwips(cancelButton_, 2880, 4440, 1095, 375);

    // The three boxes, the exit check and OK/Cancel come first; the height controls follow.
    setTabOrder(captionBox_, commandBox_);
    setTabOrder(commandBox_, argumentBox_);
    setTabOrder(argumentBox_, exitCheck_);
    setTabOrder(exitCheck_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    setTabOrder(cancelButton_, heightBar_);
    setTabOrder(heightBar_, defaultHeightButton_);
    setTabOrder(defaultHeightButton_, setAllHeightsButton_);

    // Connected before the load, so setting the bar there already runs heightChanged(), which
    // reads storedHeightAt_.
    connect(heightBar_, &QScrollBar::valueChanged, this, [this] { heightChanged(); });
    connect(defaultHeightButton_, &QPushButton::clicked, this, [this] { useDefaultHeight(); });
    connect(setAllHeightsButton_, &QPushButton::clicked, this, [this] { setAllHeights(); });
    connect(okButton_, &QPushButton::clicked, this, [this] { storeButton(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // Load
    setWindowIcon(previewIcon());
    const menudef::ButtonLines& button = buttons_.at(static_cast<std::size_t>(index_));
    captionBox_->setText(QString::fromStdString(button.caption));
    commandBox_->setText(QString::fromStdString(button.command));
    argumentBox_->setText(QString::fromStdString(button.argument));
    // The text is kept as it was read, beside the place it is shown at. Both must be set before
    // the bar moves, because heightChanged() compares with the place and shows the text.
    storedHeight_ = button.height;
    storedHeightAt_ = heightForScrollBar(storedHeight_);
    platform::trySetValue(heightBar_, storedHeightAt_);
    // A number other than 0 ticks the box, and text that is no number leaves it clear: "1" and
    // "-1" tick it, "x" does not.
    exitCheck_->setChecked(menudef::roundToInt16(button.exitFlag).value_or(0) != 0);
    // The bar sends no signal when it already stands at the value, as a new bar does for 0, so the
    // flag and the shown height are settled here in either case.
    heightSet_ = false;
    showHeight();
    captionBox_->setFocus();
}

// With a stored "250" the bar stands at 100: moving it to 90 chooses "90", and moving it back to
// 100 brings "250" back, not "100".
void ButtonPropertiesDialog::heightChanged()
{
    // The place the stored height is shown at stands for it, so moving away and back loses nothing.
    heightSet_ = heightBar_->value() != storedHeightAt_;
    showHeight();
}

// Unless a new height was chosen, the stored text goes back character for character, so an OK that
// only changes the caption does not rewrite a height the bar cannot show.
std::string ButtonPropertiesDialog::chosenHeight() const
{
    return heightSet_ ? std::to_string(heightBar_->value()) : storedHeight_;
}

void ButtonPropertiesDialog::showHeight()
{
    // A hand-edited file may hold any text here; the narrow label shows its beginning at most.
    constexpr qsizetype kLongestShown = 64;
    // Only the display is cut; storing uses the whole text.
    heightValue_->setText(QString::fromStdString(chosenHeight()).left(kLongestShown));
}

void ButtonPropertiesDialog::useDefaultHeight()
{
    platform::trySetValue(heightBar_, kDefaultHeight);
    // Set after the bar has moved, because heightChanged() may just have cleared it. That happens
    // when the stored text is shown at the default place, as "abc" is: Default must still replace
    // that text with the number.
    heightSet_ = true;
    // Called here as well, since a bar that was already at the default sends no signal.
    showHeight();
}

// With the bar untouched this gives every button the stored text itself, even one that is no
// number. The dialog's own height state does not change, so a later OK stores the same height for
// this button unless the bar is moved in between.
void ButtonPropertiesDialog::setAllHeights()
{
    const std::string height = chosenHeight();
    for (menudef::ButtonLines& button : buttons_)
        button.height = height;
    // The new heights are in the menu at once, so leaving must ask before they are lost.
    emit allHeightsSet();
}

// The checks run in order: caption, advice on the path, blank command. The button is written only
// after the last of them, so a refused OK leaves it as it was and the dialog open.
void ButtonPropertiesDialog::storeButton()
{
    // Before the checks: an OK that is refused still counts as a change.
    emit okPressed();
    // Only an empty caption is refused; one made of spaces passes.
    if (captionBox_->text().isEmpty()) {
        platform::plainMessage(this, QStringLiteral("The Button Caption must be at least one character long."));
        captionBox_->setFocus();
        return;
    }
    const QString command = commandBox_->text();
    // Advice alone: the storing goes on whatever the user does with the box. Only the first
    // character is tested, so "docs\a.txt" brings it up and "\docs\a.txt" does not, while an
    // Internet address or "C:\dir" brings it up too, which is why its text names those exceptions.
    if (!command.isEmpty() && !command.startsWith(QLatin1Char('\\')) && !command.startsWith(QLatin1Char('/')))
        platform::boxes().message(this, kPathAdvice, QStringLiteral("Path Information Entered"),
                                  platform::Icon::Question, platform::Buttons::Ok);
    // An empty command skips the advice above, so one OK shows at most one of the two boxes.
    // Answering No returns to the command box with nothing stored.
    if (command.isEmpty() &&
        !platform::askYesNo(this, kBlankCommandQuestion, QStringLiteral("Blank Command Confirmation"),
                            platform::Icon::Question)) {
        commandBox_->setFocus();
        return;
    }

    menudef::ButtonLines& button = buttons_.at(static_cast<std::size_t>(index_));
    // The chosen text, not the bar's number, so an untouched height keeps its old spelling.
    button.height = chosenHeight();
    button.caption = captionBox_->text().toStdString();
    button.command = command.toStdString();
    button.argument = argumentBox_->text().toStdString();
    // Written as "1" or "0" whatever stood there before: a stored "-1" comes back as "1".
    button.exitFlag = std::to_string(exitCheck_->isChecked() ? 1 : 0);
    // Last, so that the list already holds the new values when the caller sees the dialog
    // accepted.
    accept();
}

} // namespace quillora::editor
