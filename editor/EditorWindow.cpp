#include "editor/EditorWindow.h"

#include "editor/AnimationSettingsDialog.h"
#include "editor/ExpirySettingsDialog.h"
#include "editor/Icons.h"
#include "editor/OpenIniDialog.h"
#include "editor/PreviewWindow.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Help.h"
#include "platform/MenuSaving.h"
#include "platform/MessageBoxes.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>
#include <string_view>

namespace quillora::editor {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString informationText()
{
    const QStringList lines = {
        QStringLiteral("Buttons with no command function as exit buttons. If they are clicked in Quillora the program "
                       "will exit. You would typically have one button named E&XIT or similar with no link to function "
                       "as an exit button. (The & Designates the next character is to be used as the keyboard "
                       "shortcut)"),
        QString(),
        QStringLiteral("You can enter and change the button properties by clicking on the individual buttons."),
        QString(),
        QStringLiteral("The \"Bitmap to be Used\" Field is for the title bitmap (or logo). You have to place all "
                       "background bitmaps and INIs in the same directoy as Quillora, therefore these fields cannot "
                       "have path information in them. The program MUST be contained in a subdirectory, it WILL NOT "
                       "work from a root directory."),
        QString(),
        QStringLiteral("To use Autorun you must have a \"Autorun.inf\" file in the root directory of your CD. The "
                       "contents of this file are in the format:"),
        QString(),
        QStringLiteral("[autorun]"),
        QStringLiteral("open=Quillora\\Quillora.exe"),
        QStringLiteral("icon=Quillora\\Gen_CD.ico"),
        QString(),
        QStringLiteral("See Help (press F1) for more information on the program"),
        QString(),
        QStringLiteral("Click on \"More Info\" to bring this up again."),
    };
    // The text box keeps its own line ends; the final line end leaves an empty last line, as designed.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString pathRefusedText(const QString& lineA)
{
    return QStringLiteral("You cannot enter path information into this box") + kCrLf +
           QStringLiteral("So just don't you try...") + kCrLf + kCrLf + lineA + kCrLf +
           QStringLiteral("directory where this program is, Sorry.");
}

QString firstUseText()
{
    return QStringLiteral("Before begining, please read the Information screen fully,") + kCrLf +
           QStringLiteral("it will allow you to make full use of Quillora in a minimum time.") + kCrLf +
           QStringLiteral("Scroll down to read the text fully.") + kCrLf + kCrLf +
           QStringLiteral("Remember you can click \"More Info\" (the blue text) to bring") + kCrLf +
           QStringLiteral("the Information Screen up again");
}

const char kFlagFileLine[] = "This file is a flag that just says you have previously used the program, delete it to "
                             "bring up the first use message.\r\n";

template <typename T> T* named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top, double width,
                  double height)
{
    auto* label = named(new QLabel(caption, parent), name);
    platform::placeTwips(label, left, top, width, height);
    return label;
}

QScrollBar* makeScroll(QWidget* parent, const QString& name, const QString& accessibleName, int minimum, int maximum,
                       int pageStep, double top)
{
    auto* bar = named(new QScrollBar(Qt::Horizontal, parent), name);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(pageStep);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setAccessibleName(accessibleName);
    platform::placeTwips(bar, 120, top, 2415, 255);
    return bar;
}

platform::AnsiLineEdit* makeText(QWidget* parent, const QString& name, const QString& accessibleName,
                                 const QString& text, double top, double width)
{
    auto* box = named(new platform::AnsiLineEdit(parent), name);
    box->setText(text);
    box->setAccessibleName(accessibleName);
    platform::placeTwips(box, 120, top, width, 285);
    return box;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                        double width)
{
    auto* button = named(new QPushButton(caption, parent), name);
    // Enter on a focused button presses that button, as everywhere on the desktop.
    button->setAutoDefault(true);
    platform::placeTwips(button, left, top, width, 375);
    return button;
}

} // namespace

EditorWindow::EditorWindow(EditorState& state) : EditorWindow(state, platform::commandLine()) {}

EditorWindow::EditorWindow(EditorState& state, const QString& commandLine) : state_(state)
{
    platform::pressFocusedButtonsWithEnter();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Menu Editor - Quillora"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(editorIcon());
    setFixedSize(platform::twipsToPixelsX(2670), platform::twipsToPixelsY(6855));
    setFont(platform::designFont(font()));

    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("No of Buttons"), 120, 120, 1935, 255);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("1"), 2040, 120, 495, 255);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HScroll1 = makeScroll(this, QStringLiteral("HScroll1"), Label1->text(), 1, kPreviewButtons, 2, 360);
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Gap between Buttons"), 120, 720, 1935, 255);
    Label4 = makeLabel(this, QStringLiteral("Label4"), QStringLiteral("0"), 2040, 720, 495, 255);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HScroll2 = makeScroll(this, QStringLiteral("HScroll2"), Label3->text(), menudef::kMinGap, menudef::kMaxGap, 5, 960);

    Label7[0] =
        makeLabel(this, QStringLiteral("Label7[0]"), QStringLiteral("Bitmap to be used*"), 120, 1320, 1695, 255);
    Label8 = makeLabel(this, QStringLiteral("Label8"), QStringLiteral("More Info"), 1800, 1320, 735, 255);
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont linkFont = platform::designFont(font());
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    Label8->setFont(linkFont);
    QPalette linkPalette = Label8->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label8->setPalette(linkPalette);
    Label8->setCursor(Qt::PointingHandCursor);
    // A link the keyboard reaches too: Tab to it, then Enter or Space.
    Label8->setFocusPolicy(Qt::TabFocus);
    Label8->setAccessibleName(Label8->text());
    Label8->installEventFilter(this);
    Text1 = makeText(this, QStringLiteral("Text1"), Label7[0]->text(), QStringLiteral("logo.bmp"), 1560, 2415);

    Label7[1] = makeLabel(this, QStringLiteral("Label7[1]"), QStringLiteral("Form Caption"), 120, 1920, 2415, 255);
    Text6 = makeText(this, QStringLiteral("Text6"), Label7[1]->text(), QStringLiteral("Quillora"), 2160, 2415);

    Label13 = makeLabel(this, QStringLiteral("Label13"), QStringLiteral("INI File Name"), 120, 4800, 1095, 255);
    Check2 = named(new QCheckBox(QStringLiteral("Default"), this), QStringLiteral("Check2"));
    platform::placeTwips(Check2, 1680, 4800, 855, 255);
    Text5 = makeText(this, QStringLiteral("Text5"), Label13->text(), QStringLiteral("Quillora.ini"), 5040, 1575);

    Command7 = makeButton(this, QStringLiteral("Command7"), QStringLiteral("&Open"), 1800, 5040, 735);
    Command8 = makeButton(this, QStringLiteral("Command8"), QStringLiteral("&Animation Settings"), 120, 5520, 2415);
    Command9 = makeButton(this, QStringLiteral("Command9"), QStringLiteral("&Expiry Settings"), 120, 5880, 2415);
    Command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("&Save"), 120, 6360, 1215);
    Command2->setDefault(true);
    Command1 = makeButton(this, QStringLiteral("Command1"), QStringLiteral("E&xit"), 1440, 6360, 1095);

    Frame4 = named(new QGroupBox(QStringLiteral("Information"), this), QStringLiteral("Frame4"));
    platform::placeTwips(Frame4, 3000, 0, 2655, 6855);
    Frame4->setAccessibleName(Frame4->title());
    Frame4->setAutoFillBackground(true); // it covers the fields, not only frames them
    Text4 = named(new QPlainTextEdit(Frame4), QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    Text4->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text4->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text4->setTabChangesFocus(true);
    Text4->setPlainText(informationText());
    Text4->setAccessibleName(QStringLiteral("Text4"));
    platform::placeTwips(Text4, 120, 240, 2415, 5295);
    Command4 = makeButton(Frame4, QStringLiteral("Command4"), QStringLiteral("Thanks, I'm done..."), 120, 5640, 2415);
    Command6 = makeButton(Frame4, QStringLiteral("Command6"), QStringLiteral("View Help"), 120, 6000, 2415);
    Frame4->hide();

    const std::array<QWidget*, 12> order = {Command7, HScroll1, HScroll2, Text1,    Label8,   Text6,
                                            Check2,   Text5,    Command8, Command9, Command2, Command1};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    setTabOrder(Text4, Command4);
    setTabOrder(Command4, Command6);

    Text1->setRefusedCharacters(QStringLiteral("\\/:"), [this] {
        platform::plainMessage(this, pathRefusedText(QStringLiteral("You have to move the image to the")));
    });
    Text5->setRefusedCharacters(QStringLiteral("\\/:"), [this] {
        platform::plainMessage(this, pathRefusedText(QStringLiteral("You have to save the INI file to the")));
    });

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this] { HScroll2_Change(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Text6, &QLineEdit::textChanged, this, [this] { Text6_Change(); });

    // The fields are the menu's settings as the author sees them; from here on their handlers keep the menu.
    menudef::MenuSettings& settings = state_.menu.settings;
    settings.caption = Text6->text().toStdString();
    settings.bitmap = Text1->text().toStdString();
    settings.gap = static_cast<std::int16_t>(HScroll2->value());

    startUp(commandLine);
}

EditorWindow::~EditorWindow() = default;

std::unique_ptr<EditorWindow> EditorWindow::start(EditorState& state, platform::SingleInstance& instance,
                                                  const QString& commandLine)
{
    if (!instance.acquire())
        return nullptr;
    return std::make_unique<EditorWindow>(state, commandLine);
}

void EditorWindow::startUp(const QString& commandLine)
{
    const QString folder = platform::programFolder();
    platform::registerHelpFile(platform::helpFilePath());
    ready_ = false;

    preview_ = std::make_unique<PreviewWindow>(state_, *this);
    preview_->setWindowTitle(Text6->text());
    // Moved to the left edge it covers the whole inner area, design width or not.
    Frame4->setGeometry(rect());

    if (!commandLine.isEmpty()) {
        // Only the name counts: menu files always live in the program folder.
        currentFileName = platform::fileNamePart(commandLine);
        Text5->setText(currentFileName);
    } else {
        currentFileName = QStringLiteral("Quillora.ini");
    }
    bitmapReload_ = true;
    preview_->hide();

    move(0, (platform::screenSizePixels().height() - frameGeometry().height()) / 2);

    loadMenu();
    Command7->setFocus();

    const QString flagFile = platform::joinPath(folder, QStringLiteral("INIProg.ini"));
    if (!platform::fileExists(flagFile)) {
        showInformation();
        platform::boxes().message(this, firstUseText(), QStringLiteral("Please Note"), platform::Icon::Information,
                                  platform::Buttons::Ok);
        // A flag file that cannot be written only means the notice comes again next time.
        platform::writeFileAtomically(flagFile, kFlagFileLine);
    }

    platform::makeTopMost(this, frameGeometry());
    preview_->rebuild();
    platform::doEvents();
    modified_ = false;
}

void EditorWindow::showInformation()
{
    Frame4->show();
    Frame4->raise();
    Command4->setFocus();
}

void EditorWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !preview_)
        return;
    if (isMinimized()) {
        preview_->hide();
        return;
    }
    preview_->show();
    if (isMaximized())
        showNormal();
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    // The close box asks like E&xit, so unsaved changes are never lost without a word.
    if (modified_ && !platform::askYesNo(this, QStringLiteral("Are you sure you want to exit without Writing INI?"),
                                         QStringLiteral("Confirm Scrap Modifications"))) {
        event->ignore();
        return;
    }
    event->accept();
    preview_->hide();
}

void EditorWindow::keyPressEvent(QKeyEvent* event)
{
    // Save is the window's default button: Enter anywhere in the fields presses it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Frame4->isVisible()) {
        Command2->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label8) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Label8_Click();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                Label8_Click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EditorWindow::Command1_Click()
{
    close();
}

void EditorWindow::Command2_Click()
{
    saveMenu();
}

void EditorWindow::Command4_Click()
{
    Frame4->hide();
    Command7->setFocus();
}

void EditorWindow::Command6_Click()
{
    const QString help = platform::helpFilePath();
    if (platform::fileExists(help))
        platform::shellOpen(this, help, platform::programFolder().left(2), 3);
    else if (const QString manual = platform::installedManual(); !manual.isEmpty())
        platform::shellOpen(this, manual, platform::programFolder().left(2), 3);
    else
        platform::plainMessage(this, QStringLiteral("Help File is missing, please visit our site to get the latest "
                                                    "version."));
}

void EditorWindow::Command7_Click()
{
    if (modified_ && platform::askYesNo(this, QStringLiteral("Do you wish to save changes to current INI?"),
                                        platform::programTitle())) {
        // A failed save keeps the changes: loading another file now would throw them away.
        if (!saveMenu())
            return;
    }
    const QString remembered = currentFileName;
    OpenIniDialog dialog(this, currentFileName);
    platform::showModal(dialog);
    if (!currentFileName.isEmpty())
        loadMenu();
    else
        currentFileName = remembered;
}

void EditorWindow::Command8_Click()
{
    AnimationSettingsDialog dialog(this, state_.menu.settings);
    // The settings go into the file like every other change, so leaving must ask before they are lost.
    connect(&dialog, &QDialog::accepted, this, [this] { modified_ = true; });
    platform::showModal(dialog);
}

void EditorWindow::Command9_Click()
{
    ExpirySettingsDialog dialog(this, state_.menu.settings);
    connect(&dialog, &QDialog::accepted, this, [this] { modified_ = true; });
    platform::showModal(dialog);
}

void EditorWindow::Check2_Click()
{
    Text5->setEnabled(!Check2->isChecked());
}

void EditorWindow::Label8_Click()
{
    showInformation();
}

void EditorWindow::HScroll1_Change()
{
    Label2->setText(QString::number(HScroll1->value()));
    preview_->rebuild();
}

void EditorWindow::HScroll2_Change()
{
    Label4->setText(QString::number(HScroll2->value()));
    state_.menu.settings.gap = static_cast<std::int16_t>(HScroll2->value());
    preview_->rebuild();
}

void EditorWindow::Text1_Change()
{
    modified_ = true;
    const QString name = Text1->text();
    state_.menu.settings.bitmap = name.toStdString();
    // A name with a folder in it could reach outside the program folder: it names no bitmap of ours.
    if (!platform::isBareName(name))
        return;
    if (platform::fileExists(platform::joinPath(platform::programFolder(), name))) {
        bitmapReload_ = true;
        preview_->rebuild();
    }
}

void EditorWindow::Text6_Change()
{
    modified_ = true;
    state_.menu.settings.caption = Text6->text().toStdString();
    preview_->setWindowTitle(Text6->text());
}

int EditorWindow::buttonCount() const
{
    return HScroll1->value();
}

bool EditorWindow::requestButtonCount(int count)
{
    return platform::trySetValue(HScroll1, count);
}

void EditorWindow::loadMenu()
{
    const QString name = currentFileName;
    const QString path = platform::joinPath(platform::programFolder(), name);
    if (!platform::isBareName(name) || !platform::fileExists(path)) {
        platform::plainMessage(this, QStringLiteral("INI File not found."));
        return;
    }
    const auto bytes = platform::readFile(path);
    if (!bytes) {
        // A file that is there but cannot be read (locked, no permission) changes nothing.
        platform::plainMessage(this, QStringLiteral("INI File could not be read."));
        return;
    }
    menudef::MenuSettings& settings = state_.menu.settings;
    // A number line that does not convert leaves its setting as it was. Buttons the editor cannot show are
    // only counted, for the message below.
    menudef::ReadReport report;
    const menudef::Menu read = menudef::Menu::fromLines(std::string_view(bytes->constData(), bytes->size()), settings,
                                                        &report, kPreviewButtons);

    // Each field's change handler runs before the next field is set, as when the author types.
    Text5->setText(name);
    Text6->setText(QString::fromStdString(read.settings.caption));
    Text1->setText(QString::fromStdString(read.settings.bitmap));
    platform::trySetValue(HScroll2, read.settings.gap);

    settings.frameDelay = read.settings.frameDelay;
    settings.animationStyle = read.settings.animationStyle;
    settings.expiryYear = read.settings.expiryYear;
    settings.expiryMonth = read.settings.expiryMonth;
    settings.expiryDay = read.settings.expiryDay;
    settings.message = read.settings.message;

    // The whole store is replaced, so nothing of a previous file can show up in this one or be saved into it;
    // the places after the buttons read hold the blank button.
    const std::size_t total = read.buttons.size() + report.buttonsNotKept;
    const int count = static_cast<int>(std::min<std::size_t>(total, kPreviewButtons + 1));
    std::vector<menudef::ButtonLines>& store = state_.menu.buttons;
    store.assign(read.buttons.begin(), read.buttons.begin() + std::min(count, kPreviewButtons));
    store.resize(kPreviewButtons, menudef::blankButton());
    preview_->showCaptions();

    platform::trySetValue(HScroll1, std::clamp(count, 1, kPreviewButtons));
    if (count > kPreviewButtons)
        platform::plainMessage(this, QStringLiteral("This INI file holds %1 buttons. The editor shows only the first "
                                                    "%2 of them, and saving keeps only those %2.")
                                         .arg(static_cast<qulonglong>(total))
                                         .arg(kPreviewButtons));

    ready_ = true;
    preview_->rebuild();
    modified_ = false;
}

bool EditorWindow::saveMenu()
{
    // Only the buttons shown belong to the menu; the hidden ones keep their data in the store.
    menudef::Menu menu = state_.menu;
    menu.buttons.resize(static_cast<std::size_t>(std::clamp(HScroll1->value(), 1, kPreviewButtons)));
    return platform::saveMenuFile(this, menu, Text5->text(), [this] { modified_ = false; });
}

} // namespace quillora::editor
