#include "platform/MessageBoxes.h"

#include "platform/Controls.h"
#include "platform/Program.h"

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
