/*
 * Turns the author's choice of what a button should do into the command text in Text4. Choosing a
 * kind asks for a target where one is needed, builds the command from the answer and puts the
 * choice back on the last option, so the same kind can be chosen again. The drive options switch
 * the text between the CD form, which starts with a backslash, and the C: form. A newly built
 * command is marked in red and then blinks by the timer the window hands in.
 */
#include "wizard/CommandBuilder.h"

#include "platform/Controls.h"
#include "platform/MessageBoxes.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "wizard/WrappingOption.h"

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

const QColor Red(255, 0, 0);

// The position is the meaning: Option5_Click switches on it, and index 5 is the resting choice to
// which the other kinds return.
const char* const Option5Captions[] = {
    "Start a Program, or Open a document.",         "Open a Directory in MS Explorer.",
    "Open an Internet Site in the User's Browser.", "Create an Exit button.",
    "Open another Quillora Menu (a sub-menu).",     "Use the command I specify below:",
};

// Index 0 also matters while a command is built: as long as it is checked, Option5_Click drops the
// drive from a new path.
const char* const Option6Captions[] = {
    "My command target will be on the CD.",
    "My command target will be on \"C:\" drive.",
};

void setTextColour(QWidget* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

// Both roles are set, so the colour shows whichever of them draws the caption.
void setCaptionColour(QWidget* option, const QColor& colour)
{
    QPalette palette = option->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    option->setPalette(palette);
}

// Read from the application at each call, so a blink ends in the colour that is current then.
QColor systemTextColour()
{
    return QApplication::palette().color(QPalette::Text);
}
QColor systemButtonTextColour()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

} // namespace

// The frame owns the controls and this object keeps bare pointers to them; Timer2 is held by
// reference and must outlive the builder.
CommandBuilder::CommandBuilder(QWidget* window, QGroupBox* frame, platform::Timer& Timer2)
    : window_(window), Timer2_(Timer2)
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
        Option5[i] = new WrappingOption(QString::fromLatin1(Option5Captions[i]), frame);
        Option5[i]->setObjectName(QStringLiteral("Option5[%1]").arg(i));
        Option5[i]->setAccessibleName(Option5[i]->text());
        kinds->addButton(Option5[i], i);
        layout->addWidget(Option5[i]);
    }

    Text4 = new platform::AnsiLineEdit(frame);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setAccessibleName(QStringLiteral("Text4"));
    layout->addWidget(Text4);
    layout->addSpacing(4);

    auto* drives = new QButtonGroup(frame);
    for (int i = 0; i < 2; ++i) {
        Option6[i] = new WrappingOption(QString::fromLatin1(Option6Captions[i]), frame);
        Option6[i]->setObjectName(QStringLiteral("Option6[%1]").arg(i));
        Option6[i]->setAccessibleName(Option6[i]->text());
        drives->addButton(Option6[i], i);
        layout->addWidget(Option6[i]);
    }
    layout->addStretch(1);

    // A change of choice raises toggled twice, for the option switched off and the one switched
    // on; only the latter may start a build.
    for (int i = 0; i < 6; ++i)
        connect(Option5[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option5_Click(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(Option6[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option6_Click(i);
        });
    Timer2_.onTick([this] { Timer2_Timer(); });

    // These run the handlers just connected, yet nothing opens at start-up: index 5 returns at
    // once, and Option6_Click leaves an empty Text4 alone.
    Option5[5]->setChecked(true);
    Option6[0]->setChecked(true);
}

CommandBuilder::~CommandBuilder() = default;

// Loads the dialog unless it is still loaded from an earlier build.
void CommandBuilder::loadFileLocation()
{
    // The dialog has the window as its parent and is also held by GetFile, so GetFile must release
    // it before the window deletes its children.
    if (!GetFile)
        GetFile = std::make_unique<FileLocationDialog>(window_, fileLocation);
}

// Shows the loaded dialog in a mode; it unloads itself by OK or Cancel, so it is gone afterwards.
void CommandBuilder::showFileLocation(FileLocationDialog::Mode mode)
{
    // Needs loadFileLocation first, as GetFile is used unchecked.
    GetFile->setMode(mode);
    platform::showModal(*GetFile);
    // The next build needs a fresh dialog, because setMode hides and moves controls and has no
    // step that puts them back.
    GetFile.reset();
}

// Drops one trailing backslash so callers can add their own: "C:\" becomes "C:" and then
// "C:\name", not "C:\\name".
QString CommandBuilder::chosenFolder() const
{
    QString folder = fileLocation.folder;
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

void CommandBuilder::Option5_Click(int index)
{
    if (index == 5)
        return;
    // Kinds 2 and 3 load the dialog too but do not show it; it then stays loaded until a kind that
    // does.
    loadFileLocation();

    QString command;
    bool built = true;
    switch (index) {
    case 0:
        showFileLocation(FileLocationDialog::Mode::DocumentOrProgram);
        built = !fileLocation.cancelled && !fileLocation.name.isEmpty();
        command = chosenFolder() + QLatin1Char('\\') + fileLocation.name;
        break;
    case 1:
        showFileLocation(FileLocationDialog::Mode::Directory);
        // The name is not tested here, since this mode hides the name box.
        built = !fileLocation.cancelled;
        command = chosenFolder() + QLatin1Char('\\');
        break;
    case 2: {
        const auto address = platform::boxes().input(
            window_,
            QStringLiteral("Type the internet address you wish to enter. Please enter the full address, including "
                           "page. E.G.:\r\rhttp://www.example.com/catalogue/index.html"),
            QStringLiteral("Open Internet Address"), QStringLiteral("http://www.yoursite.example.com/index.html"));
        // A cancelled box gives no value and an emptied one gives an empty string; both count as
        // not built.
        built = address && !address->isEmpty();
        command = address.value_or(QString());
        break;
    }
    // built stays true with an empty command, which is how an Exit button is stored.
    case 3:
        break;
    case 4:
        showFileLocation(FileLocationDialog::Mode::SubMenu);
        built = !fileLocation.cancelled && !fileLocation.name.isEmpty();
        // Sub-menus lie in the program folder, so their commands carry the file name only.
        command = platform::fileNamePart(fileLocation.name);
        break;
    default:
        return;
    }

    if (built && !platform::isAnsiText(command)) {
        // A menu file holds Windows-1252 only; saving this command would change it.
        platform::plainMessage(window_, QStringLiteral("This command holds characters a menu file cannot store.\r"
                                                       "Please choose another target."));
        built = false;
    }
    // Text4 keeps its earlier command; only the choice goes back.
    if (!built) {
        platform::selectOption(Option5[5]);
        return;
    }

    // Cuts the drive letter and colon for the CD form: "D:\Docs\a.txt" becomes "\Docs\a.txt". Web
    // addresses and sub-menu names have no drive to cut.
    if ((index == 0 || index == 1) && Option6[0]->isChecked())
        command.remove(0, 2);
    Text4->setText(command);

    platform::selectOption(Option5[5]);
    setTextColour(Text4, Red);
    setCaptionColour(Option5[5], Red);
    platform::plainMessage(window_,
                           platform::programTitle() + QStringLiteral(" has created your\rcommand.\r\r"
                                                                     "Please note that this command will be blank\r"
                                                                     "if you chose to create an Exit button."));
    setTextColour(Text4, systemTextColour());
    setCaptionColour(Option5[5], systemButtonTextColour());
    // Starts the blink only after the message call has returned and the colours are back to
    // normal.
    Timer2_.setInterval(100);
}

void CommandBuilder::Option6_Click(int index)
{
    const QString command = Text4->text();
    const QString lower = command.toLower();
    // Web addresses and names starting with "quil", in upper or lower case, have no drive form, so
    // they pass without a message.
    if (command.isEmpty() || lower.startsWith(QLatin1String("http")) || lower.startsWith(QLatin1String("quil")))
        return;

    // "C:\Tools\a.exe" becomes "\Tools\a.exe" here, and the next branch turns it back.
    if (index == 0 && command.left(2).toUpper() == QLatin1String("C:")) {
        Text4->setText(command.mid(2));
        return;
    }
    if (index == 1 && command.startsWith(QLatin1Char('\\'))) {
        Text4->setText(QStringLiteral("C:") + command);
        return;
    }
    // Other text, such as "D:\a.exe", is left as it stands.
    platform::plainMessage(window_, QStringLiteral("Could not change Command:\rUnrecognised Command"));
}

// One blink takes four ticks: red, normal, red, normal. The fourth also clears the count and stops
// the timer, so the next build starts again from red.
void CommandBuilder::Timer2_Timer()
{
    ++flashCount;
    switch (flashCount) {
    case 1:
    case 3:
        setTextColour(Text4, Red);
        break;
    case 2:
        setTextColour(Text4, systemTextColour());
        break;
    default:
        setTextColour(Text4, systemTextColour());
        flashCount = 0;
        Timer2_.setInterval(0);
        break;
    }
}

} // namespace quillora::wizard
