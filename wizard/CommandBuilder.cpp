// Stage 4's command builder and stage 10's name check: WizardWindow's handlers for them.
#include "platform/Controls.h"
#include "platform/MessageBoxes.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "wizard/FileLocationDialog.h"
#include "wizard/WizardWindow.h"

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

const char* const Option5Captions[] = {
    "Start a Program, or Open a document.",         "Open a Directory in MS Explorer.",
    "Open an Internet Site in the User's Browser.", "Create an Exit button.",
    "Open another Quillora Menu (a sub-menu).",     "Use the command I specify below:",
};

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

void setCaptionColour(QWidget* option, const QColor& colour)
{
    QPalette palette = option->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    option->setPalette(palette);
}

QColor systemTextColour()
{
    return QApplication::palette().color(QPalette::Text);
}
QColor systemButtonTextColour()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

// An option whose caption wraps onto further lines when the frame is too narrow for it, as the stage's
// long captions do with wide fonts. Its text stays the caption as written.
class WrappingOption : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layoutFor(width).height(); }
    QSize sizeHint() const override { return layoutFor(width() > 0 ? width() : 250); }
    QSize minimumSizeHint() const override { return {0, layoutFor(width()).height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text = wrapped(contentsWidth(option));
        painter.drawControl(QStyle::CE_RadioButton, option);
    }

private:
    int contentsWidth(const QStyleOptionButton& option) const
    {
        return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).width();
    }

    // Breaks the caption at blanks so that no line is wider than the room beside the indicator.
    QString wrapped(int room) const
    {
        const QFontMetrics metrics(font());
        QStringList lines;
        QString line;
        for (const QString& word : text().split(QLatin1Char(' '))) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
        return lines.join(QLatin1Char('\n'));
    }

    QSize layoutFor(int width) const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect.setWidth(width);
        const int room = contentsWidth(option);
        const QFontMetrics metrics(font());
        const QSize text = metrics.size(0, wrapped(room > 0 ? room : width));
        const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
        option.text = QString();
        const int extra =
            style()->sizeFromContents(QStyle::CT_RadioButton, &option, QSize(0, 0), this).height() - indicator;
        return {width, std::max(text.height(), indicator) + std::max(extra, 0) + 2};
    }
};

// Loads the dialog unless it is still loaded from an earlier build.
void loadFileLocation(WizardWindow& wizard)
{
    if (!wizard.GetFile)
        wizard.GetFile = std::make_unique<FileLocationDialog>(wizard);
}

// Shows the loaded dialog in a mode; it unloads itself by OK or Cancel, so it is gone afterwards.
void showFileLocation(WizardWindow& wizard, FileLocationDialog::Mode mode)
{
    wizard.GetFile->setMode(mode);
    platform::showModal(*wizard.GetFile);
    wizard.GetFile.reset();
}

QString chosenFolder(const WizardWindow& wizard)
{
    QString folder = wizard.fileLocation.folder;
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

} // namespace

void WizardWindow::buildStage4(QGroupBox* frame)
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
    Timer2->onTick([this] { Timer2_Timer(); });

    Option5[5]->setChecked(true);
    Option6[0]->setChecked(true);
}

void WizardWindow::Option5_Click(int index)
{
    if (index == 5)
        return;
    loadFileLocation(*this);

    QString command;
    bool built = true;
    switch (index) {
    case 0:
        showFileLocation(*this, FileLocationDialog::Mode::DocumentOrProgram);
        built = !fileLocation.cancelled && !fileLocation.name.isEmpty();
        command = chosenFolder(*this) + QLatin1Char('\\') + fileLocation.name;
        break;
    case 1:
        showFileLocation(*this, FileLocationDialog::Mode::Directory);
        built = !fileLocation.cancelled;
        command = chosenFolder(*this) + QLatin1Char('\\');
        break;
    case 2: {
        const auto address = platform::boxes().input(
            this,
            QStringLiteral("Type the internet address you wish to enter. Please enter the full address, including "
                           "page. E.G.:\r\rhttp://www.example.com/catalogue/index.html"),
            QStringLiteral("Open Internet Address"), QStringLiteral("http://www.yoursite.example.com/index.html"));
        built = address && !address->isEmpty();
        command = address.value_or(QString());
        break;
    }
    case 3:
        break;
    case 4:
        showFileLocation(*this, FileLocationDialog::Mode::SubMenu);
        built = !fileLocation.cancelled && !fileLocation.name.isEmpty();
        // Sub-menus lie in the program folder, so their commands carry the file name only.
        command = platform::fileNamePart(fileLocation.name);
        break;
    default:
        return;
    }

    if (built && !platform::isAnsiText(command)) {
        // A menu file holds Windows-1252 only; saving this command would change it.
        platform::plainMessage(this, QStringLiteral("This command holds characters a menu file cannot store.\r"
                                                    "Please choose another target."));
        built = false;
    }
    if (!built) {
        platform::selectOption(Option5[5]);
        return;
    }

    if ((index == 0 || index == 1) && Option6[0]->isChecked())
        command.remove(0, 2);
    Text4->setText(command);

    platform::selectOption(Option5[5]);
    setTextColour(Text4, Red);
    setCaptionColour(Option5[5], Red);
    platform::plainMessage(this,
                           platform::programTitle() + QStringLiteral(" has created your\rcommand.\r\r"
                                                                     "Please note that this command will be blank\r"
                                                                     "if you chose to create an Exit button."));
    setTextColour(Text4, systemTextColour());
    setCaptionColour(Option5[5], systemButtonTextColour());
    Timer2->setInterval(100);
}

void WizardWindow::Option6_Click(int index)
{
    const QString command = Text4->text();
    const QString lower = command.toLower();
    if (command.isEmpty() || lower.startsWith(QLatin1String("http")) || lower.startsWith(QLatin1String("quil")))
        return;

    if (index == 0 && command.left(2).toUpper() == QLatin1String("C:")) {
        Text4->setText(command.mid(2));
        return;
    }
    if (index == 1 && command.startsWith(QLatin1Char('\\'))) {
        Text4->setText(QStringLiteral("C:") + command);
        return;
    }
    platform::plainMessage(this, QStringLiteral("Could not change Command:\rUnrecognised Command"));
}

void WizardWindow::Timer2_Timer()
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
        Timer2->setInterval(0);
        break;
    }
}

void WizardWindow::Text9_LostFocus()
{
    const QString question = QStringLiteral(
        "Please note that the INI must conform to a \"quil*.ini\" mask for normal submenus. Your current entry does "
        "not conform to this mask, would you like the Wizard to change it?");
    const auto conform = [this] { Text9->setText(QStringLiteral("quil") + Text9->text().left(4) + ".ini"); };

    if (Text9->text().left(4).toLower() != QLatin1String("quil") &&
        platform::askYesNo(this, question, platform::programTitle(), platform::Icon::None))
        conform();
    if (Text9->text().right(4).toLower() != QLatin1String(".ini") &&
        platform::askYesNo(this, question, platform::programTitle(), platform::Icon::None))
        conform();
    text9Checked_ = Text9->text();
}

} // namespace quillora::wizard
