// Loading and saving menu files, the modified flag, and the questions of leaving and opening.
#include "EditorTestSupport.h"

#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/DiskFaults.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>
#include <utility>

namespace quillora::editor::test {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// The expected texts are spelled out here rather than taken from the editor, so a change of
// wording there fails these tests. The second one is also the start of longer messages: some cases
// append "\r\r" and a reason to it.
const QString kSaved = QStringLiteral("Menu successfully created and saved.");
const QString kUnableToWrite = QStringLiteral("Unable to write, please check filename entered and try again");
// The first line a save writes, whatever header the loaded file carried. It has no line end, so it
// can be passed to crlfLines or compared with the start of a file.
const QByteArray kEditorHeader = "Quillora Menu Editor Menu Definition File. Version: 2.0.0";

// A menu whose every value differs from the defaults, loaded before each case so that kept values show.
QByteArray previousMenu()
{
    // The order of these ten lines is the file format: header, caption, bitmap, gap, frame delay,
    // animation style, expiry year, month, day, message. LoadTest relies on the gap 4 and the
    // delay 45, which must remain when the loaded file's own value is refused.
    QByteArray bytes = crlfLines({"header", "Previous", "logo.bmp", "4", "45", "3", "2026", "12", "31", "Old"});
    // Five buttons of five lines each: caption, height, command, argument, exit flag. After a load
    // of three buttons, places 3 and 4 would still show "Old" and 33 if the load did not blank
    // them.
    for (int i = 0; i < 5; ++i)
        bytes += crlfLines({"Old", "33", "\\old", "-old", "1"});
    // Three empty lines end a menu. Without them the last button would be taken for the end, as
    // the lost-button cases below show.
    return bytes + crlfLines({"", "", ""});
}

// Gap and delay are passed as text so that a case can hand in "12.7" or "abc". The style and the
// expiry date are fixed and differ from those of previousMenu, so a value left over from it is
// noticed. With endMarker false the bytes stop after the last button, and a caller can append one
// more as the file's real end.
QByteArray caseMenu(const char* gap, const char* delay, const char* message, int buttons, bool endMarker = true)
{
    QByteArray bytes =
        crlfLines({"Another Program 9.9", "Case", "logo.bmp", gap, delay, "1", "2030", "1", "2", message});
    // Button i has the caption "Bi", the height 25, the command "ci", no argument and the exit
    // flag 0. LoadTest builds its expectations from the same pattern.
    for (const TestButton& b : numberedButtons(buttons))
        bytes += crlfLines({b.caption, b.height, b.command, b.argument, b.exitFlag});
    return endMarker ? bytes + crlfLines({"", "", ""}) : bytes;
}

// The shared base of the cases here: startOn brings up an editor on a given menu, and saveAs
// drives the save through the window's own box and button, so the tests compare real file bytes.
class LoadSaveTest : public EditorTest {
protected:
    // Both files have to be in the folder before start(), because the editor loads Quillora.ini
    // while starting; without that file it shows a box instead. The bitmap has the name that most
    // of the menus here refer to.
    void startOn(const QByteArray& menu)
    {
        folder.write(QStringLiteral("Quillora.ini"), menu);
        folder.writeBitmap(QStringLiteral("logo.bmp"), 80, 30);
        start();
        editor->show();
    }

    // Saves under name and returns the file's bytes.
    QByteArray saveAs(const QString& name)
    {
        // Setting the name does not count as a change to the menu, so it does not disturb the
        // checks of the modified flag. The answer has to be queued before the click, since the box
        // comes up while click() is still running.
        fileNameBox(*editor)->setText(name);
        boxes.expect(Answer::Ok);
        saveButton(*editor)->click();
        const auto shown = boxes.take();
        // EXPECT and a guard are used instead of ASSERT because GoogleTest's ASSERT macros return
        // without a value and so cannot stand in a function that returns bytes. The guard keeps
        // shown[0] from being read when no box came.
        EXPECT_EQ(shown.size(), 1u);
        if (!shown.empty())
            expectBox(shown[0], kSaved, kTitle);
        return folder.read(name);
    }
};

// One file and what the editor must hold after loading it over previousMenu. The expected gap,
// delay and message are the converted values, or those of the previous menu where the file's text
// is refused.
struct LoadCase {
    const char* name;
    QByteArray bytes;
    int fileButtons; // buttons the file holds that the store can take
    // The number of buttons shown, which is not always fileButtons: a file with none still shows
    // one blank button, so that case has 0 there and 1 here.
    int count;
    int gap;
    int frameDelay;
    QString message;
    // Empty means that the load must show no box at all, which the test checks as well.
    QString box; // a plain box the load shows, if any
};

class LoadTest : public LoadSaveTest, public ::testing::WithParamInterface<LoadCase> {};

// Each case starts on previousMenu and then opens its file through the dialog, so the checks cover
// replacing a loaded menu and not just filling a fresh one.
TEST_P(LoadTest, ReplacesTheWholeMenu)
{
    const LoadCase& c = GetParam();
    startOn(previousMenu());
    folder.write(QStringLiteral("quilcase.ini"), c.bytes);
    // An answer is queued only when the case expects a box.
    if (!c.box.isEmpty())
        boxes.expect(Answer::Ok);
    openThroughDialog(QStringLiteral("quilcase.ini"));

    const auto shown = boxes.take();
    // This has to be an ASSERT, as shown[0] is read right after it.
    ASSERT_EQ(shown.size(), c.box.isEmpty() ? 0u : 1u);
    if (!c.box.isEmpty())
        expectBox(shown[0], c.box, kTitle);
    EXPECT_EQ(fileNameBox(*editor)->text(), QStringLiteral("quilcase.ini"));
    EXPECT_EQ(captionBox(*editor)->text(), QStringLiteral("Case"));
    EXPECT_EQ(preview().windowTitle(), QStringLiteral("Case"));
    EXPECT_EQ(buttonCountBar(*editor)->value(), c.count);
    EXPECT_EQ(buttonCountValue(*editor)->text(), QString::number(c.count));
    EXPECT_EQ(gapBar(*editor)->value(), c.gap);
    EXPECT_EQ(gapValue(*editor)->text(), QString::number(c.gap));
    EXPECT_EQ(state.menu.settings.frameDelay, c.frameDelay);
    // caseMenu writes style 1 and the date 2030, 1, 2, while previousMenu had 3 and 2026, 12, 31.
    // None of the four numbers agree, so a field that was skipped by the load fails here.
    EXPECT_EQ(state.menu.settings.animationStyle, 1);
    EXPECT_EQ(state.menu.settings.expiryYear, 2030);
    EXPECT_EQ(state.menu.settings.expiryMonth, 1);
    EXPECT_EQ(state.menu.settings.expiryDay, 2);
    EXPECT_EQ(expiryMessage(state), c.message);
    EXPECT_EQ(shownCaptions().size(), c.count);
    // Filling the boxes and bars from a file must not count as an edit; otherwise leaving right
    // after a load would ask about changes.
    EXPECT_FALSE(editor->modified());

    // The file's buttons, then blanks: nothing of the previous menu is left anywhere in the store.
    for (int i = 0; i < kPreviewButtons; ++i) {
        // With three buttons in the file, places 0 to 2 must match it and the places from 3 on
        // must be blank, including those that are not shown at the moment.
        const bool fromFile = i < c.fileButtons;
        EXPECT_EQ(button(i)->text(), fromFile ? QStringLiteral("B%1").arg(i) : QStringLiteral("Blank Button")) << i;
        // 25 is both the height in caseMenu's buttons and that of a blank one, so one check serves
        // both halves; a leftover of the previous menu would read 33.
        EXPECT_EQ(heightText(state, i), QStringLiteral("25")) << i;
        EXPECT_EQ(command(state, i), fromFile ? QStringLiteral("c%1").arg(i) : QString()) << i;
        EXPECT_EQ(argument(state, i), QString()) << i;
        EXPECT_EQ(exitFlag(state, i), 0) << i;
    }
    // The store keeps its fixed number of places whatever the file holds: neither a short file
    // shrinks it nor a file of 25 buttons makes it grow.
    EXPECT_EQ(state.menu.buttons.size(), std::size_t{kPreviewButtons}) << "a 21st button is kept nowhere";
}

// The text caseMenu is given as "msg" in every case but the one with pilcrows; without a pilcrow
// it is expected back unchanged.
const QString kDefaultMessage = QStringLiteral("msg");

// The number cases show that the two fields convert differently. A gap of "12.7" loses its
// fraction and becomes 12, and "25" is refused, so the old 4 stays. A delay is rounded, with
// halves going to the even neighbour: "20.5" gives 20 and "21.5" gives 22, while "abc" leaves the
// old 45. In a message each \xb6 byte becomes a carriage return and line feed.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    ::testing::Values(
        LoadCase{"ThreeButtons", caseMenu("2", "20", "msg", 3), 3, 3, 2, 20, kDefaultMessage, {}},
        LoadCase{"NoButtonsShowsOneBlank", caseMenu("2", "20", "msg", 0), 0, 1, 2, 20, kDefaultMessage, {}},
        LoadCase{"TwentyButtons", caseMenu("2", "20", "msg", 20), 20, 20, 2, 20, kDefaultMessage, {}},
        LoadCase{"TwentyFiveButtonsShowsTwenty", caseMenu("2", "20", "msg", 25), 20, 20, 2, 20, kDefaultMessage,
                 QStringLiteral("This INI file holds 25 buttons. The editor shows only the first 20 of them, and "
                                "saving keeps only those 20.")},
        LoadCase{"GapFractionDropped", caseMenu("12.7", "20", "msg", 1), 1, 1, 12, 20, kDefaultMessage, {}},
        LoadCase{"GapTooWideKeepsTheOld", caseMenu("25", "20", "msg", 1), 1, 1, 4, 20, kDefaultMessage, {}},
        LoadCase{"DelayHalfToEvenDown", caseMenu("2", "20.5", "msg", 1), 1, 1, 2, 20, kDefaultMessage, {}},
        LoadCase{"DelayHalfToEvenUp", caseMenu("2", "21.5", "msg", 1), 1, 1, 2, 22, kDefaultMessage, {}},
        LoadCase{"DelayNotANumberKeepsTheOld", caseMenu("2", "abc", "msg", 1), 1, 1, 2, 45, kDefaultMessage, {}},
        LoadCase{"PilcrowsBecomeLineBreaks",
                 caseMenu("2", "20", "one\xb6two\xb6three", 1),
                 1,
                 1,
                 2,
                 20,
                 QStringLiteral("one\r\ntwo\r\nthree"),
                 {}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// The first argument is the subject of the sentence, with or without the button's caption, and the
// second names the place that keeps the values. Passing both to one arg call replaces them in a
// single pass, so a "%2" inside a caption would not be taken for a placeholder.
QString lostButtonNote(const QString& which, const QString& where)
{
    return QStringLiteral("%1 is not followed by the empty lines that end a menu, so the menu program does not show "
                          "it, and neither does the editor. Its command, argument and exit flag are kept in %2.")
        .arg(which, where);
}

// A file that ends right after its last button: the menu program takes that button for the end lines, and the
// editor shows what the CD's users see, but says so, and the next place keeps the button's command, argument and
// exit flag, so raising the number of buttons brings them back and a save writes them.
TEST_F(LoadSaveTest, ALostLastButtonIsToldAndKeptInTheNextPlace)
{
    startOn(previousMenu());
    // Two complete buttons and then "Last", whose five lines are the end of the file. Its height
    // of 40 and its caption differ from a blank button's, so the checks below can tell which of
    // its values are kept.
    folder.write(QStringLiteral("quillost.ini"),
                 caseMenu("2", "20", "msg", 2, false) + crlfLines({"Last", "40", "\\last.exe", "-go", "1"}));
    boxes.expect(Answer::Ok);
    openThroughDialog(QStringLiteral("quillost.ini"));
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0],
              lostButtonNote(QStringLiteral("The last button of this INI file, \"Last\","),
                             QStringLiteral("the blank button after the last one shown: raising the number of buttons "
                                            "brings it back")),
              kTitle);
    EXPECT_EQ(shownCaptions(), (QStringList{QStringLiteral("B0"), QStringLiteral("B1")}));
    // The note alone is no edit: although the command now sits in a hidden place, the menu still
    // counts as unchanged.
    EXPECT_FALSE(editor->modified());

    // Steps the bar as a user would, from 2 to 3, which uncovers the place that took the lost
    // button's values.
    buttonCountBar(*editor)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(buttonCountValue(*editor)->text(), QStringLiteral("3"));
    // The caption "Last" is not brought back, nor is the height of 40: the dialog below shows
    // "Blank Button" and 25 next to the file's command, argument and exit flag.
    EXPECT_EQ(shownCaptions().last(), QStringLiteral("Blank Button"));
    EXPECT_FALSE(button(2)->font().underline()) << "it holds the file's command: no exit button";
    // The handler has to be queued before the click on the button, because that click opens the
    // dialog. It leaves through Cancel, so the save further down writes what the load kept and not
    // what the dialog might have changed. The ASSERT inside ends only the handler, not the test.
    modal.expect([](QDialog& dialog) {
        auto* properties = qobject_cast<ButtonPropertiesDialog*>(&dialog);
        ASSERT_NE(properties, nullptr);
        EXPECT_EQ(captionBox(*properties)->text(), QStringLiteral("Blank Button"));
        EXPECT_EQ(heightValue(*properties)->text(), QStringLiteral("25"));
        EXPECT_EQ(commandBox(*properties)->text(), QStringLiteral("\\last.exe"));
        EXPECT_EQ(argumentBox(*properties)->text(), QStringLiteral("-go"));
        EXPECT_TRUE(exitCheck(*properties)->isChecked());
        cancelButton(*properties)->click();
    });
    button(2)->click();

    // The first ten lines are the settings, followed by the two buttons that were shown from the
    // start. Only the header differs from the bytes caseMenu made.
    QByteArray expected = crlfLines({kEditorHeader.constData(),
                                     "Case",
                                     "logo.bmp",
                                     "2",
                                     "20",
                                     "1",
                                     "2030",
                                     "1",
                                     "2",
                                     "msg",
                                     "B0",
                                     "25",
                                     "c0",
                                     "",
                                     "0",
                                     "B1",
                                     "25",
                                     "c1",
                                     "",
                                     "0"});
    // The third button is a mixture: caption and height from the blank button, the other three
    // lines from the file. The three empty lines the loaded file lacked are now written.
    expected += crlfLines({"Blank Button", "25", "\\last.exe", "-go", "1", "", "", ""});
    EXPECT_EQ(saveAs(QStringLiteral("quilsaved.ini")), expected);
}

// The other files that end on a button: the only one, shown at once in the blank button; one past the 20 the
// editor holds, told as more buttons are.
TEST_F(LoadSaveTest, ALostButtonTheEditorCannotHoldBackIsToldAsWell)
{
    // Twenty buttons without end lines and a twenty-first as the file's end. No place is left
    // after the twentieth to keep it in, so it is reported with the count of 21.
    QByteArray twentyOne = caseMenu("2", "20", "msg", 20, false) + crlfLines({"B20", "25", "c20", "", "0"});
    // The first file's button has an empty caption, so its note names no caption in quotes. Its
    // command must show up in place 0 at once, since the one blank button shown is also the next
    // free place.
    const struct {
        const char* name;
        QByteArray bytes;
        QString note;
        QString firstCommand;
        int count;
    } files[] = {
        {"quilone.ini", caseMenu("2", "20", "msg", 0, false) + crlfLines({"", "30", "\\only.exe", "", "x"}),
         lostButtonNote(QStringLiteral("The last button of this INI file"), QStringLiteral("the blank button shown")),
         QStringLiteral("\\only.exe"), 1},
        {"quil21.ini", twentyOne,
         QStringLiteral("This INI file holds 21 buttons. The editor shows only the first 20 of them, and saving keeps "
                        "only those 20."),
         QStringLiteral("c0"), 20},
    };
    startOn(previousMenu());
    // Both files are opened in the same editor, one after the other. The second load therefore
    // also has to replace "\only.exe" in place 0 with "c0".
    for (const auto& file : files) {
        folder.write(QString::fromLatin1(file.name), file.bytes);
        boxes.expect(Answer::Ok);
        openThroughDialog(QString::fromLatin1(file.name));
        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), 1u) << file.name;
        expectBox(shown[0], file.note, kTitle);
        EXPECT_EQ(buttonCountValue(*editor)->text(), QString::number(file.count)) << file.name;
        EXPECT_EQ(command(state, 0), file.firstCommand) << file.name;
        EXPECT_EQ(shownCaptions().first(), file.count == 1 ? QStringLiteral("Blank Button") : QStringLiteral("B0"));
        EXPECT_EQ(exitFlag(state, 0), 0) << file.name; // "x" does not convert: the blank button's own stays
    }
}

TEST_F(LoadSaveTest, RaisingTheNumberShowsTheBlankNextButton)
{
    // The menu ends properly after three buttons, so unlike in the lost-button case the fourth
    // place holds no command, and the underline that marks an exit button must appear. Raising the
    // number is an edit by itself, even though the new button is blank.
    startOn(menuBytes(numberedButtons(3)));
    platform::trySetValue(buttonCountBar(*editor), 4);
    EXPECT_EQ(shownCaptions().last(), QStringLiteral("Blank Button"));
    EXPECT_EQ(button(3)->height(), 25);
    EXPECT_TRUE(button(3)->font().underline()) << "no command: an exit button";
    EXPECT_TRUE(editor->modified());
}

// The expectation is a function of the fixture's own bytes instead of a second file: it names just
// the differences a save may make.
struct RoundTripCase {
    const char* fixture;
    std::function<QByteArray(QByteArray)> expected;
};

class RoundTripTest : public LoadSaveTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Only the header and the number lines the loader converted change.
TEST_P(RoundTripTest, SavingALoadedFileKeepsItsLines)
{
    // The fixture is used as the start file, so the load under test is the one the editor does
    // while starting.
    const QByteArray original = testing::fixture(QString::fromLatin1(GetParam().fixture));
    startOn(original);
    EXPECT_EQ(saveAs(QStringLiteral("quilout.ini")), GetParam().expected(original));
    EXPECT_FALSE(editor->modified());
    // The save went to quilout.ini, so the source must be untouched.
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")), original) << "the loaded file stays as it was";
    // Saving under another name does not move the editor over to that file: the current name is
    // still the one that was loaded.
    EXPECT_EQ(editor->currentFileName, QStringLiteral("Quillora.ini"));
}

// A file the editor wrote comes back byte for byte. The wizard's file changes in its header and in
// two numbers that lose their leading zeros.
INSTANTIATE_TEST_SUITE_P(Writers, RoundTripTest,
                         ::testing::Values(RoundTripCase{"editor_editor.ini", [](QByteArray b) { return b; }},
                                           RoundTripCase{"editor_wizard.ini", [](QByteArray b) {
                                                             b.replace("Quillora Setup Wizard", "Quillora Menu Editor");
                                                             // Delay, style, year and month are matched together
                                                             // as one run of lines, so that "030" and "06" are
                                                             // replaced in their own places and not wherever else
                                                             // these digits might stand. Style and year have no
                                                             // leading zero and stay as they are.
                                                             b.replace("\r\n030\r\n2\r\n2027\r\n06\r\n",
                                                                       "\r\n30\r\n2\r\n2027\r\n6\r\n");
                                                             return b;
                                                         }}));

// A message line holding a lone line feed: OK in Expiry Settings without an edit saves it as saving without the
// dialog does.
TEST_F(LoadSaveTest, ExpiryOkWithoutAnEditKeepsTheMessage)
{
    // The message mixes a lone line feed, which a save drops, with a pilcrow, which it keeps. The
    // first save goes without the dialog and is the yardstick for the second.
    startOn(caseMenu("0", "20", "m1\nm2\xB6m3", 1));
    const QByteArray untouched = saveAs(QStringLiteral("quilplain.ini"));
    // Makes sure that the yardstick itself is right; comparing two saves would also succeed if
    // both were wrong in the same way.
    ASSERT_TRUE(untouched.contains("\r\nm1m2\xB6m3\r\n"));

    // OK is pressed without touching any field, so whatever the dialog does to the text between
    // showing it and taking it back must not reach the file.
    modal.expect([](QDialog& dialog) {
        ASSERT_NE(qobject_cast<ExpirySettingsDialog*>(&dialog), nullptr);
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    QTest::mouseClick(expiryButton(*editor), Qt::LeftButton);
    EXPECT_EQ(saveAs(QStringLiteral("quilok.ini")), untouched);
}

// A text longer than its one-line box shows its beginning after a load, as a box filled from code does on the
// desktop: in the editor's fields and in the Button Properties boxes that do not have the focus.
TEST_F(LoadSaveTest, LongTextsShowTheirBeginningAfterALoad)
{
    // 308 characters. The marks at both ends show which part is which if a comparison fails.
    const QByteArray longText = "Begin" + QByteArray(300, 'x') + "End";
    QByteArray menu = crlfLines({"header", longText.constData(), "logo.bmp", "0", "20", "0", "-1", "-1", "-1", ""});
    // The pointer into the joined "\\" text is valid because that temporary lives until the end of
    // the whole statement, past the return of crlfLines. Moving it to a variable would need a
    // QByteArray, not a bare pointer.
    menu += crlfLines({longText.constData(), "25", ("\\" + longText).constData(), longText.constData(), "0"});
    startOn(menu + crlfLines({"", "", ""}));
    // Checked before the cursor, since an empty box would also report the position 0.
    ASSERT_EQ(captionBox(*editor)->text(), QString::fromLatin1(longText));
    EXPECT_EQ(captionBox(*editor)->cursorPosition(), 0);

    modal.expect([](QDialog& dialog) {
        auto* properties = qobject_cast<ButtonPropertiesDialog*>(&dialog);
        ASSERT_NE(properties, nullptr);
        // The caption box has the focus, with its text selected for typing over; the other two show the start.
        for (int i = 1; i < 3; ++i) {
            // The same precaution for the dialog's boxes: without a long text in them, the cursor
            // check would prove nothing.
            ASSERT_GT(buttonBox(*properties, i)->text().size(), 300) << i;
            EXPECT_EQ(buttonBox(*properties, i)->cursorPosition(), 0) << i;
        }
        cancelButton(*properties)->click();
    });
    button(0)->click();
}

TEST_F(LoadSaveTest, SaveWithoutAFileWritesAWellFormedMenu)
{
    // No files are written first, so startOn cannot be used here.
    boxes.expect(Answer::Ok); // INI File not found.
    start();
    // Takes the start box out of the record, as saveAs counts the boxes and expects exactly one,
    // its own.
    boxes.take();
    // What the editor holds with nothing loaded: one blank button of height 25 without a command,
    // and -1 in each part of the expiry date. The three empty lines at the end belong to the menu
    // even then.
    const QByteArray expected = crlfLines({kEditorHeader.constData(), "Quillora", "logo.bmp", "0", "20", "0", "-1",
                                           "-1", "-1", "", "Blank Button", "25", "", "", "0", "", "", ""});
    EXPECT_EQ(saveAs(QStringLiteral("quilnew.ini")), expected);
}

TEST_F(LoadSaveTest, WritesOnlyTheShownButtonsAndTheEditedValues)
{
    // Starts with five buttons and lowers the number to two, so the three hidden ones still in the
    // store must be left out of the file.
    startOn(previousMenu());
    platform::trySetValue(buttonCountBar(*editor), 2);
    platform::trySetValue(gapBar(*editor), 9);
    captionBox(*editor)->setText(QStringLiteral("New caption"));
    // Put straight into the store with the line breaks it uses there. The save has to turn each
    // break into one pilcrow, the last one included, to keep the message on a single line.
    state.menu.settings.message = "a\r\nb\r\n";
    // The message literal is split after each \xb6 because a hex escape takes in every hex digit
    // that follows it: "\xb6b" would be read as one number. The delay, style and date stay those
    // of previousMenu, as nothing here edits them.
    QByteArray expected =
        crlfLines({kEditorHeader.constData(), "New caption", "logo.bmp", "9", "45", "3", "2026", "12", "31",
                   "a\xb6"
                   "b\xb6"});
    for (int i = 0; i < 2; ++i)
        expected += crlfLines({"Old", "33", "\\old", "-old", "1"});
    expected += crlfLines({"", "", ""});
    EXPECT_EQ(saveAs(QStringLiteral("Quillora.ini")), expected);

    // Saving again writes the same file anew.
    EXPECT_EQ(saveAs(QStringLiteral("Quillora.ini")), expected);
}

// A write past a file size limit, and a sync that fails below Qt: the message and the system's reason, the old
// file whole, the changes still marked.
struct FailedSave {
    const char* name;
    int syncError; // 0: the file size limit
    // The system's own wording for the error, which the message box shows after the general text.
    const char* reason;
};

class FailedSaveTest : public LoadSaveTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaveTest, LeavesTheOldFileWholeAndTheChangesMarked)
{
    const FailedSave& fault = GetParam();
    // Decides first which kind of fault the case needs: EIO goes to the shim as a decimal number,
    // and 0 means the size limit. Where the helper returns false the body ends here with no check
    // made, so this has to stay ahead of any work on the folder or the window.
    if (fault.syncError ? !quillora::testing::inShimChild(
                              {{QStringLiteral("QUILLORA_SHIM_SYNC_ERRNO"), QString::number(fault.syncError)}})
                        : !quillora::testing::inFaultChild())
        return;
    const QByteArray original = testing::fixture(QStringLiteral("editor_editor.ini"));
    startOn(original);
    // An unsaved change, so that a flag cleared too early by the failing save would be noticed at
    // the end.
    platform::trySetValue(buttonCountBar(*editor), 1);
    ASSERT_TRUE(editor->modified());

    // Declared outside the branch below so that the setting lasts until the body ends; inside it,
    // the setting would be gone before the save.
    std::optional<testing::ScopedEnv> shimFolder;
    // The fault is switched on only now, because startOn has to write its own files undisturbed.
    // The limit of 20 bytes is shorter than the header line alone, so no complete menu can be
    // written under it.
    if (fault.syncError)
        shimFolder.emplace("QUILLORA_SHIM_FOLDER", QFile::encodeName(QFileInfo(folder.hostPath()).canonicalFilePath()));
    else
        quillora::testing::limitFileSize(20); // the disk is full
    boxes.expect(Answer::Ok);
    saveButton(*editor)->click();
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], kUnableToWrite + QStringLiteral("\r\r") + QString::fromLatin1(fault.reason), kTitle);
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")), original);
    // Looks for names that begin with a dot, which a directory listing leaves out unless Hidden is
    // asked for.
    EXPECT_EQ(QDir(folder.hostPath()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList{})
        << "a temporary file was left behind";
    EXPECT_TRUE(editor->modified());
}

INSTANTIATE_TEST_SUITE_P(Editor, FailedSaveTest,
                         ::testing::Values(FailedSave{"FileSizeLimit", 0, "File too large"},
                                           FailedSave{"SyncFails", EIO, "Input/output error"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty name, one leading into another folder, or one Windows cannot give a file is refused before
// anything is written. The program folder lies in a folder of the test's own, so that "..\quilup.ini" would
// land where the test can look, and no other program's file in the shared temporary folder matters.
TEST_F(LoadSaveTest, SaveRefusesEmptyNamesAndFolders)
{
    // Declared first and so destroyed last: the folder is removed with all it holds only after the
    // environment settings below have been put back.
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    const QString programFolder = own.filePath(QStringLiteral("Quillora"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    const testing::ScopedEnv programFolderEnv("QUILLORA_FOLDER", programFolder.toLocal8Bit());
    const testing::ScopedEnv drives("QUILLORA_DRIVES", std::nullopt);
    // Has to come after both settings and before the window is built, since it makes the platform
    // code take them up.
    platform::reloadEnvironment();
    // A braced list in a range loop needs elements of one type. std::pair turns both names into
    // const char*, though the literals differ in length, and the plain text is wrapped in
    // QByteArray to match the menu's bytes.
    for (const auto& [name, bytes] :
         {std::pair{"Quillora.ini", menuBytes(numberedButtons(1))}, std::pair{"INIProg.ini", QByteArray("flag\r\n")}}) {
        QFile file(QDir(programFolder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The window is built by hand because startOn would write into the fixture's usual folder
    // instead of the one set up here.
    editor = std::make_unique<EditorWindow>(state, QString());
    testing::settle();
    editor->show();
    // First no name at all, then a step up and a step down with either kind of slash, then
    // characters that Windows forbids in file names, a control character among them. All of them
    // get the short message without a reason.
    for (const QString& name :
         {QString(), QStringLiteral("..\\quilup.ini"), QStringLiteral("sub/quilup.ini"), QStringLiteral("quil*.ini"),
          QStringLiteral("quil?.ini"), QStringLiteral("quil\".ini"), QStringLiteral("quil<>.ini"),
          QStringLiteral("quil|.ini"), QStringLiteral("quil\x01.ini")}) {
        fileNameBox(*editor)->setText(name);
        boxes.expect(Answer::Ok);
        saveButton(*editor)->click();
        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), 1u) << name.toStdString();
        expectBox(shown[0], kUnableToWrite, kTitle);
    }
    // The listing of the outer folder would show a file that escaped through "..", and the one of
    // the program folder a new file or a "sub" folder. Hidden entries are included, so a leftover
    // temporary file would show too.
    EXPECT_EQ(QDir(own.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Quillora"});
    EXPECT_EQ(QDir(programFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"INIProg.ini", "Quillora.ini"}));
}

// A name that Windows would not keep as typed (a trailing blank or dot, a device name) is refused, as the disc
// tools refuse it, and the box says why; a leading blank is part of a name Windows keeps, and is saved as typed.
TEST_F(LoadSaveTest, SaveRefusesNamesWindowsWouldNotKeep)
{
    startOn(menuBytes(numberedButtons(1)));
    platform::trySetValue(buttonCountBar(*editor), 2); // an unsaved change
    const struct {
        const char* typed;
        const char* why;
    } refused[] = {
        {"quiltest.ini ", "ends in a space, which Windows drops: it would not find the file"},
        {"quildot.ini.", "ends in a dot, which Windows drops: it would not find the file"},
        {"CON.ini", "is a device name on Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9): Windows opens the device, "
                    "not the file"},
    };
    for (const auto& c : refused) {
        const QString typed = QString::fromLatin1(c.typed);
        // The name is typed key by key instead of set, so the trailing blank or dot takes the same
        // way through the box as it does for a user.
        fileNameBox(*editor)->clear();
        QTest::keyClicks(fileNameBox(*editor), typed);
        boxes.expect(Answer::Ok);
        QTest::mouseClick(saveButton(*editor), Qt::LeftButton);
        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), 1u) << c.typed;
        // For "quildot.ini." the second part reads: The name "quildot.ini." ends in a dot, which
        // Windows drops: it would not find the file.
        expectBox(shown[0], kUnableToWrite + QStringLiteral("\r\rThe name \"%1\" %2.").arg(typed, QLatin1String(c.why)),
                  kTitle);
        EXPECT_FALSE(folder.exists(typed)) << c.typed;
    }
    // The names without their last character are checked too: the save must not quietly shorten a
    // name and write under that.
    EXPECT_FALSE(folder.exists(QStringLiteral("quiltest.ini")));
    EXPECT_FALSE(folder.exists(QStringLiteral("quildot.ini")));
    EXPECT_TRUE(editor->modified()) << "nothing was saved";

    // Reading back under the name with its leading blank proves that the blank was not trimmed.
    // The header is enough to tell that a menu was written.
    EXPECT_EQ(saveAs(QStringLiteral(" quillead.ini")).left(kEditorHeader.size()), kEditorHeader);
}

// The line boxes let no line break in; should a value hold one all the same, the save says which and writes nothing.
TEST_F(LoadSaveTest, SaveRefusesALineBreakInTheMenu)
{
    const QByteArray original = menuBytes(numberedButtons(2));
    startOn(original);
    // An ordinary edit besides the bad value: it must not reach the file either, and it must still
    // be marked as unsaved.
    captionBox(*editor)->setText(QStringLiteral("Changed"));
    // Written to the store directly, since the dialog's box would not accept it. Index 1 is called
    // button 2 in the message, which counts from 1.
    state.menu.buttons.at(1).command = "\\two.exe\r\n";
    boxes.expect(Answer::Ok);
    saveButton(*editor)->click();
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0],
              QStringLiteral("The command of button 2 holds a line break, which would move every later line of the "
                             "menu file.\rNothing was saved."),
              kTitle);
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")), original);
    EXPECT_TRUE(editor->modified());
}

TEST_F(LoadSaveTest, ASuccessfulSaveClearsTheModifiedFlag)
{
    startOn(menuBytes(numberedButtons(2)));
    platform::trySetValue(buttonCountBar(*editor), 1);
    // saveAs also takes its own box out of the record, so the empty record checked after the exit
    // speaks for the exit alone.
    saveAs(QStringLiteral("Quillora.ini"));
    exitButton(*editor)->click(); // E&xit: a question here would be an unexpected box
    EXPECT_TRUE(boxes.take().empty());
    EXPECT_FALSE(editor->isVisible());
}

// Texts longer than Qt's usual line box limit, and a lone line feed, come back as they were read.
TEST_F(LoadSaveTest, LoadThenSaveKeepsLongTexts)
{
    // QLineEdit cuts texts at 32767 characters by default. Caption and command are longer than
    // that, and the bitmap name has its line feed exactly behind the 32767th character, so a cut
    // there would lose the feed and the rest.
    const std::string caption(40000, 'c');
    const std::string command = "\\" + std::string(33000, 'x') + ".exe";
    const std::string bitmap = std::string(32767, 'b') + "\nlogo.bmp";
    QByteArray menu = crlfLines({"Quillora Setup Wizard Menu Definition File. Version: 2.0.0", caption.c_str(),
                                 bitmap.c_str(), "0", "20", "0", "-1", "-1", "-1", ""});
    menu += crlfLines({caption.c_str(), "25", command.c_str(), "", "0", "", "", ""});
    folder.write(QStringLiteral("INIProg.ini"), "flag\r\n");
    folder.write(QStringLiteral("Quillora.ini"), menu);
    start();
    const QByteArray saved = saveAs(QStringLiteral("quilsame.ini"));
    // Compared from the first line end onwards, because the save replaces the wizard's header with
    // the editor's.
    EXPECT_EQ(saved.mid(saved.indexOf("\r\n")), menu.mid(menu.indexOf("\r\n")));
}

struct ModifiedCase {
    const char* name;
    // Applied to a window that has just loaded a menu of two buttons, with the flag known to be
    // clear.
    std::function<void(EditorWindow&)> change;
    bool modified;
};

class ModifiedTest : public LoadSaveTest, public ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(ModifiedTest, WhichChangesCount)
{
    startOn(menuBytes(numberedButtons(2)));
    ASSERT_FALSE(editor->modified());
    GetParam().change(*editor);
    EXPECT_EQ(editor->modified(), GetParam().modified);
}

// A bar reports a change only when its value really differs, so the new numbers must not equal the
// loaded ones; the menu has two buttons, hence 3. The name of the INI file only says where a save
// goes and is no part of the menu, so typing in it leaves the flag clear.
INSTANTIATE_TEST_SUITE_P(
    Changes, ModifiedTest,
    ::testing::Values(
        ModifiedCase{"WindowCaption", [](EditorWindow& e) { QTest::keyClicks(captionBox(e), QStringLiteral("x")); },
                     true},
        ModifiedCase{"BitmapName", [](EditorWindow& e) { QTest::keyClicks(bitmapBox(e), QStringLiteral("x")); }, true},
        ModifiedCase{"NumberOfButtons", [](EditorWindow& e) { platform::trySetValue(buttonCountBar(e), 3); }, true},
        ModifiedCase{"Gap", [](EditorWindow& e) { platform::trySetValue(gapBar(e), 3); }, true},
        ModifiedCase{"IniFileNameOnly", [](EditorWindow& e) { QTest::keyClicks(fileNameBox(e), QStringLiteral("x")); },
                     false}),
    [](const ::testing::TestParamInfo<ModifiedCase>& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    bool closeBox; // the window's close box instead of E&xit
    bool modified;
    // Without a value no question may appear, and the test then also requires that no box was
    // shown.
    std::optional<Answer> answer;
    bool closed;
};

class LeaveTest : public LoadSaveTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, AsksOnlyWhenChangesWouldBeLost)
{
    const LeaveCase& c = GetParam();
    startOn(menuBytes(numberedButtons(2)));
    // The flag is set directly, as the question depends on it and not on which edit raised it.
    editor->setModified(c.modified);
    if (c.answer)
        boxes.expect(*c.answer);
    if (c.closeBox)
        editor->close();
    else
        exitButton(*editor)->click();

    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), c.answer ? 1u : 0u);
    if (c.answer)
        expectBox(shown[0], QStringLiteral("Are you sure you want to exit without Writing INI?"),
                  QStringLiteral("Confirm Scrap Modifications"), Icon::Question, Buttons::YesNo);
    EXPECT_EQ(editor->isVisible(), !c.closed);
    // The preview is a window of its own and has to follow the editor: gone when it closes, still
    // there when the answer was No.
    EXPECT_EQ(preview().isVisible(), !c.closed);
}

// Both ways out must behave alike. Yes means leaving without a save; No keeps the window open.
INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(LeaveCase{"ExitUnchanged", false, false, std::nullopt, true},
                                           LeaveCase{"ExitChangedYes", false, true, Answer::Yes, true},
                                           LeaveCase{"ExitChangedNo", false, true, Answer::No, false},
                                           LeaveCase{"CloseBoxUnchanged", true, false, std::nullopt, true},
                                           LeaveCase{"CloseBoxChangedYes", true, true, Answer::Yes, true},
                                           LeaveCase{"CloseBoxChangedNo", true, true, Answer::No, false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

class OpenFlowTest : public LoadSaveTest {
protected:
    // The base SetUp must run before startOn uses what it prepares. The three button counts tell
    // the menus apart in the tests below: 1 is the unsaved menu in the editor, 2 the one on disk
    // and 4 the one in quilother.ini.
    void SetUp() override
    {
        LoadSaveTest::SetUp();
        startOn(menuBytes(numberedButtons(2)));
        folder.write(QStringLiteral("quilother.ini"), menuBytes(numberedButtons(4)));
        platform::trySetValue(buttonCountBar(*editor), 1); // an unsaved change
    }

    void expectSaveQuestion(const testing::ShownBox& box)
    {
        expectBox(box, QStringLiteral("Do you wish to save changes to current INI?"), kTitle, Icon::Question,
                  Buttons::YesNo);
    }
};

TEST_F(OpenFlowTest, YesSavesFirstThenOpens)
{
    // The answers are used in the order they are queued: the question first, then the box that
    // reports the save.
    boxes.expect(Answer::Yes);
    boxes.expect(Answer::Ok);
    openThroughDialog(QStringLiteral("quilother.ini"));
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 2u);
    expectSaveQuestion(shown[0]);
    expectBox(shown[1], kSaved, kTitle);
    // Counts the lines that begin with B, which here are the button captions. It would be 2 if the
    // old file were still in place.
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")).count("\r\nB"), 1) << "saved with its one button";
    EXPECT_EQ(buttonCountBar(*editor)->value(), 4);
    EXPECT_EQ(editor->currentFileName, QStringLiteral("quilother.ini"));
    EXPECT_FALSE(editor->modified());
}

TEST_F(OpenFlowTest, NoLosesTheChangesOnceAnotherFileIsLoaded)
{
    // Read before the dialog, so that the comparison afterwards shows that answering No writes
    // nothing.
    const QByteArray before = folder.read(QStringLiteral("Quillora.ini"));
    boxes.expect(Answer::No);
    openThroughDialog(QStringLiteral("quilother.ini"));
    expectSaveQuestion(boxes.take().at(0));
    EXPECT_EQ(folder.read(QStringLiteral("Quillora.ini")), before);
    EXPECT_EQ(buttonCountBar(*editor)->value(), 4);
    EXPECT_EQ(fileNameBox(*editor)->text(), QStringLiteral("quilother.ini"));
}

TEST_F(OpenFlowTest, CancelLoadsNothingAndKeepsTheName)
{
    boxes.expect(Answer::No);
    // An empty name stands for leaving the file dialog without a choice. The answer No does not
    // drop the changes by itself: with nothing loaded, the single button and the flag are still
    // there.
    openThroughDialog({});
    boxes.take();
    EXPECT_EQ(editor->currentFileName, QStringLiteral("Quillora.ini"));
    EXPECT_EQ(buttonCountBar(*editor)->value(), 1);
    EXPECT_TRUE(editor->modified());
}

TEST_F(OpenFlowTest, FailedSaveStopsTheFlow)
{
    // An empty file name is the simplest way to make a save fail. The second answer is for the box
    // that reports it.
    fileNameBox(*editor)->clear();
    boxes.expect(Answer::Yes);
    boxes.expect(Answer::Ok);
    // Clicked directly and not through openThroughDialog, as no file dialog is supposed to appear.
    openButton(*editor)->click();
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 2u);
    expectBox(shown[1], kUnableToWrite, kTitle);
    EXPECT_EQ(modal.shownCount(), 0) << "no dialog: the changes would be lost";
    EXPECT_EQ(buttonCountBar(*editor)->value(), 1);
    EXPECT_TRUE(editor->modified());
}

TEST_F(OpenFlowTest, UnchangedMenuOpensWithoutAQuestion)
{
    // Clears the flag but leaves the number of buttons at 1, so the silence checked below comes
    // from the flag alone.
    editor->setModified(false);
    openThroughDialog(QStringLiteral("quilother.ini"));
    EXPECT_TRUE(boxes.take().empty());
    EXPECT_EQ(buttonCountBar(*editor)->value(), 4);
}

TEST_F(LoadSaveTest, UnreadableFileChangesNothing)
{
    startOn(menuBytes(numberedButtons(2)));
    folder.write(QStringLiteral("quillocked.ini"), menuBytes(numberedButtons(5)));
    QFile locked(folder.hostFile(QStringLiteral("quillocked.ini")));
    // Leaves the owner just the right to write, so opening the file for reading fails for an
    // ordinary user.
    locked.setPermissions(QFileDevice::WriteOwner);
    // Root may read a file whatever its permissions say, and the failure could not be produced
    // then, so the case is skipped.
    if (locked.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads every file (root)";
    boxes.expect(Answer::Ok);
    openThroughDialog(QStringLiteral("quillocked.ini"));
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], QStringLiteral("INI File could not be read."), kTitle);
    // The refused file holds five buttons; the bar staying at 2 shows that none of it was taken
    // over.
    EXPECT_EQ(buttonCountBar(*editor)->value(), 2);
    EXPECT_EQ(fileNameBox(*editor)->text(), QStringLiteral("Quillora.ini"));
}

// A file far larger than any menu is refused before it is read, with its name and size; nothing changes.
TEST_F(LoadSaveTest, AFileLargerThanAnyMenuIsNotRead)
{
    startOn(menuBytes(numberedButtons(2)));
    // One byte more than 16 MB: 16 * 1024 * 1024 is 16777216, so the message has to name 16777217.
    const qint64 size = 16 * 1024 * 1024 + 1;
    {
        // The block closes the file before the editor opens it.
        QFile big(folder.hostFile(QStringLiteral("quilbig.ini")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(size)); // sparse: no disk taken
    }
    boxes.expect(Answer::Ok);
    openThroughDialog(QStringLiteral("quilbig.ini"));
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    // folder.path gives the file's path as the message prints it, while folder.hostFile above
    // gives the one that QFile opens.
    expectBox(shown[0],
              QStringLiteral("INI File could not be read: %1: the menu file is 16777217 bytes, more than a menu file "
                             "may hold (16 MB).")
                  .arg(folder.path(QStringLiteral("quilbig.ini"))),
              kTitle);
    EXPECT_EQ(buttonCountBar(*editor)->value(), 2);
    EXPECT_EQ(fileNameBox(*editor)->text(), QStringLiteral("Quillora.ini"));
}

// A file without a carriage return reads as one line, so as an empty menu: the load says so, before a save can
// replace it unknowingly. A file the programs wrote says nothing.
TEST_F(LoadSaveTest, AFileThatReadsAsOneLineIsToldAtLoad)
{
    const QString note = QStringLiteral("This INI file holds no menu as the Quillora programs write it: its lines do "
                                        "not end with a carriage return, so it reads as one line. Saving replaces it "
                                        "with the menu shown.");
    // Two files without a single carriage return, one with bare line feeds and one of 600 zero
    // bytes, and the same menu with proper line ends, for which no box may appear.
    const struct {
        const char* name;
        QByteArray bytes;
        bool told;
    } files[] = {
        {"quillf.ini", QByteArray(menuBytes(numberedButtons(2))).replace("\r\n", "\n"), true},
        {"quilnul.ini", QByteArray(600, '\0'), true},
        {"quilcrlf.ini", menuBytes(numberedButtons(2)), false},
    };
    startOn(menuBytes(numberedButtons(2)));
    for (const auto& file : files) {
        folder.write(QString::fromLatin1(file.name), file.bytes);
        if (file.told)
            boxes.expect(Answer::Ok);
        openThroughDialog(QString::fromLatin1(file.name));
        const auto shown = boxes.take();
        ASSERT_EQ(shown.size(), file.told ? 1u : 0u) << file.name;
        if (file.told)
            expectBox(shown[0], note, kTitle);
        // Such a file still counts as loaded, note or not: its name goes into the box, and a save
        // would therefore go to it.
        EXPECT_EQ(fileNameBox(*editor)->text(), QString::fromLatin1(file.name));
        EXPECT_EQ(folder.read(QString::fromLatin1(file.name)), file.bytes) << "loading writes nothing";
    }
}

} // namespace
} // namespace quillora::editor::test
