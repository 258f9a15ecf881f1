#include "platform/MessageBoxes.h"

#include "platform/Controls.h"
#include "platform/Program.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace quillora::platform {

namespace {

QString displayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box is at least as wide as its caption, with room beside it for the title bar's icon and close button
// (some six lines' height), so the title bar never cuts the caption short.
void keepCaptionWhole(QMessageBox& box, const QString& caption)
{
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int least = title.horizontalAdvance(caption) + 6 * title.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(least, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

class QtBoxes : public MessageBoxes {
public:
    Answer message(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) override
    {
        QMessageBox box(qtIcon(icon), caption, displayText(text), QMessageBox::NoButton, parent);
        // File names and typed texts appear in messages; they must never be read as markup.
        box.setTextFormat(Qt::PlainText);
        if (buttons == Buttons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
        }
        keepCaptionWhole(box, caption);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        if (buttons == Buttons::YesNo)
            return clicked == QMessageBox::Yes ? Answer::Yes : Answer::No;
        return Answer::Ok;
    }

    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& preset) override
    {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(title.isEmpty() ? programTitle() : title);
        dialog.setLabelText(displayText(prompt));
        dialog.setInputMode(QInputDialog::TextInput);
        // The answer becomes one line of a menu file, like the text of the programs' own line boxes.
        if (auto* box = dialog.findChild<QLineEdit*>())
            keepOneLine(box);
        dialog.setTextValue(preset);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }
};

QtBoxes qtBoxes;
MessageBoxes* installed = nullptr;

} // namespace

MessageBoxes& boxes()
{
    return installed ? *installed : static_cast<MessageBoxes&>(qtBoxes);
}

void setBoxes(MessageBoxes* boxes)
{
    installed = boxes;
}

void plainMessage(QWidget* parent, const QString& text)
{
    boxes().message(parent, text, programTitle(), Icon::None, Buttons::Ok);
}

bool askYesNo(QWidget* parent, const QString& text, const QString& caption, Icon icon)
{
    return boxes().message(parent, text, caption, icon, Buttons::YesNo) == Answer::Yes;
}

} // namespace quillora::platform
