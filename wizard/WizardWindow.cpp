#include "wizard/WizardWindow.h"

#include "menudef/Menu.h"
#include "menudef/Numeric.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Help.h"
#include "platform/ListBoxes.h"
#include "platform/MenuSaving.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/PictureBox.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "wizard/CommandBuilder.h"
#include "wizard/HighlightBanner.h"
#include "wizard/WrappingOption.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <chrono>
#include <cmath>

// Resources of a static library must be registered by hand, from the global namespace.
static void initWizardResources()
{
    Q_INIT_RESOURCE(wizard);
}

namespace quillora::wizard {

namespace {

using platform::placeTwips;

constexpr double kStageLeft = 840;
constexpr double kStageTop = 120;
constexpr double kStageWidth = 4095;
constexpr double kStageHeight = 4455;
constexpr double kWindowHeight = 5295;
constexpr double kInnerLeft = 120;
constexpr double kInnerWidth = 3855;

struct BannerPlace {
    int stage;
    double top;
    const char* text;
    bool bold;
};
constexpr std::array<BannerPlace, 5> kBanners = {{
    {0, 1200, "To begin setting up your menu, click next...", false},
    {10, 3120, "Please note:", true},
    {5, 2160, "Please note:", true},
    {9, 1020, "Please note:", true},
    {3, 3120, "Please note:", true},
}};

constexpr std::array<const char*, 11> kStageCaptions = {
    "Welcome",           "Menu - Title Graphic", "Menu - Caption",       "Menu - Animation",
    "Button - Command",  "Button - Caption",     "Button - Height",      "Button - Termination",
    "Buttons - Add New", "Menu - Expiry Date",   "Finishing and Saving",
};

constexpr std::array<const char*, 12> kReplies = {
    "Quit it.",
    "Don't do that. That button doesn't do anything.",
    "Now look, I warned you about this...",
    "You just can't stop can you?!?!?",
    "I think you're going to have to admit you have a problem...",
    "Ok, now, look, just what do you hope to achieve? Hmm?",
    "I TOLD you, this is just for a visual demonstration...",
    "Do you want to know a secret? Is that it? Well...",
    "... I don't have any... so there.",
    "Give it up, you're making the button sore.",
    "No, I'm not playing anymore, you are an odd child.",
    "Go on then, get on with it...",
};

const QString kCancelCaption = QStringLiteral("&Cancel");

QString frameCaption(int button, const char* what)
{
    return QStringLiteral("Button %1 - %2").arg(button).arg(QLatin1String(what));
}

// The sample button shows the height it stands for.
QString sampleCaption(int pixels)
{
    return QStringLiteral("Sample Button - %1 Pixels Tall").arg(pixels);
}

QRadioButton* optionButton(QWidget* parent, const QString& caption, const QString& name, double left, double top,
                           double width, double height)
{
    auto* option = new QRadioButton(parent);
    option->setObjectName(name);
    placeTwips(option, left, top, width, height);
    const int textWidth = option->width() - option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) - 8;
    option->setText(wrapCaption(caption, option->fontMetrics(), textWidth));
    option->setAccessibleName(caption);
    return option;
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

WizardWindow::WizardWindow()
{
    initWizardResources();
    platform::pressFocusedButtonsWithEnter();
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/wizard/images/quilstart.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(platform::designFont(font()));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/wizard/images/side.png")));
    Image1->setAccessibleName(QStringLiteral("Image1"));
    placeTwips(Image1, 0, 0, 705, 5310);

    for (int i = 0; i < static_cast<int>(StageF.size()); ++i) {
        StageF[i] = new QGroupBox(QString::fromLatin1(kStageCaptions[i]), this);
        StageF[i]->setObjectName(QStringLiteral("StageF[%1]").arg(i));
        placeTwips(StageF[i], kStageLeft, kStageTop, kStageWidth, kStageHeight);
    }

    Timer1 = new platform::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onTick([this] { Timer1_Timer(); });
    banner_ = std::make_unique<HighlightBanner>(HLBack, *Timer1);
    // The command builder's blink timer must exist before its stage is built.
    Timer2 = new platform::Timer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));

    buildStage0();
    buildStage1();
    buildStage2();
    buildStage3();
    builder_ = std::make_unique<CommandBuilder>(this, StageF[4], *Timer2);
    Option5 = builder_->Option5;
    Text4 = builder_->Text4;
    Option6 = builder_->Option6;
    buildStage5();
    buildStage6();
    buildStage7();
    buildStage8();
    buildStage9();
    buildStage10();

    for (int i = 0; i < 2; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(QStringLiteral("Line1[%1]").arg(i));
        Line1[i]->setAutoFillBackground(true);
        QPalette palette = Line1[i]->palette();
        palette.setColor(QPalette::Window, palette.color(i == 0 ? QPalette::Dark : QPalette::Light));
        Line1[i]->setPalette(palette);
        placeTwips(Line1[i], 840, i == 0 ? 4680 : 4695, 4080, 15);
    }

    const std::array<QString, 2> moves = {QStringLiteral("< &Back"), QStringLiteral("&Next >")};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(moves[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1[%1]").arg(i));
        placeTwips(Command1[i], i == 0 ? 960 : 2280, 4800, 1215, 375);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command2 = new QPushButton(kCancelCaption, this);
    Command2->setObjectName(QStringLiteral("Command2"));
    placeTwips(Command2, 3720, 4800, 1215, 375);
    connect(Command2, &QPushButton::clicked, this, &WizardWindow::Command2_Click);

    Form_Load();
}

WizardWindow::~WizardWindow() = default;

QLabel* WizardWindow::fixedText(QWidget* parent, const QString& text, double left, double top, double width,
                                double height)
{
    auto* label = new QLabel(text, parent);
    const int index = fixedTexts_ < 31 ? fixedTexts_++ : 30;
    label->setObjectName(QStringLiteral("Label1[%1]").arg(index));
    Label1[index] = label;
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    placeTwips(label, left, top, width, height);
    return label;
}

platform::PictureBox* WizardWindow::banner(int index, QWidget* stage, double left, double top)
{
    const BannerPlace& place = kBanners[index];
    auto* box = new platform::PictureBox(stage);
    box->setObjectName(QStringLiteral("HLBack[%1]").arg(index));
    box->setBackgroundColor(palette().color(QPalette::Window));
    placeTwips(box, left, top, 3855, 255);
    QFont labelFont = font();
    labelFont.setBold(place.bold);
    box->addLabel(QString::fromLatin1(place.text), labelFont,
                  platform::twipsRect(HighlightBanner::kLabelLeft, HighlightBanner::kLabelTop,
                                      HighlightBanner::kLabelWidth, HighlightBanner::kLabelHeight));
    box->setAccessibleName(QString::fromLatin1(place.text));
    connect(box, &platform::PictureBox::paintRequested, this, [this, index] { HLBack_Paint(index); });
    HLBack[index] = box;
    return box;
}

void WizardWindow::buildStage0()
{
    QWidget* s = StageF[0];
    fixedText(s, QStringLiteral("This wizard will help you create your menu in Quillora quickly and easily."),
              kInnerLeft, 360, kInnerWidth, 600);
    banner(0, s, kInnerLeft, 1200);
    Check2 = new QCheckBox(QStringLiteral("Show only necessary stages."), s);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setChecked(true);
    placeTwips(Check2, kInnerLeft, 1680, kInnerWidth, 315);
    QLabel* note = fixedText(s, QStringLiteral("Please note:"), kInnerLeft, 2400, kInnerWidth, 255);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    fixedText(s,
              QStringLiteral("In order to complete the setup of your menu, you must specify a bitmap for your title "
                             "graphic. You may wish to prepare your images before proceeding with this Wizard."),
              kInnerLeft, 2700, kInnerWidth, 1200);
}

void WizardWindow::buildStage1()
{
    QWidget* s = StageF[1];
    fixedText(s,
              QStringLiteral("Please locate the bitmap you wish to use as the title graphic image below. This will be "
                             "copied to the current Quillora Directory."),
              kInnerLeft, 300, kInnerWidth, 615);
    Text1 = new platform::AnsiLineEdit(s);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Text1"));
    placeTwips(Text1, kInnerLeft, 960, kInnerWidth, 315);

    Drive1 = new platform::DriveListBox(s);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Drive1"));
    placeTwips(Drive1, 2160, 1380, 1815, 315);
    // Both lists start in the program folder, where Form_Load puts them, so no other folder is listed first.
    const QString folder = platform::programFolder();
    Dir1 = new platform::DirListBox(s, folder);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Dir1"));
    placeTwips(Dir1, 2160, 1800, 1815, 2520);
    File1 = new platform::FileListBox(s, Dir1->path(), QStringLiteral("*.bmp"));
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("File1"));
    placeTwips(File1, kInnerLeft, 1380, 1935, 2940);

    connect(Drive1, &platform::DriveListBox::driveChanged, this, &WizardWindow::Drive1_Change);
    connect(Dir1, &platform::DirListBox::pathChanged, this, &WizardWindow::Dir1_Change);
    connect(File1, &platform::FileListBox::fileClicked, this, &WizardWindow::File1_Click);
}

void WizardWindow::buildStage2()
{
    QWidget* s = StageF[2];
    QLabel* question = fixedText(s, QStringLiteral("What Caption would you like your program to have?"), kInnerLeft,
                                 300, kInnerWidth, 450);
    Text2 = new platform::AnsiLineEdit(s);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(question->text());
    question->setBuddy(Text2);
    placeTwips(Text2, kInnerLeft, 780, kInnerWidth, 315);
    fixedText(s,
              QStringLiteral("A caption not only personalizes you menu, but can help to identify your menu in the "
                             "Windows TaskBar (without a caption the button will be blank), and can help Users "
                             "navigate back to your menu if other screens cover it."),
              kInnerLeft, 1260, kInnerWidth, 1500);
}

void WizardWindow::buildStage3()
{
    QWidget* s = StageF[3];
    fixedText(s, QStringLiteral("If you wish to animate the title graphic, please enter the delay between frames."),
              kInnerLeft, 300, kInnerWidth, 450);
    QLabel* delay = fixedText(s, QStringLiteral("Frame Delay (ms)"), kInnerLeft, 855, 1575, 255);
    Text6 = new platform::AnsiLineEdit(s);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setText(QStringLiteral("20"));
    Text6->setAccessibleName(delay->text());
    delay->setBuddy(Text6);
    placeTwips(Text6, 1740, 810, 1095, 315);

    Frame1 = new QGroupBox(QStringLiteral("Animation Style"), s);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, kInnerLeft, 1230, kInnerWidth, 1800);
    for (int i = 0; i < 4; ++i) {
        Option1[i] = optionButton(Frame1, QString::fromLatin1(menudef::kAnimationStyleCaptions[i].data()),
                                  QStringLiteral("Option1[%1]").arg(i), 120, 270 + i * 375, 3615, 345);
    }
    Option1[0]->setChecked(true);

    banner(4, s, kInnerLeft, 3120);
    fixedText(
        s,
        QStringLiteral("If you would like to animate your title graphic, then just provide the additional frames "
                       "in the format logo[x].bmp where \"logo\" is the name of your title graphic and [x] is the "
                       "frame number. The menu will then automatically start the animation."),
        kInnerLeft, 3405, kInnerWidth, 1020);
}

void WizardWindow::buildStage5()
{
    QWidget* s = StageF[5];
    fixedText(s,
              QStringLiteral("Please type the caption you want to appear on this button. Entry must be at least one "
                             "character long."),
              kInnerLeft, 300, kInnerWidth, 615);
    QLabel* caption = fixedText(s, QStringLiteral("Button Caption"), kInnerLeft, 1020, kInnerWidth, 255);
    Text3 = new platform::AnsiLineEdit(s);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setAccessibleName(caption->text());
    caption->setBuddy(Text3);
    placeTwips(Text3, kInnerLeft, 1290, kInnerWidth, 315);

    banner(2, s, kInnerLeft, 2160);
    fixedText(s,
              QStringLiteral("If you want to provide a keyboard shortcut for your Users, then simply precede the "
                             "character you want to designate as the shortcut with an ampersand (&). This will cause "
                             "the following letter to be underlined, and when the User clicks ALT+ [character] the "
                             "button will be clicked. Try not to precede more than one button with a particular "
                             "character in the same menu, or the User will have to press the shortcut to highlight "
                             "the button, then <Enter> to click."),
              kInnerLeft, 2445, kInnerWidth, 1980);
}

void WizardWindow::buildStage6()
{
    QWidget* s = StageF[6];
    fixedText(s,
              QStringLiteral("What height do you want the button to be? You can preview the height on the sample "
                             "button, please note however the sample does not reflect the width of the button."),
              kInnerLeft, 300, kInnerWidth, 780);
    QLabel* height = fixedText(s, QStringLiteral("Button Height (Pixels)"), kInnerLeft, 1125, kInnerWidth, 255);

    Command3 = new QPushButton(sampleCaption(menudef::kDefaultButtonHeight), s);
    Command3->setObjectName(QStringLiteral("Command3"));
    placeTwips(Command3, kInnerLeft, 1425, 3255, 375);
    connect(Command3, &QPushButton::clicked, this, &WizardWindow::Command3_Click);

    VScroll1 = new QScrollBar(Qt::Vertical, s);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(menudef::kMinWizardHeight, menudef::kMaxWizardHeight);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(10);
    VScroll1->setValue(menudef::kDefaultButtonHeight);
    VScroll1->setFocusPolicy(Qt::StrongFocus);
    VScroll1->setAccessibleName(height->text());
    placeTwips(VScroll1, 3600, 1425, 255, 2250);
    connect(VScroll1, &QScrollBar::valueChanged, this, &WizardWindow::VScroll1_Change);

    Command8 = new QPushButton(QStringLiteral("Default Button Size"), s);
    Command8->setObjectName(QStringLiteral("Command8"));
    placeTwips(Command8, kInnerLeft, 3840, 1935, 375);
    connect(Command8, &QPushButton::clicked, this, &WizardWindow::Command8_Click);
}

void WizardWindow::buildStage7()
{
    QWidget* s = StageF[7];
    fixedText(s,
              QStringLiteral("Would you like the Menu to exit when the User clicks on this button, or would you like "
                             "the menu to remain up?"),
              kInnerLeft, 300, kInnerWidth, 615);
    Option3[0] =
        optionButton(s, QStringLiteral("I would like the menu to remain up after the User clicks this button."),
                     QStringLiteral("Option3[0]"), kInnerLeft, 1020, kInnerWidth, 495);
    Option3[1] = optionButton(s, QStringLiteral("I would like the menu to exit when the User clicks this button."),
                              QStringLiteral("Option3[1]"), kInnerLeft, 1590, kInnerWidth, 495);
    Option3[0]->setChecked(true);
    fixedText(s,
              QStringLiteral("Please Note: This does not affect the use of an Exit Button. To create an Exit Button "
                             "(that does not execute a command when clicked, but only exits the menu), simply leave "
                             "the command blank."),
              kInnerLeft, 2280, kInnerWidth, 1200);
}

void WizardWindow::buildStage8()
{
    QWidget* s = StageF[8];
    Label1[31] = new QLabel(s);
    Label1[31]->setObjectName(QStringLiteral("Label1[31]"));
    Label1[31]->setWordWrap(true);
    Label1[31]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1[31]->setTextFormat(Qt::PlainText);
    placeTwips(Label1[31], kInnerLeft, 360, kInnerWidth, 450);
    fixedText(s,
              QStringLiteral("Is this your last button for this menu, or would you like to add another button after "
                             "this one?"),
              kInnerLeft, 960, kInnerWidth, 615);
    Check1 = new QCheckBox(QStringLiteral("Yes, I would like to add another button."), s);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    placeTwips(Check1, kInnerLeft, 1740, kInnerWidth, 315);
}

void WizardWindow::buildStage9()
{
    QWidget* s = StageF[9];
    fixedText(
        s,
        QStringLiteral("Your Menu may be a product catalogue, or other CD which has a limited lifespan. After the "
                       "CD expires you may wish to pass a message to the User."),
        kInnerLeft, 255, kInnerWidth, 750);
    banner(3, s, kInnerLeft, 1020);
    fixedText(s, QStringLiteral("If you do not want any expiry message to appear then do not enter a date below."),
              kInnerLeft, 1305, kInnerWidth, 450);
    QLabel* date = fixedText(s, QStringLiteral("Expiry Date"), kInnerLeft, 1800, kInnerWidth, 255);
    QFont bold = date->font();
    bold.setBold(true);
    date->setFont(bold);
    const std::array<QString, 3> parts = {QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("Day")};
    for (int i = 0; i < 3; ++i) {
        const double left = kInnerLeft + i * 1320;
        QLabel* part = fixedText(s, parts[i], left, 2070, 1170, 255);
        Text5[i] = new platform::AnsiLineEdit(s);
        Text5[i]->setObjectName(QStringLiteral("Text5[%1]").arg(i));
        Text5[i]->setAccessibleName(parts[i]);
        part->setBuddy(Text5[i]);
        placeTwips(Text5[i], left, 2325, 1170, 315);
    }
    QLabel* message = fixedText(s, QStringLiteral("Expiry Message"), kInnerLeft, 2760, kInnerWidth, 255);
    Text7 = new platform::AnsiTextEdit(s);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setAccessibleName(message->text());
    Text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text7->setTabChangesFocus(true);
    message->setBuddy(Text7);
    placeTwips(Text7, kInnerLeft, 3015, kInnerWidth, 1320);
}

void WizardWindow::buildStage10()
{
    QWidget* s = StageF[10];
    fixedText(s,
              QStringLiteral("Congratulations! The Quillora Setup Wizard has now collected all the information it "
                             "requires to set up your menu. Click \"Finish\" to save your menu now."),
              kInnerLeft, 300, kInnerWidth, 900);
    QLabel* name = fixedText(s, QStringLiteral("INI Filename"), kInnerLeft, 1290, kInnerWidth, 255);
    Text9 = new platform::AnsiLineEdit(s);
    Text9->setObjectName(QStringLiteral("Text9"));
    Text9->setText(QStringLiteral("Quillora.ini"));
    text9Checked_ = Text9->text(); // the default fits the mask
    Text9->setAccessibleName(name->text());
    name->setBuddy(Text9);
    placeTwips(Text9, kInnerLeft, 1545, kInnerWidth, 315);
    connect(Text9, &platform::AnsiLineEdit::lostFocus, this, &WizardWindow::Text9_LostFocus);

    Command7 = new QPushButton(QStringLiteral("&Finish"), s);
    Command7->setObjectName(QStringLiteral("Command7"));
    placeTwips(Command7, kInnerLeft + kInnerWidth - 1215, 2160, 1215, 375);
    connect(Command7, &QPushButton::clicked, this, &WizardWindow::Command7_Click);

    banner(1, s, kInnerLeft, 3120);
    fixedText(s,
              QStringLiteral("If you would like to change your menu, you can simply open the INI file in the Menu "
                             "Editor. The Menu Editor (Quileditor.exe) will allow you to change individual elements in "
                             "your menu, without having to go through the wizard again."),
              kInnerLeft, 3405, kInnerWidth, 1020);
}

void WizardWindow::Form_Load()
{
    platform::registerHelpFile(platform::helpFilePath());
    twipsPerPixel_ = static_cast<float>(platform::twipsPerPixelX());
    banner_->setTwipsPerPixel(twipsPerPixel_);

    stage_ = -1;
    lastStage_ = 10;
    button_ = 1;
    lastButton_ = -1;

    const QString folder = platform::programFolder();
    if (!folder.isEmpty()) {
        // Keep the drive list in step with the folder the lists start in.
        const QSignalBlocker quiet(Drive1);
        Drive1->setDrive(folder.left(2));
    }
    Dir1->setPath(folder);
    Text1->setText(QString());
    Text3->setText(QString());

    // The design gives the window's width from the Cancel button's right edge plus 16 pixels.
    const double width = 3720 + 1215 + 16 * static_cast<double>(twipsPerPixel_);
    setFixedSize(platform::twipsToPixelsX(width), platform::twipsToPixelsY(kWindowHeight));
    const double left = (platform::screenWidthTwips() - width) / 4;
    const double top = (platform::screenHeightTwips() - kWindowHeight) / 4;
    move(platform::twipsToPixelsX(left), platform::twipsToPixelsY(top));

    slots_.start();

    for (int i = 0; i <= lastStage_; ++i) {
        StageF[i]->hide();
        placeTwips(StageF[i], kStageLeft, kStageTop, kStageWidth, kStageHeight);
    }

    if (File1->listCount() > 0)
        File1->setListIndex(0);
    for (int i = 0; i < File1->listCount(); ++i) {
        const QString name = File1->entry(i).toLower();
        if (name.startsWith(QLatin1String("logo")) || name.startsWith(QLatin1String("back")) ||
            name.startsWith(QLatin1String("main"))) {
            File1->setListIndex(i);
            break;
        }
    }

    platform::doEvents();
    Command1_Click(1);
    moved_ = false;
}

void WizardWindow::capture(int n)
{
    menudef::ButtonRecord& slot = slots_[n];
    slot.caption = utf8(Text3->text());
    slot.command = utf8(Text4->text());
    slot.argument.clear();
    slot.height = static_cast<std::int16_t>(VScroll1->value());
    slot.exitFlag = Option3[1]->isChecked() ? 1 : 0;
}

void WizardWindow::restore(int n)
{
    const menudef::ButtonRecord& slot = slots_[n];
    Text3->setText(QString::fromStdString(slot.caption));
    Text4->setText(QString::fromStdString(slot.command));
    platform::trySetValue(VScroll1, slot.height);
    Option3[slot.exitFlag == 0 ? 0 : 1]->setChecked(true);
}

void WizardWindow::Command1_Click(int index)
{
    moved_ = true;
    const auto skipped = [this] {
        return Check2->isChecked() && (stage_ == 3 || stage_ == 6 || stage_ == 7 || stage_ == 9);
    };

    if (index == 0) {
        if (stage_ == 4) {
            capture(button_);
            if (button_ > 1) {
                restore(button_ - 1);
                --button_;
                stage_ = 9;
            }
        }
        --stage_;
        while (skipped())
            --stage_;
    } else {
        if (stage_ == 8) {
            capture(button_);
            if (Check1->isChecked()) {
                restore(button_ + 1);
                ++button_;
                stage_ = 3;
            }
        }
        if (stage_ == 9) {
            for (platform::AnsiLineEdit* part : Text5) {
                if (!part->text().isEmpty() && !menudef::isNumeric(utf8(part->text()))) {
                    part->setFocus();
                    platform::plainMessage(this, QStringLiteral("Field not recognised as numeric."));
                    return;
                }
            }
        }
        ++stage_;
        while (skipped())
            ++stage_;
    }

    for (int i = 0; i <= lastStage_; ++i)
        StageF[i]->setVisible(i == stage_);
    setWindowTitle(QStringLiteral("Setup Wizard - Step %1 of %2").arg(stage_).arg(lastStage_));
    Command1[0]->setEnabled(stage_ != 0);
    if (stage_ == lastStage_) {
        Command1[1]->setEnabled(false);
        Command7->setFocus();
    } else {
        Command1[1]->setEnabled(true);
    }

    switch (stage_) {
    case 1:
        Dir1->setFocus();
        break;
    case 2:
        Text2->setFocus();
        break;
    case 3:
        Text6->setFocus();
        break;
    case 4:
        StageF[4]->setTitle(frameCaption(button_, "Command"));
        break;
    case 5:
        StageF[5]->setTitle(frameCaption(button_, "Caption"));
        Text3->setFocus();
        break;
    case 6:
        StageF[6]->setTitle(frameCaption(button_, "Height"));
        VScroll1->setFocus();
        break;
    case 7:
        StageF[7]->setTitle(frameCaption(button_, "Termination"));
        break;
    case 8:
        // The author may always end the menu with fewer buttons; only the 20th can have no successor.
        if (button_ >= menudef::kMaxButtons) {
            Check1->setChecked(false);
            Check1->setEnabled(false);
        } else {
            Check1->setEnabled(true);
            Check1->setChecked(button_ != lastButton_);
        }
        Label1[31]->setText(QStringLiteral("You now have a total of %1 buttons on this menu.").arg(button_));
        Check1->setFocus();
        break;
    case 9:
        lastButton_ = button_;
        Text5[0]->setFocus();
        break;
    case 10:
        Command7->setFocus();
        break;
    default:
        break;
    }
}

void WizardWindow::Command2_Click()
{
    if (Command2->text() != kCancelCaption) {
        closeWizard();
        return;
    }
    if (moved_) {
        if (confirmLeaving())
            closeWizard();
        return;
    }
    closeWizard();
}

bool WizardWindow::confirmLeaving()
{
    return platform::askYesNo(this,
                              QStringLiteral("Are you sure you wish to exit the\rWizard without saving your work?"),
                              platform::programTitle(), platform::Icon::Question);
}

void WizardWindow::closeWizard()
{
    closingAllowed_ = true;
    close();
    closingAllowed_ = false;
}

void WizardWindow::closeEvent(QCloseEvent* event)
{
    // The close box asks the same question as Cancel, so one click cannot throw the author's work away.
    if (!closingAllowed_ && Command2->text() == kCancelCaption && moved_ && !confirmLeaving()) {
        event->ignore();
        return;
    }
    Timer1->setInterval(0);
    Timer2->setInterval(0);
    event->accept();
}

void WizardWindow::Command7_Click()
{
    int style = 0;
    for (int i = 0; i < 4; ++i) {
        if (Option1[i]->isChecked())
            style = i;
    }

    const QString bitmap = Text1->text();
    const QString listFolder = File1->path();
    const QString source = platform::joinPath(listFolder, bitmap);
    // A name that leads into another folder, or a pattern, never names the one bitmap the author chose.
    if (bitmap.size() < 4 || platform::hasPathSeparator(bitmap) || platform::hasWildcard(bitmap) ||
        !platform::fileExists(source)) {
        platform::plainMessage(this, QStringLiteral("Background Image Not Found."));
        // Start the pass again with the first button in the button stages, as at start-up.
        restore(1);
        button_ = 1;
        stage_ = 0;
        Command1_Click(1);
        return;
    }

    if (!platform::isAnsiText(bitmap)) {
        // Line 3 could only name it with "?" in place of what Windows-1252 cannot hold: a file that is not there.
        platform::plainMessage(this, QStringLiteral("The title graphic's file name holds characters a menu file "
                                                    "cannot store.\rPlease rename the file and choose it again.\r\r"
                                                    "The menu was not saved."));
        return;
    }

    // Finish may be pressed with its access key while the name box keeps the focus: the name is checked all the same.
    if (Text9->text() != text9Checked_)
        Text9_LostFocus();
    const QString fileName = Text9->text();
    if (!platform::isFileName(fileName)) {
        platform::showWriteFailed(this);
        return;
    }

    const QString folder = platform::programFolder();
    if (folder != listFolder) {
        const QString target = platform::joinPath(folder, bitmap);
        QString error;
        if (!platform::sameFile(source, target) && !platform::copyFile(source, target, &error)) {
            platform::plainMessage(this, QStringLiteral("The title graphic could not be copied into the menu folder:\r"
                                                        "%1\r\rThe menu was not saved.")
                                             .arg(error));
            return;
        }
    }

    // The settings go into the file as typed; only the gap is the wizard's own, none at all.
    menudef::Menu menu;
    menudef::MenuSettings& settings = menu.settings;
    settings.caption = utf8(Text2->text());
    settings.bitmap = utf8(bitmap);
    settings.gap = 0;
    settings.frameDelay = menudef::NumberLine::typed(utf8(Text6->text()));
    settings.animationStyle = static_cast<std::int16_t>(style);
    for (platform::AnsiLineEdit* part : Text5) {
        if (part->text().isEmpty())
            part->setText(QStringLiteral("-1"));
    }
    settings.expiryYear = menudef::NumberLine::typed(utf8(Text5[0]->text()));
    settings.expiryMonth = menudef::NumberLine::typed(utf8(Text5[1]->text()));
    settings.expiryDay = menudef::NumberLine::typed(utf8(Text5[2]->text()));
    for (platform::AnsiLineEdit* part : Text5) {
        if (part->text() == QLatin1String("-1"))
            part->setText(QString());
    }
    settings.message = utf8(Text7->text());
    for (int n = 1; n <= button_; ++n) {
        const menudef::ButtonRecord& slot = slots_[n];
        menu.buttons.push_back(
            {slot.caption, std::to_string(slot.height), slot.command, std::string(), std::to_string(slot.exitFlag)});
    }

    platform::saveMenuFile(this, menu, fileName, [this] { Command2->setText(QStringLiteral("E&xit")); });
}

void WizardWindow::Text9_LostFocus()
{
    const QString question = QStringLiteral(
        "Please note that the INI must conform to a \"quil*.ini\" mask for normal submenus. Your current entry does "
        "not conform to this mask, would you like the Wizard to change it?");
    const auto conform = [this] { Text9->setText(QStringLiteral("quil") + Text9->text().left(4) + ".ini"); };

    if (!menudef::matchesSubMenuMask(utf8(Text9->text()))) {
        if (Text9->text().left(4).toLower() != QLatin1String("quil") &&
            platform::askYesNo(this, question, platform::programTitle(), platform::Icon::None))
            conform();
        if (Text9->text().right(4).toLower() != QLatin1String(".ini") &&
            platform::askYesNo(this, question, platform::programTitle(), platform::Icon::None))
            conform();
    }
    text9Checked_ = Text9->text();
}

void WizardWindow::Drive1_Change()
{
    platform::openChosenDrive(this, *Drive1, *Dir1);
}

void WizardWindow::Dir1_Change()
{
    File1->setPath(Dir1->path());
}

void WizardWindow::File1_Click()
{
    if (File1->listIndex() >= 0)
        Text1->setText(File1->fileName());
}

void WizardWindow::VScroll1_Change()
{
    const int value = VScroll1->value();
    Command3->resize(Command3->width(), platform::twipsToPixelsY(value * static_cast<double>(twipsPerPixel_)));
    Command3->setText(sampleCaption(value));
}

void WizardWindow::Command8_Click()
{
    platform::trySetValue(VScroll1, menudef::kDefaultButtonHeight);
}

void WizardWindow::Command3_Click()
{
    ++replyCount_;
    if (replyCount_ == 1)
        generator_.seed(
            static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    if (replyCount_ <= static_cast<int>(kReplies.size())) {
        platform::plainMessage(this, QString::fromUtf8(kReplies[replyCount_ - 1]));
        return;
    }
    const double draw = random_ ? random_() : std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
    platform::plainMessage(this, QString::fromUtf8(kReplies[draw < 0.66 ? 10 : 11]));
    --replyCount_;
}

void WizardWindow::HLBack_Paint(int index)
{
    banner_->paint(index);
}

void WizardWindow::Timer1_Timer()
{
    banner_->tick();
}

} // namespace quillora::wizard
