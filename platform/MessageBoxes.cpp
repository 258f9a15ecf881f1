#include "platform/MessageBoxes.h"

#include "platform/Controls.h"
#include "platform/Program.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <algorithm>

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

// Qt places a dialog before a message box has taken its size and before Windows has given it a frame, so a box
// could sit at the screen's edge with its border cut off. Placed again once both are known: centred on its
// owner's window when that is shown, else on the screen, and never partly off the screen.
void placeBox(QWidget& box)
{
    const QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    const bool ownerShown = owner && owner->isVisible() && !owner->isMinimized();
    QScreen* screen = ownerShown ? owner->screen() : nullptr;
    if (ownerShown)
        if (QScreen* under = QGuiApplication::screenAt(owner->frameGeometry().center()))
            screen = under;
    if (!screen)
        screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = box.windowHandle() ? box.windowHandle()->frameMargins() : QMargins();
    QRect outer(QPoint(), box.size().grownBy(frame));
    outer.moveCenter(ownerShown ? owner->frameGeometry().center() : area.center());
    // A box larger than the screen keeps its top left corner, where its title bar and text begin.
    outer.moveLeft(std::max(area.left(), std::min(outer.left(), area.left() + area.width() - outer.width())));
    outer.moveTop(std::max(area.top(), std::min(outer.top(), area.top() + area.height() - outer.height())));
    box.move(outer.topLeft()); // a window's position is its frame's
}

template <typename Dialog> class PlacedDialog : public Dialog {
public:
    using Dialog::Dialog;

protected:
    void showEvent(QShowEvent* event) override
    {
        Dialog::showEvent(event); // a message box takes its size here
        placeBox(*this);
    }
};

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
        PlacedDialog<QMessageBox> box(qtIcon(icon), caption, displayText(text), QMessageBox::NoButton, parent);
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
        PlacedDialog<QInputDialog> dialog(parent);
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
