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

ButtonPropertiesDialog::ButtonPropertiesDialog(QWidget* parent, std::vector<menudef::ButtonLines>& buttons, int index)
    : QDialog(parent), buttons_(buttons), index_(index)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Button Properties"));
    setFont(platform::designFont(font()));
    const QRect place = platform::twipsRect(5775, 3240, 4095, 4935);
    setGeometry(place);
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
    Label1[0] = makeLabel(this, "Label1[0]", QStringLiteral("Enter the Caption for this button (&& creates shortcut)"));
    platform::placeTwips(Label1[0], 120, 120, 3855, 255);
    Text1[0] = makeText("Text1[0]", QStringLiteral("Enter the Caption for this button (& creates shortcut)"));
    platform::placeTwips(Text1[0], 120, 360, 3855, 285);
    Label1[0]->setBuddy(Text1[0]);

    Label1[1] = makeLabel(this, "Label1[1]", QStringLiteral("Enter the Command or link for this button."));
    platform::placeTwips(Label1[1], 120, 840, 3015, 255);
    Text1[1] = makeText("Text1[1]", Label1[1]->text());
    platform::placeTwips(Text1[1], 120, 1080, 3855, 285);
    Label1[1]->setBuddy(Text1[1]);

    Label1[2] = makeLabel(this, "Label1[2]", QStringLiteral("Commandline Argument (programs only)"));
    platform::placeTwips(Label1[2], 120, 1560, 3015, 255);
    Text1[2] = makeText("Text1[2]", Label1[2]->text());
    platform::placeTwips(Text1[2], 120, 1800, 3855, 285);
    Label1[2]->setBuddy(Text1[2]);

    Frame1 = new QGroupBox(QStringLiteral("Button Height"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    platform::placeTwips(Frame1, 120, 2280, 3855, 1455);

    Label1[3] = makeLabel(Frame1, "Label1[3]", QStringLiteral("Height of Button in Pixels"));
    platform::placeTwips(Label1[3], 120, 360, 2655, 255);
    Label2 = makeLabel(Frame1, "Label2", QString::number(kDefaultHeight));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::placeTwips(Label2, 2760, 360, 975, 255);

    HScroll1 = new QScrollBar(Qt::Horizontal, Frame1);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(Label1[3]->text());
    HScroll1->setRange(0, kMaxHeight);
    HScroll1->setPageStep(8);
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    platform::placeTwips(HScroll1, 120, 600, 3615, 255);
    Label1[3]->setBuddy(HScroll1);

    Command2 = new QPushButton(QStringLiteral("Set All Heights"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    platform::placeTwips(Command2, 2040, 960, 1695, 375);
    Command3 = new QPushButton(QStringLiteral("Default"), Frame1);
    Command3->setObjectName(QStringLiteral("Command3"));
    platform::placeTwips(Command3, 120, 960, 1695, 375);

    Check1 = new QCheckBox(QStringLiteral("Exit Quillora when this button is clicked."), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    platform::placeTwips(Check1, 120, 3960, 3855, 255);

    Command1[0] = new QPushButton(QStringLiteral("&OK"), this);
    Command1[0]->setObjectName(QStringLiteral("Command1[0]"));
    Command1[0]->setDefault(true);
    platform::placeTwips(Command1[0], 1680, 4440, 1095, 375);
    Command1[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1[1]->setObjectName(QStringLiteral("Command1[1]"));
    platform::placeTwips(Command1[1], 2880, 4440, 1095, 375);

    // The three boxes, the exit check and OK/Cancel come first; the height controls follow.
    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Text1[2]);
    setTabOrder(Text1[2], Check1);
    setTabOrder(Check1, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    setTabOrder(Command1[1], HScroll1);
    setTabOrder(HScroll1, Command3);
    setTabOrder(Command3, Command2);

    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    for (int k = 0; k < 2; ++k)
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });

    // Load
    setWindowIcon(previewIcon());
    const menudef::ButtonLines& button = buttons_.at(static_cast<std::size_t>(index_));
    Text1[0]->setText(QString::fromStdString(button.caption));
    Text1[1]->setText(QString::fromStdString(button.command));
    Text1[2]->setText(QString::fromStdString(button.argument));
    platform::trySetValue(HScroll1, heightForScrollBar(button.height));
    Check1->setChecked(menudef::roundToInt16(button.exitFlag).value_or(0) != 0);
    Label2->setText(QString::number(HScroll1->value()));
    Text1[0]->setFocus();
    heightSet_ = false;
}

void ButtonPropertiesDialog::HScroll1_Change()
{
    Label2->setText(QString::number(HScroll1->value()));
    heightSet_ = true;
}

void ButtonPropertiesDialog::Command3_Click()
{
    platform::trySetValue(HScroll1, kDefaultHeight);
    heightSet_ = true;
}

void ButtonPropertiesDialog::Command2_Click()
{
    const std::string height = std::to_string(HScroll1->value());
    for (menudef::ButtonLines& button : buttons_)
        button.height = height;
    // The new heights are in the menu at once, so leaving must ask before they are lost.
    emit allHeightsSet();
}

void ButtonPropertiesDialog::Command1_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    // Before the checks: an OK that is refused still counts as a change.
    emit okPressed();
    if (Text1[0]->text().isEmpty()) {
        platform::plainMessage(this, QStringLiteral("The Button Caption must be at least one character long."));
        Text1[0]->setFocus();
        return;
    }
    const QString command = Text1[1]->text();
    if (!command.isEmpty() && !command.startsWith(QLatin1Char('\\')) && !command.startsWith(QLatin1Char('/')))
        platform::boxes().message(this, kPathAdvice, QStringLiteral("Path Information Entered"),
                                  platform::Icon::Question, platform::Buttons::Ok);
    if (command.isEmpty() &&
        !platform::askYesNo(this, kBlankCommandQuestion, QStringLiteral("Blank Command Confirmation"),
                            platform::Icon::Question)) {
        Text1[1]->setFocus();
        return;
    }

    menudef::ButtonLines& button = buttons_.at(static_cast<std::size_t>(index_));
    if (heightSet_)
        button.height = std::to_string(HScroll1->value());
    button.caption = Text1[0]->text().toStdString();
    button.command = command.toStdString();
    button.argument = Text1[2]->text().toStdString();
    button.exitFlag = std::to_string(Check1->isChecked() ? 1 : 0);
    accept();
}

} // namespace quillora::editor
