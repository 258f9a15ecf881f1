#include "platform/Controls.h"

#include "platform/CodePages.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Program.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QValidator>
#include <algorithm>

namespace quillora::platform {

namespace {

const menudef::CodePage* currentTextCodePage = &menudef::CodePage::windows1252();
Utf8Offer currentUtf8Offer;

// Text the author brings in that the text code page cannot hold, but UTF-8 can: the offer may let it in.
bool mayOfferUtf8(const QString& text)
{
    if (!currentUtf8Offer || currentTextCodePage->isUtf8() || isAnsiText(text))
        return false;
    for (const char32_t codePoint : text.toUcs4())
        if (!menudef::CodePage::utf8().canHold(codePoint))
            return false;
    return true;
}

const QString kTyped = QStringLiteral("what you typed");
const QString kDropped = QStringLiteral("what you dropped");

// what: how the offer names the text ("what you typed").
bool offeredUtf8(QWidget* box, const QString& text, const QString& what = kTyped)
{
    return mayOfferUtf8(text) && currentUtf8Offer(box, what) && isAnsiText(text);
}

// Every character as it is: a name of the file system must reach the menu unchanged, or it names another file.
bool holdsAsItIs(const QString& text)
{
    const QList<uint> codePoints = text.toUcs4();
    return std::all_of(codePoints.begin(), codePoints.end(),
                       [](uint c) { return currentTextCodePage->canHold(static_cast<char32_t>(c)); });
}

// The text as the code page keeps it. Windows-1258 writes a precomposed letter it lacks as its base letter and
// combining mark, and the file reads back so: what the author types goes into a box in that form at once, so
// the box, the saved file and the file read back hold one and the same text (it shows the same).
QString heldText(const QString& text)
{
    const menudef::CodePage& page = *currentTextCodePage;
    if (holdsAsItIs(text))
        return text;
    const QByteArray utf8 = text.toUtf8();
    const auto bytes = page.encode(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!bytes)
        return text;
    const std::string back = page.decode(*bytes);
    return QString::fromUtf8(back.data(), static_cast<qsizetype>(back.size()));
}

// Hands a box an input method's event with its committed text as the code page keeps it.
template <typename Handle> void withHeldCommit(QInputMethodEvent* event, Handle handle)
{
    QInputMethodEvent held(event->preeditString(), event->attributes());
    held.setCommitString(heldText(event->commitString()), event->replacementStart(), event->replacementLength());
    handle(&held);
    event->setAccepted(held.isAccepted());
}

// A one-line box feeds one line of a menu file: a line break in it would move every later line.
bool isOneLineText(const QString& text)
{
    return isAnsiText(text) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

// The last line of defence for every way text gets in (input methods, drops, the selection paste):
// an edit that would bring in a character the box refuses is undone whole.
class AnsiValidator : public QValidator {
public:
    // Keeps a pointer to the box's set and not a copy, so that characters set later count at once;
    // the string must therefore stay in place as long as the validator is in use. Null means no
    // characters are refused beyond the one-line rule.
    AnsiValidator(const QString* refused, QObject* parent) : QValidator(parent), refused_(refused) {}

    State validate(QString& input, int&) const override
    {
        if (!isOneLineText(input))
            return Invalid;
        if (refused_)
            for (QChar c : *refused_)
                if (input.contains(c))
                    return Invalid;
        return Acceptable;
    }

private:
    const QString* refused_;
};

// Keys that insert text, as opposed to Backspace, Tab, Enter and the like, which carry control characters.
bool isTypedText(const QString& text)
{
    return !text.isEmpty() && text.at(0) >= QLatin1Char(' ') && text.at(0) != QChar(0x7f);
}

bool isPasteKey(QKeyEvent* event)
{
    return event->matches(QKeySequence::Paste) ||
           (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier);
}

QString clipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

// Installed on the application, it sees a key press before the widget does. It acts only on Return
// or keypad Enter without modifiers, and only for an enabled push button that has the focus.
// Returning true ends the event there, so a dialog cannot press its default button for the same
// key.
class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled() || !button->hasFocus())
            return false;
        button->click();
        return true;
    }
};

} // namespace

// Checking one option can uncheck another, so the whole set is repainted: the members of its
// group, or without a group the buttons directly under the same parent, or the option alone when
// it has no parent.
void selectOption(QAbstractButton* option)
{
    option->setChecked(true);
    const QList<QAbstractButton*> options =
        option->group()
            ? option->group()->buttons()
            : (option->parentWidget()
                   ? option->parentWidget()->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)
                   : QList<QAbstractButton*>{option});
    for (QAbstractButton* other : options)
        other->update();
}

void pressFocusedButtonsWithEnter()
{
    // A call before the application object exists does nothing and can be repeated later; once the
    // filter is installed, further calls change nothing, so a press is not handled twice.
    static EnterPressesButtons* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new EnterPressesButtons(qApp);
    qApp->installEventFilter(filter);
}

void showStatus(QLabel* line, const QString& text)
{
    if (line->text() == text)
        return;
    line->setText(text);
    QAccessibleEvent changed(line, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

HorizontalScrollBar::HorizontalScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void HorizontalScrollBar::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Towards the left end is towards the minimum, unless the bar is mirrored.
        const bool lower = (key == Qt::Key_Left) != isRightToLeft();
        triggerAction(lower ? SliderSingleStepSub : SliderSingleStepAdd);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}

// Reports a value outside the range as a failure, where setValue() would quietly move it to the
// nearest end. A value the bar already has counts as success.
bool trySetValue(QAbstractSlider* bar, int value)
{
    if (value < bar->minimum() || value > bar->maximum())
        return false;
    if (value != bar->value())
        bar->setValue(value);
    return true;
}

const menudef::CodePage& textCodePage()
{
    return *currentTextCodePage;
}

void setTextCodePage(const menudef::CodePage& page)
{
    currentTextCodePage = &page;
}

void setUtf8Offer(Utf8Offer offer)
{
    currentUtf8Offer = std::move(offer);
}

bool isNameHeld(const QString& name)
{
    return holdsAsItIs(name);
}

bool takesName(QWidget* parent, const QString& name)
{
    if (holdsAsItIs(name))
        return true;
    if (!currentUtf8Offer || currentTextCodePage->isUtf8())
        return false;
    const QList<uint> codePoints = name.toUcs4();
    if (!std::all_of(codePoints.begin(), codePoints.end(),
                     [](uint c) { return menudef::CodePage::utf8().canHold(static_cast<char32_t>(c)); }))
        return false;
    return currentUtf8Offer(parent, QStringLiteral("the name \"%1\"").arg(name)) && holdsAsItIs(name);
}

bool offerUtf8(QWidget* box, const QString& what)
{
    const QString text =
        QStringLiteral("The menu's code page, %1, cannot hold %2.\r\r"
                       "Save the menu in UTF-8 instead? UTF-8 holds the characters of every language, but only the "
                       "menu program of this kit can read such a menu: an earlier menu program shows its text "
                       "garbled. Every menu of this folder is then kept in UTF-8.")
            .arg(QString::fromUtf8(currentTextCodePage->name().data(),
                                   static_cast<qsizetype>(currentTextCodePage->name().size())),
                 what);
    if (!askYesNo(box ? box->window() : nullptr, text, programTitle()))
        return false;
    setTextCodePage(menudef::CodePage::utf8());
    return true;
}

void useProgramFolderCodePage()
{
    setTextCodePage(*folderCodePage(programFolder()).page);
    setUtf8Offer(offerUtf8);
}

bool isAnsiText(const QString& text)
{
    const QList<uint> codePoints = text.toUcs4();
    for (uint codePoint : codePoints)
        if (!currentTextCodePage->canWrite(static_cast<char32_t>(codePoint)))
            return false;
    return true;
}

void keepOneLine(QLineEdit* box)
{
    box->setValidator(new AnsiValidator(nullptr, box));
    box->setMaxLength(AnsiLineEdit::kLongestShown);
}

AnsiLineEdit::AnsiLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new AnsiValidator(&refused_, this));
    setMaxLength(kLongestShown);
}

void AnsiLineEdit::setText(const QString& text)
{
    if (text.size() <= kLongestShown) {
        if (cut_) {
            cut_ = false;
            whole_.clear();
            setReadOnly(false);
        }
        QLineEdit::setText(text);
        // A text set from code shows its beginning, also in a focused box: the caret goes to the start.
        setCursorPosition(0);
        return;
    }
    const bool changed = !cut_ || text != whole_;
    whole_ = text;
    cut_ = true;
    setReadOnly(true);
    {
        const QSignalBlocker quiet(this);
        QLineEdit::setText(text.left(kLongestShown));
        setCursorPosition(0);
    }
    // The change handlers run once, as for any other text, and are handed the whole text.
    if (changed)
        emit textChanged(whole_);
}

void AnsiLineEdit::focusInEvent(QFocusEvent* event)
{
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(event);
    // Qt selects the whole text on the way in with the caret at its end, which scrolls a long text to its end;
    // the same selection with the caret at the start shows its beginning, as the desktop's boxes do.
    const qsizetype shown = QLineEdit::text().size();
    if (!hadSelection && shown > 0 && selectedText().size() == shown)
        setSelection(static_cast<int>(shown), -static_cast<int>(shown));
}

QString AnsiLineEdit::text() const
{
    return cut_ ? whole_ : QLineEdit::text();
}

void AnsiLineEdit::setRefusedCharacters(const QString& characters, std::function<void()> onRefused)
{
    refused_ = characters;
    onRefused_ = std::move(onRefused);
}

bool AnsiLineEdit::takesText(const QString& text, bool queued, bool offers)
{
    for (QChar c : refused_) {
        if (text.contains(c)) {
            if (onRefused_) {
                if (queued)
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            if (onRefused_)
                                onRefused_();
                        },
                        Qt::QueuedConnection);
                else
                    onRefused_();
            }
            return false;
        }
    }
    if (offers && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        offeredUtf8(this, text);
    // Qt would cut a paste that makes the text too long without a word: it is refused whole.
    if (!isOneLineText(text) || QLineEdit::text().size() - selectedText().size() + text.size() > kLongestShown) {
        QApplication::beep();
        return false;
    }
    return true;
}

void AnsiLineEdit::pasteChecked()
{
    const QString text = clipboardText();
    if (isReadOnly() || !takesText(text, true, true))
        return;
    const QString held = heldText(text);
    if (held == text)
        paste();
    else
        insert(held);
}

void AnsiLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (isPasteKey(event)) {
        event->accept();
        pasteChecked();
        return;
    }
    if (!isReadOnly() && isTypedText(event->text())) {
        if (!takesText(event->text(), false, true)) {
            event->accept();
            return;
        }
        const QString held = heldText(event->text());
        if (held != event->text()) {
            insert(held);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void AnsiLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // What an input method commits is typed text: UTF-8 is offered for it as for a key; the validator has the
    // last word.
    const QString committed = event->commitString();
    if (!isReadOnly() && !committed.isEmpty() && !isAnsiText(committed) && !committed.contains(QLatin1Char('\r')) &&
        !committed.contains(QLatin1Char('\n')))
        offeredUtf8(this, committed);
    if (heldText(committed) != committed) {
        withHeldCommit(event, [this](QInputMethodEvent* held) { QLineEdit::inputMethodEvent(held); });
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void AnsiLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A box or menu opening over the window, or another program taking over, is not leaving the box.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit lostFocus();
}

void AnsiLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            // Qt's own connection has to go first, or one click would paste twice, once without
            // the check.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &AnsiLineEdit::pasteChecked);
        }
    }
    // popup() returns while the menu is still open, so the menu must delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void AnsiLineEdit::dropEvent(QDropEvent* event)
{
    const QString dropped = event->mimeData() ? event->mimeData()->text() : QString();
    // No box opens in the middle of a drag: text only UTF-8 can hold is taken as a copy, and UTF-8 offered for it
    // once the drop is over; the place it was dropped at keeps it.
    if (!isReadOnly() && mayOfferUtf8(dropped) &&
        std::none_of(refused_.begin(), refused_.end(), [&dropped](QChar c) { return dropped.contains(c); })) {
        const int at = cursorPositionAt(event->position().toPoint());
        event->setDropAction(Qt::CopyAction);
        event->accept();
        QMetaObject::invokeMethod(
            this,
            [this, dropped, at] {
                if (!offeredUtf8(this, dropped, kDropped) || !takesText(dropped, false, false)) {
                    QApplication::beep();
                    return;
                }
                setCursorPosition(at);
                insert(dropped);
            },
            Qt::QueuedConnection);
        return;
    }
    if (event->mimeData() && !takesText(event->mimeData()->text(), true, false)) {
        event->ignore();
        return;
    }
    const QString text = event->mimeData() ? event->mimeData()->text() : QString();
    if (heldText(text) != text) {
        QMimeData held;
        held.setText(heldText(text));
        QDropEvent heldDrop(event->position(), event->possibleActions(), &held, event->buttons(), event->modifiers());
        QLineEdit::dropEvent(&heldDrop);
        event->setDropAction(heldDrop.dropAction());
        event->setAccepted(heldDrop.isAccepted());
        return;
    }
    QLineEdit::dropEvent(event);
}

AnsiTextEdit::AnsiTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Connected first, so the box is put right before any other handler of the change runs.
    connect(this, &QPlainTextEdit::textChanged, this, &AnsiTextEdit::keepHeldText);
}

void AnsiTextEdit::keepHeldText()
{
    const QString now = text();
    if (fromCode_ || isAnsiText(now)) {
        held_ = now;
        return;
    }
    QApplication::beep();
    QString lines = held_;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(lines);
    moveCursor(QTextCursor::End);
}

QString AnsiTextEdit::text() const
{
    // The raw text keeps non-breaking spaces, which the plain-text view would turn into blanks.
    QString raw = document()->toRawText();
    QString out;
    out.reserve(raw.size() + raw.size() / 16);
    for (QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n'))
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

void AnsiTextEdit::setText(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString current = document()->toRawText();
    current.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    current.replace(QChar::LineSeparator, QLatin1Char('\n'));
    if (current == lines)
        return;
    // Text from code is the menu's own (a file's, decoded): it is taken as it is.
    fromCode_ = true;
    setPlainText(lines);
    fromCode_ = false;
}

void AnsiTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && isTypedText(event->text()) && !isAnsiText(event->text()) &&
        !offeredUtf8(this, event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    if (!isReadOnly() && isTypedText(event->text()) && heldText(event->text()) != event->text()) {
        insertPlainText(heldText(event->text()));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool AnsiTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && (isAnsiText(source->text()) || mayOfferUtf8(source->text()));
}

void AnsiTextEdit::insertFromMimeData(const QMimeData* source)
{
    const bool dropping = QGuiApplication::mouseButtons() != Qt::NoButton;
    if (source && dropping && !isAnsiText(source->text()) && mayOfferUtf8(source->text())) {
        // No box opens in the middle of a drag: UTF-8 is offered once the drop is over, and the text goes where it
        // was dropped (the cursor there moves with any change made meanwhile).
        const QString dropped = source->text();
        QMetaObject::invokeMethod(
            this,
            [this, dropped, at = textCursor()]() mutable {
                if (!offeredUtf8(this, dropped, kDropped)) {
                    QApplication::beep();
                    return;
                }
                at.insertText(dropped);
                setTextCursor(at);
            },
            Qt::QueuedConnection);
        return;
    }
    if (!source || (!isAnsiText(source->text()) && (dropping || !offeredUtf8(this, source->text())))) {
        QApplication::beep();
        return;
    }
    if (heldText(source->text()) != source->text()) {
        QMimeData held;
        held.setText(heldText(source->text()));
        QPlainTextEdit::insertFromMimeData(&held);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void AnsiTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // What an input method commits is typed text: UTF-8 is offered for it as for a key.
    if (!isAnsiText(event->commitString()) && !offeredUtf8(this, event->commitString())) {
        QApplication::beep();
        event->accept();
        return;
    }
    if (heldText(event->commitString()) != event->commitString()) {
        withHeldCommit(event, [this](QInputMethodEvent* held) { QPlainTextEdit::inputMethodEvent(held); });
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

std::string utf8String(QStringView text)
{
    // The exact length first, so the string is allocated once: a pair of surrogates is four bytes, a surrogate
    // alone the one '?' Qt writes for it.
    std::size_t length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            length += 1;
        } else if (c < 0x800) {
            length += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            length += 4;
            ++i;
        } else {
            length += QChar::isSurrogate(c) ? 1 : 3;
        }
    }
    std::string out;
    out.reserve(length);
    constexpr qsizetype kPiece = qsizetype{64} * 1024;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype n = std::min(kPiece, text.size() - at);
        // A pair of surrogates stays in one piece, or each half would become a '?'.
        if (at + n < text.size() && text[at + n - 1].isHighSurrogate())
            ++n;
        const QByteArray piece = text.mid(at, n).toUtf8();
        out.append(piece.constData(), static_cast<std::size_t>(piece.size()));
        at += n;
    }
    return out;
}

QString windowSystemText(const QString& text)
{
    // Lengths count UTF-16 units, so a pair lying across the cut leaves the result one unit below
    // the limit.
    if (text.size() <= kWindowTitleLimit)
        return text;
    // Not between the two halves of a character outside the Basic Multilingual Plane.
    qsizetype end = kWindowTitleLimit;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

void setWindowTitleBounded(QWidget* window, const QString& title)
{
    window->setWindowTitle(windowSystemText(title));
}

} // namespace quillora::platform
