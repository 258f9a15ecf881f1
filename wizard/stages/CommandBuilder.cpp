/*
 * Offers six kinds of command as option buttons and keeps the resulting text in the command box,
 * where it can also be typed. Ticking a kind runs buildCommand, which asks for the target, checks
 * the text, drops its drive if the CD form is chosen and fills the box. Ticking a drive form
 * rewrites whatever the box holds at that moment. The box is the only store of the command, so
 * command() and setCommand() simply read and replace its text. After a build the selection returns
 * to the last kind, and the shared timer drives blink() until the box has flashed.
 */
#include "wizard/stages/CommandBuilder.h"

#include "platform/Controls.h"
#include "platform/MessageBoxes.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "wizard/WrappingOption.h"
#include "wizard/stages/StageForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>
#include <algorithm>

namespace quillora::wizard {

namespace {

const QColor kRed(255, 0, 0);

// The position is the kind number: the constructor hands the index to buildCommand, so reordering
// these captions means reordering the cases there too.
const char* const kKindCaptions[] = {
    "Start a Program, or Open a document.",         "Open a Directory in MS Explorer.",
    "Open an Internet Site in the User's Browser.", "Create an Exit button.",
    "Open another Quillora Menu (a sub-menu).",     "Use the command I specify below:",
};

// The position is the form number that convertCommandDrive takes, 0 without a drive and 1 with
// "C:".
const char* const kDriveCaptions[] = {
    "My command target will be on the CD.",
    "My command target will be on \"C:\" drive.",
};

void setTextColour(QWidget* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

// Sets both text roles, so the caption changes colour whichever of the two it is painted with.
void setCaptionColour(QWidget* option, const QColor& colour)
{
    QPalette palette = option->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    option->setPalette(palette);
}

// Read from the application's palette, because the box's own palette may hold the red at that
// time.
QColor systemTextColour()
{
    return QApplication::palette().color(QPalette::Text);
}
QColor systemButtonTextColour()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

} // namespace

CommandBuilder::CommandBuilder(QWidget* window, QGroupBox* frame, platform::Timer& blinkTimer)
    : window_(window), blinkTimer_(blinkTimer)
{
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);

    auto* intro = new QLabel(QStringLiteral("To create your command simply click what you want to do from the list. "
                                            "Quillora will  automatically create your command for you."),
                             frame);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(4);

    auto* wantTo = new QLabel(QStringLiteral("I Want to:"), frame);
    layout->addWidget(wantTo);

    // Two sets of options in one frame: each set excludes only its own members.
    auto* kinds = new QButtonGroup(frame);
    for (int i = 0; i < 6; ++i) {
        kindOptions_[i] = new WrappingOption(QString::fromLatin1(kKindCaptions[i]), frame);
        kindOptions_[i]->setObjectName(QStringLiteral("Option5[%1]").arg(i));
        kindOptions_[i]->setAccessibleName(kindOptions_[i]->text());
        kinds->addButton(kindOptions_[i], i);
        layout->addWidget(kindOptions_[i]);
    }

    commandBox_ = new platform::AnsiLineEdit(frame);
    commandBox_->setObjectName(QStringLiteral("Text4"));
    commandBox_->setAccessibleName(QStringLiteral("Text4"));
    layout->addWidget(commandBox_);
    layout->addSpacing(4);

    auto* drives = new QButtonGroup(frame);
    for (int i = 0; i < 2; ++i) {
        driveOptions_[i] = new WrappingOption(QString::fromLatin1(kDriveCaptions[i]), frame);
        driveOptions_[i]->setObjectName(QStringLiteral("Option6[%1]").arg(i));
        driveOptions_[i]->setAccessibleName(driveOptions_[i]->text());
        drives->addButton(driveOptions_[i], i);
        layout->addWidget(driveOptions_[i]);
    }
    layout->addStretch(1);

    // toggled also fires for the option being switched off, so only the one switched on acts.
    for (int i = 0; i < 6; ++i)
        connect(kindOptions_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                buildCommand(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(driveOptions_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                convertCommandDrive(i);
        });
    blinkTimer_.onTick([this] { blink(); });

    // The handlers are already connected and run here, without effect: kind 5 returns at once, and
    // the drive form finds the box still empty and returns before its message.
    kindOptions_[5]->setChecked(true);
    driveOptions_[0]->setChecked(true);
}

CommandBuilder::~CommandBuilder() = default;

QString CommandBuilder::command() const
{
    return commandBox_->text();
}

void CommandBuilder::setCommand(const QString& command)
{
    commandBox_->setText(command);
}

// Loads the dialog unless it is still loaded from an earlier build.
void CommandBuilder::loadFileLocation()
{
    if (!dialog_)
        dialog_ = std::make_unique<FileLocationDialog>(window_, fileLocation_);
}

// Shows the loaded dialog in a mode; it unloads itself by OK or Cancel, so it is gone afterwards.
void CommandBuilder::showFileLocation(FileLocationDialog::Mode mode)
{
    // The dialog must be loaded first, as nothing here checks for it. Dropping it afterwards loses
    // no answer, because the result lives in fileLocation_, which outlasts the dialog.
    dialog_->setMode(mode);
    platform::showModal(*dialog_);
    dialog_.reset();
}

// The callers add their own backslash, so one at the end is taken off: "C:\" becomes "C:", and a
// file a.exe in it gives "C:\a.exe" with a single backslash.
QString CommandBuilder::chosenFolder() const
{
    QString folder = fileLocation_.folder;
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

void CommandBuilder::buildCommand(int kind)
{
    // Besides leaving typed text alone, this makes it harmless to select option 5 again at the end
    // of a build.
    if (kind == 5)
        return;
    // Loaded for each remaining kind, though only 0, 1 and 4 show it. After kinds 2 and 3 it stays
    // loaded for the next build.
    loadFileLocation();

    QString command;
    QString cutName; // a typed sub-menu name that held a folder
    bool built = true;
    switch (kind) {
    case 0:
        showFileLocation(FileLocationDialog::Mode::DocumentOrProgram);
        built = !fileLocation_.cancelled && !fileLocation_.name.isEmpty();
        command = chosenFolder() + QLatin1Char('\\') + fileLocation_.name;
        break;
    case 1:
        showFileLocation(FileLocationDialog::Mode::Directory);
        built = !fileLocation_.cancelled;
        command = chosenFolder() + QLatin1Char('\\');
        break;
    case 2: {
        const auto address = platform::boxes().input(
            window_,
            QStringLiteral("Type the internet address you wish to enter. Please enter the full address, including "
                           "page. E.G.:\r\rhttp://www.example.com/catalogue/index.html"),
            QStringLiteral("Open Internet Address"), QStringLiteral("http://www.yoursite.example.com/index.html"));
        // A cancelled input box gives no value and an emptied one gives an empty text; neither
        // counts as built.
        built = address && !address->isEmpty();
        command = address.value_or(QString());
        break;
    }
    // The command stays empty while built stays true, so an Exit button clears what the box held
    // before.
    case 3:
        break;
    case 4:
        showFileLocation(FileLocationDialog::Mode::SubMenu);
        built = !fileLocation_.cancelled && !fileLocation_.name.isEmpty();
        // Sub-menus lie in the program folder, so their commands carry the file name only.
        command = platform::fileNamePart(fileLocation_.name);
        // Typing "menus\quila.ini" gives the command "quila.ini"; the typed name is kept so that
        // the message further down can show both.
        if (built && command != fileLocation_.name)
            cutName = fileLocation_.name;
        break;
    default:
        return;
    }

    // A picked file's or folder's name goes into the menu as it is, each value on one line: one the menu's code
    // page cannot hold is offered UTF-8, as typed text is, and refused when the author declines. A folder whose
    // name holds a line break is refused here, where it is picked.
    if (built && (holdsLineBreak(command) || !platform::takesName(window_, command))) {
        platform::plainMessage(window_, QStringLiteral("This command holds characters a menu file cannot store.\r"
                                                       "Please choose another target."));
        built = false;
    }
    // A cancelled, empty or refused choice leaves the command box as it was. The selection still
    // has to go back to option 5, since an option that stayed ticked would not fire toggled when
    // clicked again.
    if (!built) {
        platform::selectOption(kindOptions_[5]);
        return;
    }

    // Only files and folders carry a drive. With the CD form chosen, "C:\Docs\" becomes "\Docs\",
    // which names no drive letter.
    if ((kind == 0 || kind == 1) && driveOptions_[0]->isChecked())
        command.remove(0, 2);
    commandBox_->setText(command);
    if (!cutName.isEmpty())
        platform::plainMessage(window_, QStringLiteral("A submenu must be in the same folder as this menu, so the "
                                                       "folder was left off its name:\r\r%1\rbecomes\r%2")
                                            .arg(cutName, command));

    platform::selectOption(kindOptions_[5]);
    // The red lasts while the message is open, pointing the author to the box and the option that
    // now holds the command. The normal colours come back once it is closed, and then the timer
    // starts the blink.
    setTextColour(commandBox_, kRed);
    setCaptionColour(kindOptions_[5], kRed);
    platform::plainMessage(window_,
                           platform::programTitle() + QStringLiteral(" has created your\rcommand.\r\r"
                                                                     "Please note that this command will be blank\r"
                                                                     "if you chose to create an Exit button."));
    setTextColour(commandBox_, systemTextColour());
    setCaptionColour(kindOptions_[5], systemButtonTextColour());
    blinkTimer_.setInterval(100);
}

// Changes only the first two characters: form 0 turns "C:\Tools\a.exe" into "\Tools\a.exe", and
// form 1 turns it back. An empty command, or one starting with "http" or "quil" in any case, is
// left alone silently. Anything else that does not fit gets the message and stays unchanged, such
// as "D:\a.exe" in either form.
void CommandBuilder::convertCommandDrive(int form)
{
    const QString command = commandBox_->text();
    const QString lower = command.toLower();
    if (command.isEmpty() || lower.startsWith(QLatin1String("http")) || lower.startsWith(QLatin1String("quil")))
        return;

    if (form == 0 && command.left(2).toUpper() == QLatin1String("C:")) {
        commandBox_->setText(command.mid(2));
        return;
    }
    if (form == 1 && command.startsWith(QLatin1Char('\\'))) {
        commandBox_->setText(QStringLiteral("C:") + command);
        return;
    }
    platform::plainMessage(window_, QStringLiteral("Could not change Command:\rUnrecognised Command"));
}

// One step for each tick: red, normal, red, then normal again on the fourth. That last step also
// resets the count, so the next blink starts with red, and sets the timer's interval back to 0.
void CommandBuilder::blink()
{
    ++blinkCount_;
    switch (blinkCount_) {
    case 1:
    case 3:
        setTextColour(commandBox_, kRed);
        break;
    case 2:
        setTextColour(commandBox_, systemTextColour());
        break;
    default:
        setTextColour(commandBox_, systemTextColour());
        blinkCount_ = 0;
        blinkTimer_.setInterval(0);
        break;
    }
}

} // namespace quillora::wizard
