/*
 * Builds the editor's main window, keeps the menu in EditorState in step with its fields, and
 * opens the help and the dialogs around it. The constructor makes the controls, connects their
 * handlers, copies the starting texts into the menu's settings and then runs startUp, which
 * creates the preview and loads the first file. From then on the gap, bitmap and caption handlers
 * write their field into the menu, while the number of buttons is held by its scroll bar alone.
 * The handlers use the preview without checking it, so no connected field may change before
 * startUp has created it.
 */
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

namespace quillora::editor {

namespace {

// The line end within the message box texts; the information text is joined with a plain line feed
// instead, because it goes into a text box.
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

// lineA is the one sentence that differs between the two boxes. It has to end in "to the", because
// the fixed last line goes on with "directory where this program is".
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

// startUp looks only at whether the flag file exists and does not read it, so this line serves a
// person who opens the file.
const char kFlagFileLine[] = "This file is a flag that just says you have previously used the program, delete it to "
                             "bring up the first use message.\r\n";

// Hands back the same pointer with its own type, so a control can be created, named and stored in
// one expression.
template <typename T> T* named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

// Positions and sizes are in twips, 1440 to the inch: at 96 dots per inch 15 twips make a pixel,
// so a left of 120 stands for 8 pixels.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top, double width,
                  double height)
{
    auto* label = named(new QLabel(caption, parent), name);
    platform::placeTwips(label, left, top, width, height);
    return label;
}

// Left edge, width and height are fixed here, so the bars line up with the boxes of makeText,
// which start at 120 too.
QScrollBar* makeScroll(QWidget* parent, const QString& name, const QString& accessibleName, int minimum, int maximum,
                       int pageStep, double top)
{
    auto* bar = named(new platform::HorizontalScrollBar(parent), name);
    // A new bar stands at 0, and the range pulls that inside its limits: the bar for the number of
    // buttons goes to 1, which is what its value label says at the start.
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(pageStep);
    // QScrollBar takes no focus by default; without this the bar could not be reached with Tab or
    // moved with the arrow keys.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setAccessibleName(accessibleName);
    platform::placeTwips(bar, 120, top, 2415, 255);
    return bar;
}

platform::AnsiLineEdit* makeText(QWidget* parent, const QString& name, const QString& accessibleName,
                                 const QString& text, double top, double width)
{
    auto* box = named(new platform::AnsiLineEdit(parent), name);
    // Set before the constructor connects the change handlers, so the starting text does not mark
    // the menu as modified.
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

// state is kept by reference and must outlive the window. The steps below depend on their order:
// controls, then connections, then the first copy into the settings, then startUp.
EditorWindow::EditorWindow(EditorState& state, const QString& commandLine) : state_(state)
{
    platform::pressFocusedButtonsWithEnter();
    platform::useProgramFolderCodePage();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Menu Editor - Quillora"));
    // CustomizeWindowHint drops the default title bar, so just the parts listed appear; there is
    // no maximize button, as the window has a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(editorIcon());
    // Everything to the right of 2670 twips lies outside the window, which is why the information
    // frame, designed at 3000, has to be moved in startUp before it can be seen.
    setFixedSize(platform::twipsToPixelsX(2670), platform::twipsToPixelsY(6855));
    setFont(platform::designFont(font()));

    buttonCountLabel_ = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("No of Buttons"), 120, 120, 1935, 255);
    buttonCountValue_ = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("1"), 2040, 120, 495, 255);
    buttonCountValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buttonCountBar_ =
        makeScroll(this, QStringLiteral("HScroll1"), buttonCountLabel_->text(), 1, kPreviewButtons, 2, 360);
    gapLabel_ = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Gap between Buttons"), 120, 720, 1935, 255);
    gapValue_ = makeLabel(this, QStringLiteral("Label4"), QStringLiteral("0"), 2040, 720, 495, 255);
    gapValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gapBar_ =
        makeScroll(this, QStringLiteral("HScroll2"), gapLabel_->text(), menudef::kMinGap, menudef::kMaxGap, 5, 960);

    bitmapLabel_ =
        makeLabel(this, QStringLiteral("Label7[0]"), QStringLiteral("Bitmap to be used*"), 120, 1320, 1695, 255);
    moreInfoLink_ = makeLabel(this, QStringLiteral("Label8"), QStringLiteral("More Info"), 1800, 1320, 735, 255);
    moreInfoLink_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont linkFont = platform::designFont(font());
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    moreInfoLink_->setFont(linkFont);
    QPalette linkPalette = moreInfoLink_->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    moreInfoLink_->setPalette(linkPalette);
    moreInfoLink_->setCursor(Qt::PointingHandCursor);
    // A link the keyboard reaches too: Tab to it, then Enter or Space.
    moreInfoLink_->setFocusPolicy(Qt::TabFocus);
    moreInfoLink_->setAccessibleName(moreInfoLink_->text());
    // A QLabel has no clicked signal, so eventFilter turns this label's mouse and key events into
    // a call of showInformation.
    moreInfoLink_->installEventFilter(this);
    bitmapBox_ = makeText(this, QStringLiteral("Text1"), bitmapLabel_->text(), QStringLiteral("logo.bmp"), 1560, 2415);

    captionLabel_ = makeLabel(this, QStringLiteral("Label7[1]"), QStringLiteral("Form Caption"), 120, 1920, 2415, 255);
    captionBox_ =
        makeText(this, QStringLiteral("Text6"), captionLabel_->text(), QStringLiteral("Quillora"), 2160, 2415);

    fileNameLabel_ = makeLabel(this, QStringLiteral("Label13"), QStringLiteral("INI File Name"), 120, 4800, 1095, 255);
    defaultNameCheck_ = named(new QCheckBox(QStringLiteral("Default"), this), QStringLiteral("Check2"));
    platform::placeTwips(defaultNameCheck_, 1680, 4800, 855, 255);
    fileNameBox_ =
        makeText(this, QStringLiteral("Text5"), fileNameLabel_->text(), QStringLiteral("Quillora.ini"), 5040, 1575);

    openButton_ = makeButton(this, QStringLiteral("Command7"), QStringLiteral("&Open"), 1800, 5040, 735);
    animationButton_ =
        makeButton(this, QStringLiteral("Command8"), QStringLiteral("&Animation Settings"), 120, 5520, 2415);
    expiryButton_ = makeButton(this, QStringLiteral("Command9"), QStringLiteral("&Expiry Settings"), 120, 5880, 2415);
    saveButton_ = makeButton(this, QStringLiteral("Command2"), QStringLiteral("&Save"), 120, 6360, 1215);
    // Qt acts on a default button within a QDialog; this window is a plain QWidget, so
    // keyPressEvent clicks Save itself.
    saveButton_->setDefault(true);
    exitButton_ = makeButton(this, QStringLiteral("Command1"), QStringLiteral("E&xit"), 1440, 6360, 1095);

    informationFrame_ = named(new QGroupBox(QStringLiteral("Information"), this), QStringLiteral("Frame4"));
    platform::placeTwips(informationFrame_, 3000, 0, 2655, 6855);
    informationFrame_->setAccessibleName(informationFrame_->title());
    informationFrame_->setAutoFillBackground(true); // it covers the fields, not only frames them
    informationBox_ = named(new QPlainTextEdit(informationFrame_), QStringLiteral("Text4"));
    informationBox_->setReadOnly(true);
    // setReadOnly sets the interaction flags too, so this has to come after it. The keyboard flag
    // lets the author move through the text and select it without a mouse.
    informationBox_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    informationBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    informationBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab goes on to the buttons under the text instead of being taken by the box.
    informationBox_->setTabChangesFocus(true);
    informationBox_->setPlainText(informationText());
    informationBox_->setAccessibleName(QStringLiteral("Text4"));
    platform::placeTwips(informationBox_, 120, 240, 2415, 5295);
    doneReadingButton_ = makeButton(informationFrame_, QStringLiteral("Command4"),
                                    QStringLiteral("Thanks, I'm done..."), 120, 5640, 2415);
    viewHelpButton_ =
        makeButton(informationFrame_, QStringLiteral("Command6"), QStringLiteral("View Help"), 120, 6000, 2415);
    informationFrame_->hide();

    const std::array<QWidget*, 12> order = {openButton_,      buttonCountBar_, gapBar_,           bitmapBox_,
                                            moreInfoLink_,    captionBox_,     defaultNameCheck_, fileNameBox_,
                                            animationButton_, expiryButton_,   saveButton_,       exitButton_};
    // setTabOrder links one pair at a time, so the 12 controls need 11 calls, with i running from
    // 0 to 10. A control added to the window belongs in the array as well, at its place in the
    // sequence.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    // The controls of the information frame form a chain of their own, in the order they stand on
    // the screen.
    setTabOrder(informationBox_, doneReadingButton_);
    setTabOrder(doneReadingButton_, viewHelpButton_);

    // The literal holds three characters, the backslash, the slash and the colon: those that turn
    // a plain name into a path with a folder or a drive.
    bitmapBox_->setRefusedCharacters(QStringLiteral("\\/:"), [this] {
        platform::plainMessage(this, pathRefusedText(QStringLiteral("You have to move the image to the")));
    });
    fileNameBox_->setRefusedCharacters(QStringLiteral("\\/:"), [this] {
        platform::plainMessage(this, pathRefusedText(QStringLiteral("You have to save the INI file to the")));
    });

    // Connected only now, after the boxes and bars got their starting values: several handlers
    // call the preview, which does not exist until startUp.
    connect(exitButton_, &QPushButton::clicked, this, [this] { exitEditor(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveMenu(); });
    connect(doneReadingButton_, &QPushButton::clicked, this, [this] { hideInformation(); });
    connect(viewHelpButton_, &QPushButton::clicked, this, [this] { showHelp(); });
    connect(openButton_, &QPushButton::clicked, this, [this] { openMenuFile(); });
    connect(animationButton_, &QPushButton::clicked, this, [this] { showAnimationSettings(); });
    connect(expiryButton_, &QPushButton::clicked, this, [this] { showExpirySettings(); });
    // clicked is sent for the author's own click and not for a setChecked from code.
    connect(defaultNameCheck_, &QCheckBox::clicked, this, [this] { defaultNameClicked(); });
    connect(buttonCountBar_, &QScrollBar::valueChanged, this, [this] { buttonCountChanged(); });
    connect(gapBar_, &QScrollBar::valueChanged, this, [this] { gapChanged(); });
    connect(bitmapBox_, &QLineEdit::textChanged, this, [this] { bitmapNameChanged(); });
    connect(captionBox_, &QLineEdit::textChanged, this, [this] { captionChanged(); });

    // The fields are the menu's settings as the author sees them; from here on their handlers keep the menu.
    menudef::MenuSettings& settings = state_.menu.settings;
    // The starting values were set before the handlers were connected, so they are copied once by
    // hand. The first load relies on them, since a number line it cannot convert leaves the
    // setting found here.
    settings.caption = captionBox_->text().toStdString();
    settings.bitmap = bitmapBox_->text().toStdString();
    settings.gap = static_cast<std::int16_t>(gapBar_->value());

    // Last, because it sets fields, and their handlers need the controls, the connections and the
    // settings above.
    startUp(commandLine);
}

// Defined here and not in the header, where PreviewWindow is only declared: the unique_ptr needs
// the whole class to delete the preview.
EditorWindow::~EditorWindow() = default;

std::unique_ptr<EditorWindow> EditorWindow::start(EditorState& state, platform::SingleInstance& instance,
                                                  const QString& commandLine)
{
    // Asked before the window is built, because the constructor already loads a menu into the
    // state and may write the flag file. When another copy is running the caller gets a null
    // pointer and the state is unchanged.
    if (!instance.acquire())
        return nullptr;
    return std::make_unique<EditorWindow>(state, commandLine);
}

// Runs once, at the end of the constructor. The preview comes first because loading sets the
// fields, whose handlers use it; the modified flag is cleared last because those same handlers set
// it.
void EditorWindow::startUp(const QString& commandLine)
{
    const QString folder = platform::programFolder();
    platform::registerHelpFile(platform::helpFilePath());
    // Stays false until loadMenu has read a file, so a missing or unreadable first file leaves the
    // window open with ready() still false.
    ready_ = false;

    preview_ = std::make_unique<PreviewWindow>(state_, *this);
    // The caption was set before its handler was connected, so the preview's title is given here;
    // later changes reach it through captionChanged.
    platform::setWindowTitleBounded(preview_.get(), captionBox_->text());
    // Moved to the left edge it covers the whole inner area, design width or not.
    informationFrame_->setGeometry(rect());

    if (!commandLine.isEmpty()) {
        // Only the name counts: menu files always live in the program folder.
        currentFileName = platform::fileNamePart(commandLine);
        fileNameBox_->setText(currentFileName);
    } else {
        // The file name box already shows this same name from the constructor, so box and current
        // name agree in both branches.
        currentFileName = QStringLiteral("Quillora.ini");
    }
    bitmapReload_ = true;
    preview_->hide();

    // Left edge, centred from top to bottom: on a screen 1080 pixels high a window 480 high gets a
    // top of (1080 - 480) / 2 = 300.
    move(0, (platform::screenSizePixels().height() - frameGeometry().height()) / 2);

    // A file that is missing or cannot be read brings a message and a return, not a stop, and the
    // start-up goes on below.
    loadMenu();
    openButton_->setFocus();

    const QString flagFile = platform::joinPath(folder, QStringLiteral("INIProg.ini"));
    // No flag file means first use. The information frame is opened before the message, so the
    // text the message speaks of is already in the window.
    if (!platform::fileExists(flagFile)) {
        showInformation();
        platform::boxes().message(this, firstUseText(), QStringLiteral("Please Note"), platform::Icon::Information,
                                  platform::Buttons::Ok);
        // A flag file that cannot be written only means the notice comes again next time.
        (void)platform::writeFileAtomically(flagFile, kFlagFileLine);
    }

    platform::makeTopMost(this, frameGeometry());
    // The place of the start-up again, worked out on the outer size once the window system has framed the window.
    platform::placeByFrame(this,
                           [this] { move(0, (platform::screenSizePixels().height() - frameGeometry().height()) / 2); });
    preview_->rebuild();
    platform::doEvents();
    // Setting the caption and bitmap boxes marks the menu as modified; without this reset, closing
    // an untouched menu could ask about changes the author never made.
    modified_ = false;
}

void EditorWindow::showInformation()
{
    informationFrame_->show();
    // The frame shares the window with the fields and covers them only while it is on top of them
    // in the stacking order.
    informationFrame_->raise();
    doneReadingButton_->setFocus();
}

void EditorWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // State changes can arrive while the constructor is still at work, before startUp has created
    // the preview, hence the second test.
    if (event->type() != QEvent::WindowStateChange || !preview_)
        return;
    if (isMinimized()) {
        preview_->hide();
        return;
    }
    preview_->show();
    // The layout has one fixed size, so a maximized window is put back at once. showNormal sends
    // another state change, which comes through here with the window no longer maximized and ends
    // there.
    if (isMaximized())
        showNormal();
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    // The close box asks like E&xit, so unsaved changes are never lost without a word.
    if (modified_ && !platform::askYesNo(this, QStringLiteral("Are you sure you want to exit without Writing INI?"),
                                         QStringLiteral("Confirm Scrap Modifications"))) {
        // Answering No leaves the window, the preview and the modified flag as they were.
        event->ignore();
        return;
    }
    event->accept();
    // The preview is a window of its own and would otherwise stay on the screen; the object itself
    // lives until this window is destroyed.
    preview_->hide();
}

// A key arrives here when the focused control has not used it, as a line edit passes Enter on to
// its parent. While the information frame is open Enter does not save, since the fields are
// covered.
void EditorWindow::keyPressEvent(QKeyEvent* event)
{
    // Save is the window's default button: Enter anywhere in the fields presses it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !informationFrame_->isVisible()) {
        saveButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true ends the event here, so the label does not handle it as well; all other events
// take their normal way.
bool EditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == moreInfoLink_) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            showInformation();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main Enter key as Key_Return and the one on the number pad as
            // Key_Enter, so both are named.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                showInformation();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// close() leads to closeEvent, so this button and the close box ask the same question in one
// place.
void EditorWindow::exitEditor()
{
    close();
}

void EditorWindow::hideInformation()
{
    informationFrame_->hide();
    // The button that had the focus has just been hidden with its frame, so the focus goes to the
    // first control of the tab order.
    openButton_->setFocus();
}

// Tries the program's help file first, then an installed manual, and shows a message only when
// neither is found.
void EditorWindow::showHelp()
{
    const QString help = platform::helpFilePath();
    // The first two characters of the program folder are its drive: D:\\Quillora gives D:.
    if (platform::fileExists(help))
        platform::shellOpen(this, help, platform::programFolder().left(2), 3);
    else if (const QString manual = platform::installedManual(); !manual.isEmpty())
        platform::shellOpen(this, manual, platform::programFolder().left(2), 3);
    else
        platform::plainMessage(this, QStringLiteral("Help File is missing, please visit our site to get the latest "
                                                    "version."));
}

void EditorWindow::openMenuFile()
{
    // Answering No goes on without saving. The changes are still in the menu at that point, and
    // still marked, until another file is really loaded.
    if (modified_ && platform::askYesNo(this, QStringLiteral("Do you wish to save changes to current INI?"),
                                        platform::programTitle())) {
        // A failed save keeps the changes: loading another file now would throw them away.
        if (!saveMenu())
            return;
    }
    // The dialog writes its choice into currentFileName, so the old name is kept aside for the
    // case that it comes back empty.
    const QString remembered = currentFileName;
    OpenIniDialog dialog(this, currentFileName);
    platform::showModal(dialog);
    // An empty name means there is nothing to load: the menu stays as it is and the former name
    // returns. Any other name is loaded, even when it is the one already open.
    if (!currentFileName.isEmpty())
        loadMenu();
    else
        currentFileName = remembered;
}

void EditorWindow::showAnimationSettings()
{
    AnimationSettingsDialog dialog(this, state_.menu.settings);
    // The settings go into the file like every other change, so leaving must ask before they are lost.
    connect(&dialog, &QDialog::accepted, this, [this] { modified_ = true; });
    platform::showModal(dialog);
}

void EditorWindow::showExpirySettings()
{
    ExpirySettingsDialog dialog(this, state_.menu.settings);
    // Connected before the dialog is shown, because accepted is sent while it runs. A dialog that
    // is not accepted leaves the modified flag alone.
    connect(&dialog, &QDialog::accepted, this, [this] { modified_ = true; });
    platform::showModal(dialog);
}

// Ticking the box only locks the name: the text stays as it is, and saveMenu reads it from the box
// whether locked or not.
void EditorWindow::defaultNameClicked()
{
    fileNameBox_->setEnabled(!defaultNameCheck_->isChecked());
}

// The count is not written into the menu. Going from 8 buttons to 5 hides the last three but keeps
// their data in the store, and going back to 8 shows them again; saveMenu cuts its own copy down
// to the count.
void EditorWindow::buttonCountChanged()
{
    buttonCountValue_->setText(QString::number(buttonCountBar_->value()));
    preview_->rebuild();
}

void EditorWindow::gapChanged()
{
    gapValue_->setText(QString::number(gapBar_->value()));
    // Stored before the rebuild, so that the state the preview was given already holds the new
    // gap.
    state_.menu.settings.gap = static_cast<std::int16_t>(gapBar_->value());
    preview_->rebuild();
}

// Runs at each change of the text, so also for half-typed names. The menu takes the name in every
// case, but the preview is rebuilt only when such a file exists: with logo.bmp in the folder,
// typing up to logo.bm changes nothing there and the final p loads it.
void EditorWindow::bitmapNameChanged()
{
    modified_ = true;
    const QString name = bitmapBox_->text();
    state_.menu.settings.bitmap = platform::utf8String(name);
    // A name with a folder in it could reach outside the program folder: it names no bitmap of ours.
    if (!platform::isBareName(name))
        return;
    if (platform::fileExists(platform::joinPath(platform::programFolder(), name))) {
        // Set before the rebuild, which is what looks at the flag to decide whether the bitmap is
        // loaded again.
        bitmapReload_ = true;
        preview_->rebuild();
    }
}

// Keeps the menu's caption and the preview's title equal to the box, whether the author types or
// loadMenu fills it.
void EditorWindow::captionChanged()
{
    modified_ = true;
    state_.menu.settings.caption = platform::utf8String(captionBox_->text());
    platform::setWindowTitleBounded(preview_.get(), captionBox_->text());
}

// The bar is the one place that holds the count, and its range keeps the result between 1 and
// kPreviewButtons, never 0.
int EditorWindow::buttonCount() const
{
    return buttonCountBar_->value();
}

// Goes through the bar and not around it, so a count that changes also updates the number label
// and the preview by way of buttonCountChanged.
bool EditorWindow::requestButtonCount(int count)
{
    return platform::trySetValue(buttonCountBar_, count);
}

} // namespace quillora::editor
