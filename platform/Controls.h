#pragma once
// Small control helpers that give Qt's widgets the behaviour the handlers expect.

#include "menudef/CodePage.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <functional>
#include <string>

class QAbstractSlider;
class QAbstractButton;
class QLabel;

namespace quillora::platform {

// Sets a scroll bar's value, refusing (not clamping) one outside its range. True when it took.
// A real change runs the bar's valueChanged handlers once; the same value runs none.
bool trySetValue(QAbstractSlider* bar, int value);

// A horizontal scroll bar whose Left key lowers and Right key raises the value, as on every horizontal scroll bar
// of the desktop. Qt's scroll bars invert their controls so that the wheel and the page keys scroll the right way,
// and that turns the two arrow keys round as well.
class HorizontalScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit HorizontalScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The code page the text boxes hold the author's text to: the one the menus are saved in (Windows-1252 until a
// program sets another). Every text box below refuses what it cannot hold, however the text comes in.
const menudef::CodePage& textCodePage();
void setTextCodePage(const menudef::CodePage& page);

// Asked when the author types, pastes or drops characters the text code page cannot hold but UTF-8 can, or
// picks a file whose name holds them: true lets them in (the offer having moved the text code page to UTF-8).
// what names them in the question ("what you typed", "the name "…""). Without one they are refused, as always.
using Utf8Offer = std::function<bool(QWidget* box, const QString& what)>;
void setUtf8Offer(Utf8Offer offer);

// The offer both programs make: a question box saying what UTF-8 means for the menu; on Yes the text code
// page becomes UTF-8.
bool offerUtf8(QWidget* box, const QString& what);

// A name from the file system (a file the author picked in a list) goes into a menu as it is, or it would name
// another file. isNameHeld: the text code page holds every character of it as it is. takesName: so, or the
// code page cannot but UTF-8 can, and the author took the UTF-8 offer for it (asked over parent).
bool isNameHeld(const QString& name);
bool takesName(QWidget* parent, const QString& name);

// What the editor and the wizard do as their windows are made: the text code page becomes the program folder's
// menus' (its record's, else the platform's), and UTF-8 is offered for what it cannot hold.
void useProgramFolderCodePage();

// A one-line text box that accepts only characters the text code page can hold and no line break, typed or
// pasted, keeps a text of any length set from code, and reports when it loses the focus.
class AnsiLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AnsiLineEdit(QWidget* parent = nullptr);

    // Characters the box refuses on top of those outside the code page. A typed one runs onRefused
    // before the key is dropped; text pasted or dropped holding one is refused whole, also with onRefused.
    // The box keeps the text it had, and no change handler runs.
    void setRefusedCharacters(const QString& characters, std::function<void()> onRefused);

    // The longest text the box shows and takes from the author. Laying out a line box's text takes some
    // 70 bytes a character, so a text from a file that is longer is kept whole but shown cut, and the
    // box is read-only while it holds it: nothing is lost on saving, and memory stays small.
    static constexpr int kLongestShown = 32767;
    void setText(const QString& text);
    QString text() const; // the whole text, also when the box shows it cut

signals:
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // False (after onRefused or a beep) when the text may not come in; queued runs onRefused later. offers:
    // text the author typed or pasted, for which UTF-8 may be offered.
    bool takesText(const QString& text, bool queued, bool offers);
    void pasteChecked();
    QString refused_;
    std::function<void()> onRefused_;
    QString whole_; // set while the box shows a cut text
    bool cut_ = false;
};

// A multi-line text box (vertical scroll bar) that accepts only characters the text code page can hold.
// Its text uses CR LF between lines, as the menu record keeps it.
class AnsiTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit AnsiTextEdit(QWidget* parent = nullptr);

    QString text() const;              // lines joined by CR LF
    void setText(const QString& text); // CR LF, CR or LF between lines

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The last text the box took: a change that brings in what the code page cannot hold by any other way (a
    // screen reader sets the whole text) is put back to it.
    void keepHeldText();
    QString held_;
    bool fromCode_ = false;
};

// Selects an option button from code (its handlers run as on a click) and has every option of its group
// painted anew at once. Inside the click of another option of the group Qt holds that one's repaint back
// until the click ends, so a box shown meanwhile would show two options selected.
void selectOption(QAbstractButton* option);

// Makes Enter on a focused command button press it, in every window of the program, as on the desktop
// the programs were designed for (Qt presses a focused button with Space only, outside dialogs).
// Once is enough; later calls do nothing.
void pressFocusedButtonsWithEnter();

// Sets a status line's text (its accessible name: give the line none of its own) and has a screen reader say it
// as it changes, not only when the user goes looking. The same text again says nothing.
void showStatus(QLabel* line, const QString& text);

// True when every character of the text is one the text code page can write (Windows-1258: a precomposed letter
// it lacks as its base and combining mark, the form the boxes then hold).
bool isAnsiText(const QString& text);

// Gives a plain Qt line box (one a Qt dialog makes) the rules of AnsiLineEdit for the author's input:
// the text code page only, no line break, at most AnsiLineEdit::kLongestShown characters. Refused input leaves
// the box as it was.
void keepOneLine(QLineEdit* box);

// The window system takes a window's title in one request of bounded size (X11 ends the program past it): a
// caption of any length becomes a title of at most this many characters.
inline constexpr qsizetype kWindowTitleLimit = 4096;
QString windowSystemText(const QString& text);
void setWindowTitleBounded(QWidget* window, const QString& title);

// The text in UTF-8, as QString::toStdString gives it, without its buffer of three bytes a character: a box's
// text of millions of characters (a caption from a file) costs its UTF-8 length and a small piece more.
std::string utf8String(QStringView text);

} // namespace quillora::platform
