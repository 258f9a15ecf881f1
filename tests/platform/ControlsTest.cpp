// Scroll bars that refuse out-of-range values and text boxes that take only what Windows-1252 can hold.
#include "support/TestSupport.h"

#include "platform/Controls.h"
#include "platform/MessageBoxes.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace quillora::platform;
using quillora::testing::settle;

namespace {

// A key press carrying a character that no key code names (Ω, ☺).
void typeCharacter(QWidget* widget, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // With Qt::Key_unknown the widget has only the event's text to go by. sendEvent delivers at
    // once and takes no ownership, so the event can live on the stack and its effect can be
    // checked on return.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Goes through the clipboard and Ctrl+V, so a widget's own handling of a paste is tested. What the
// clipboard held before is replaced.
void pasteWithKeyboard(QWidget* widget, const QString& clipboard)
{
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    settle();
}

} // namespace

TEST(ScrollBar, RefusesValuesOutsideItsRangeAndSignalsOnlyRealChanges)
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(10, 150);
    bar.setValue(25);
    // Made after setValue(25), so the starting value is not counted as a change.
    QSignalSpy changed(&bar, &QScrollBar::valueChanged);

    struct Case {
        int value;
        bool takes;
        int after;
        int emitted;
    };
    // The rows run in order on one bar, each starting from the value the row before left. 9 and
    // 151 lie one step outside the range, while 10 and 150 are its ends and are taken. Setting 25
    // again succeeds but emits nothing: the result tells whether the value is allowed, not whether
    // it changed.
    const Case cases[] = {
        {9, false, 25, 0}, {151, false, 25, 0}, {-32768, false, 25, 0}, {25, true, 25, 0},
        {80, true, 80, 1}, {10, true, 10, 1},   {150, true, 150, 1},
    };
    for (const Case& c : cases) {
        changed.clear();
        EXPECT_EQ(trySetValue(&bar, c.value), c.takes) << c.value;
        EXPECT_EQ(bar.value(), c.after) << c.value;
        EXPECT_EQ(changed.count(), c.emitted) << c.value;
    }
}

TEST(AnsiText, CodePageCharacters)
{
    // The euro sign is byte 0x80 in Windows-1252. Byte 0x81 has no character there, and U+0081 is
    // let through for it.
    EXPECT_TRUE(isAnsiText(QStringLiteral("Caf\u00e9 \u20ac \u0081 \u00ff\r\n\t")));
    EXPECT_TRUE(isAnsiText(QString()));
    // U+0080 is refused although its number fits in a byte, because byte 0x80 already means the
    // euro sign. The emoji is two UTF-16 units.
    for (const QString& text :
         {QStringLiteral("\u03a9"), QStringLiteral("a\u0100"), QStringLiteral("\U0001F600"), QStringLiteral("\u0080")})
        EXPECT_FALSE(isAnsiText(text)) << text.toStdString();
}

TEST(AnsiLineEdit, TypedCharactersOutsideTheCodePageAreDropped)
{
    AnsiLineEdit box;
    box.show();
    QTest::keyClicks(&box, QStringLiteral("Caf"));
    typeCharacter(&box, QStringLiteral("\u00e9"));
    // Starts after the é, which is in the code page and does change the text; from here on no
    // signal is expected.
    QSignalSpy changed(&box, &QLineEdit::textChanged);
    typeCharacter(&box, QStringLiteral("\u03a9"));
    typeCharacter(&box, QStringLiteral("\U0001F600"));
    EXPECT_EQ(box.text(), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(changed.count(), 0);
    // One Backspace must remove the é itself, which shows that the dropped characters left nothing
    // behind at the cursor.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("Caf"));
}

TEST(AnsiLineEdit, RefusedCharactersRunTheHandlerAndLeaveTheText)
{
    AnsiLineEdit box;
    int refusals = 0;
    box.setRefusedCharacters(QStringLiteral("\\/:*?"), [&] { ++refusals; });
    box.show();
    QTest::keyClicks(&box, QStringLiteral("menu"));
    QSignalSpy changed(&box, &QLineEdit::textChanged);

    QTest::keyClick(&box, Qt::Key_Colon, Qt::NoModifier);
    EXPECT_EQ(refusals, 1) << "a typed refused character is reported at once";
    // AltGr arrives as Ctrl+Alt on Windows keyboards that type a backslash with it.
    typeCharacter(&box, QStringLiteral("\\"), Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(box.text(), QStringLiteral("menu"));
    EXPECT_EQ(changed.count(), 0);

    struct Case {
        QString clipboard;
        QString after;
        int refusals;
    };
    // The refusal counts are running totals that start from the 2 typed above. The path raises
    // them to 3; the Ω text is refused without running the handler, so the total stays at 3.
    const Case cases[] = {
        {QStringLiteral("c:\\x.ini"), QStringLiteral("menu"), 3},  // refused whole, handler runs
        {QStringLiteral("\u03a9mega"), QStringLiteral("menu"), 3}, // outside the code page: refused whole
        {QStringLiteral(".ini"), QStringLiteral("menu.ini"), 3},
    };
    for (const Case& c : cases) {
        pasteWithKeyboard(&box, c.clipboard);
        EXPECT_EQ(box.text(), c.after) << c.clipboard.toStdString();
        EXPECT_EQ(refusals, c.refusals) << c.clipboard.toStdString();
    }
    // Only the ".ini" paste changed the text; the refused pastes must not signal even briefly.
    EXPECT_EQ(changed.count(), 1);

    // Code may set any text; only the author's input is checked.
    box.setText(QStringLiteral("a:b"));
    EXPECT_EQ(box.text(), QStringLiteral("a:b"));
    EXPECT_EQ(refusals, 3);
}

TEST(AnsiLineEdit, ReportsLostFocusWhenFocusMovesToAnotherControl)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new AnsiLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    // Qt gives a widget keyboard focus only in the active window, so the test waits for activation
    // before it sets the focus.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QSignalSpy lost(box, &AnsiLineEdit::lostFocus);
    // Tab follows the order in which the widgets were created, so it leads from box to other.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(lost.count(), 1);
}

TEST(AnsiTextEdit, KeepsLinesWithCrLfAndRefusesOtherCharacters)
{
    AnsiTextEdit box;
    box.show();
    box.setText(QStringLiteral("one\r\ntwo\rthree\nfour\u00a0five"));
    // A CR LF pair counts as one break, and a lone CR or LF is read back as CR LF. The no-break
    // space must survive; QPlainTextEdit::toPlainText() would turn it into an ordinary space.
    EXPECT_EQ(box.text(), QStringLiteral("one\r\ntwo\r\nthree\r\nfour\u00a0five"));

    QSignalSpy changed(&box, &QPlainTextEdit::textChanged);
    // Differs from the text in the box only in its line endings, so it has to be compared after
    // these are made alike.
    box.setText(QStringLiteral("one\ntwo\nthree\nfour\u00a0five"));
    EXPECT_EQ(changed.count(), 0) << "the same text is no change";

    box.setText(QString());
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Return);
    typeCharacter(&box, QStringLiteral("\u03a9"));
    QTest::keyClicks(&box, QStringLiteral("c"));
    EXPECT_EQ(box.text(), QStringLiteral("ab\r\nc"));

    pasteWithKeyboard(&box, QStringLiteral("\u2603 snow"));
    EXPECT_EQ(box.text(), QStringLiteral("ab\r\nc"));
    // Unlike the one-line box, this one takes a pasted line break.
    pasteWithKeyboard(&box, QStringLiteral("\r\nd\u00e9"));
    EXPECT_EQ(box.text(), QStringLiteral("ab\r\nc\r\nd\u00e9"));
}

// A one-line box feeds one line of a menu file: a line break pasted into it would move every later line.
TEST(AnsiLineEdit, LineBreaksAreRefusedAndLongTextsKept)
{
    AnsiLineEdit box;
    box.show();
    QTest::keyClicks(&box, QStringLiteral("menu"));
    // No refused characters are set on this box, so line breaks are refused without being listed.
    // All three forms count: CR LF, LF and CR.
    for (const QString& clipboard :
         {QStringLiteral("Line A\r\nLine B"), QStringLiteral("a\nb"), QStringLiteral("\r")}) {
        pasteWithKeyboard(&box, clipboard);
        EXPECT_EQ(box.text(), QStringLiteral("menu")) << clipboard.toStdString();
    }
    // A text longer than the box shows is kept whole, and its change handler runs once with all of it.
    QStringList changes;
    QObject::connect(&box, &QLineEdit::textChanged, [&](const QString& text) { changes << text; });
    // Longer than QLineEdit's default maximum of 32767 characters, which would cut it.
    const QString caption(40000, QLatin1Char('c'));
    box.setText(caption);
    box.setText(caption);
    EXPECT_EQ(box.text(), caption);
    EXPECT_EQ(changes, QStringList{caption});
}

// The internet address is asked in Qt's own input box; it follows the same rules.
TEST(InputBox, RefusesALineBreakPastedIntoTheAddress)
{
    QString shown;
    // Queued before input() is called, because that call blocks until the dialog closes; the
    // lambda runs while it waits, so shown is still alive.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* line = dialog->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // With everything selected, a paste that got through would replace the whole address and
        // show up in the text.
        line->selectAll();
        pasteWithKeyboard(line, QStringLiteral("http://a.example/\r\nb"));
        pasteWithKeyboard(line, QStringLiteral("http://a.example/\nb"));
        shown = line->text();
        dialog->accept();
    });
    const auto answer = boxes().input(nullptr, QStringLiteral("Address?"), QStringLiteral("Open Internet Address"),
                                      QStringLiteral("http://www.example.com/"));
    EXPECT_EQ(shown, QStringLiteral("http://www.example.com/"));
    EXPECT_EQ(answer, std::optional<QString>(QStringLiteral("http://www.example.com/")));
}

// Enter presses the focused command button, in a plain window and in a dialog whose default is another.
TEST(Buttons, EnterPressesTheFocusedButtonInEveryWindow)
{
    pressFocusedButtonsWithEnter();
    QWidget window;
    QDialog dialog;
    // The cast gives both list entries the type QWidget*, which the braces need.
    for (QWidget* parent : {&window, static_cast<QWidget*>(&dialog)}) {
        auto* other = new QPushButton(QStringLiteral("&Default"), parent);
        auto* focused = new QPushButton(QStringLiteral("&Finish"), parent);
        // In a dialog, Enter normally goes to the default button. Auto-default is turned off on
        // the other one so that gaining focus does not make it the default.
        other->setDefault(true);
        focused->setAutoDefault(false);
        new QVBoxLayout(parent);
        parent->layout()->addWidget(other);
        parent->layout()->addWidget(focused);
        parent->show();
        QApplication::setActiveWindow(parent);
        focused->setFocus();
        QSignalSpy otherClicked(other, &QPushButton::clicked);
        QSignalSpy focusedClicked(focused, &QPushButton::clicked);
        // Return and the keypad's Enter are different key codes; each must click exactly once,
        // giving 2.
        QTest::keyClick(focused, Qt::Key_Return);
        QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(focusedClicked.count(), 2) << parent->metaObject()->className();
        EXPECT_EQ(otherClicked.count(), 0) << parent->metaObject()->className();
        parent->hide();
    }
}

// Text for the window system: kept whole up to the limit, cut there beyond it, never between the two halves of
// a character outside the Basic Multilingual Plane.
TEST(WindowSystemText, IsCutToTheLimitOnACharacterBoundary)
{
    using quillora::platform::kWindowTitleLimit;
    using quillora::platform::windowSystemText;
    const QString full(kWindowTitleLimit, QLatin1Char('a'));
    EXPECT_EQ(windowSystemText(full), full);
    EXPECT_EQ(windowSystemText(full + QLatin1Char('b')), full);
    // One short of the limit, so the emoji's two UTF-16 units straddle it. Cutting exactly at the
    // limit would keep half of the pair, so the result ends one unit earlier.
    const QString beforeTheHalves(kWindowTitleLimit - 1, QLatin1Char('a'));
    EXPECT_EQ(windowSystemText(beforeTheHalves + QString::fromUtf8("\xF0\x9F\x98\x80")), beforeTheHalves);
}

// A screen reader sets the whole text of a box; what the code page cannot hold does not come in that way either.
// Long texts are converted a piece at a time: every piece boundary, a pair of surrogates across one, and a
// surrogate alone give the bytes Qt's own conversion gives.
TEST(Utf8String, GivesTheBytesOfQtsConversion)
{
    const qsizetype piece = 64 * 1024;
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const QString a(piece - 1, QLatin1Char('a'));
    const std::vector<std::pair<const char*, QString>> cases = {
        {"empty", QString()},
        {"ASCII", QStringLiteral("Quillora Demo CD")},
        {"two, three and four bytes", QStringLiteral("\u00e9\u20ac") + pair},
        {"a pair across a piece boundary", a + pair + QStringLiteral("z")},
        {"a pair ending the first piece", QString(piece - 2, QLatin1Char('b')) + pair + QString(piece, QChar(0x20ac))},
        {"a high surrogate alone, then the end", QStringLiteral("x") + QChar(0xd800)},
        {"a high surrogate alone at a piece boundary", a + QChar(0xd800) + QStringLiteral("y")},
        {"a low surrogate alone", QStringLiteral("x") + QChar(0xdc00) + QStringLiteral("y")},
        {"three pieces and a bit", QString(3 * piece + 7, QChar(0x00e9))},
    };
    for (const auto& [name, text] : cases)
        EXPECT_TRUE(utf8String(text) == text.toStdString()) << name; // the texts are too long to print
}

TEST(AnsiTextEdit, AScreenReadersTextIsHeldToTheCodePage)
{
    AnsiTextEdit box;
    box.show();
    box.setText(QStringLiteral("Line one\r\nLine two"));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(access, nullptr);
    QSignalSpy changed(&box, &QPlainTextEdit::textChanged);
    access->setText(QAccessible::Value, QStringLiteral("Caf\u00e9\nbar"));
    EXPECT_EQ(box.text(), QStringLiteral("Caf\u00e9\r\nbar"));
    access->setText(QAccessible::Value, QStringLiteral("\u03a9mega"));
    EXPECT_EQ(box.text(), QStringLiteral("Caf\u00e9\r\nbar"));
    EXPECT_GE(changed.count(), 1);
}

// Windows-1258 writes a precomposed Vietnamese letter it lacks as base and combining mark, and reads it back so:
// however the letters come in, a box holds them in that form at once, without the UTF-8 offer.
TEST(AnsiBoxes, Windows1258HoldsPrecomposedVietnameseAsBaseAndMark)
{
    setTextCodePage(*quillora::menudef::CodePage::byNumber(1258));
    int offers = 0;
    setUtf8Offer([&offers](QWidget*, const QString&) { return ++offers, false; });
    const QString held = QStringLiteral("Tiê\u0301ng Viê\u0323t ơ\u0300");
    const auto enter = [](QWidget* box) {
        typeCharacter(box, QStringLiteral("Ti"));
        typeCharacter(box, QStringLiteral("ế"));
        pasteWithKeyboard(box, QStringLiteral("ng Việt "));
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("ờ"));
        QApplication::sendEvent(box, &committed);
    };
    AnsiLineEdit line;
    line.show();
    enter(&line);
    EXPECT_EQ(line.text(), held);
    EXPECT_EQ(line.cursorPosition(), held.size()) << "the caret stays after what came in";
    AnsiTextEdit lines;
    lines.show();
    enter(&lines);
    EXPECT_EQ(lines.text(), held);
    EXPECT_EQ(lines.textCursor().position(), held.size());
    EXPECT_EQ(offers, 0);
    // What the code page cannot write at all is still offered UTF-8: the circumflex is no mark of its own there.
    typeCharacter(&line, QStringLiteral("\u0302"));
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(line.text(), held);
    setUtf8Offer(nullptr);
    setTextCodePage(quillora::menudef::CodePage::windows1252());
}
