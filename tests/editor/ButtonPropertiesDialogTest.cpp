/*
 * Works the button dialog as a user would and checks what reaches the menu state, the preview and
 * the saved INI file. A case clicks a preview button through openButton, which queues a script for
 * the dialog first; the script reads or changes the controls and leaves by OK, Cancel or closing,
 * and the case then looks at the state. Message boxes take their answers from a queue of their
 * own, so a case has to fill it before the click that raises them. Two parameter tables cover how
 * height texts load and which checks OK makes before it stores.
 */
#include "editor/ButtonPropertiesDialog.h"
#include "EditorTestSupport.h"
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/PreviewWindow.h"
#include "platform/Controls.h"
#include "platform/Program.h"
#include "platform/Twips.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace quillora::editor {
namespace {

using namespace test::controls;

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using test::argument;
using test::command;
using test::exitFlag;
using test::heightText;
using test::setHeightText;
using testing::nextTabStop;
using testing::ProgramFolder;
using testing::ScriptedBoxes;
using testing::ScriptedModal;
using testing::ShownBox;

using test::kTitle;

const ShownBox kCaptionRefused{QStringLiteral("The Button Caption must be at least one character long."),
                               kTitle,
                               Icon::None,
                               Buttons::Ok,
                               false,
                               {}};
// This box has a single button, so it only informs: the cases that expect it still end with the
// button stored. The line breaks are CR LF, and the comparison includes them.
const ShownBox kPathAdvice{QStringLiteral("Just a note to say you should add a leading slash, \"\\\"\r\n"
                                          "\r\n"
                                          "UNLESS the button is to another INI File...\r\n"
                                          "an Internet Address, or a Specified Drive (C:\\dir\\doc.txt)"),
                           QStringLiteral("Path Information Entered"),
                           Icon::Question,
                           Buttons::Ok,
                           false,
                           {}};
// The one box here with a choice: Yes stores the button with its blank command, No leaves the
// dialog open with the focus in the command box.
const ShownBox kBlankQuestion{QStringLiteral("Do you want a Blank Command?\r\n"
                                             "\r\n"
                                             "A Button with a blank Command will function\r\n"
                                             "as an Exit Button in the program"),
                              QStringLiteral("Blank Command Confirmation"),
                              Icon::Question,
                              Buttons::YesNo,
                              false,
                              {}};

// Compares text, caption, icon and buttons; the last two values of the boxes above take no part.
// The sizes are asserted first because the loop indexes both lists by the same number.
void expectBoxes(const std::vector<ShownBox>& shown, const std::vector<ShownBox>& expected)
{
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected[i].text) << "box " << i;
        EXPECT_EQ(shown[i].caption, expected[i].caption) << "box " << i;
        EXPECT_EQ(shown[i].icon, expected[i].icon) << "box " << i;
        EXPECT_EQ(shown[i].buttons, expected[i].buttons) << "box " << i;
    }
}

// An editor started on a three-button menu: "&Read" (25, "\docs\guide.txt"), "E&xit" (30, no command,
// exit flag 1) and "Zero" (height 0, "quilmore.ini", argument "-x").
class ButtonPropertiesTest : public test::DialogTest {
protected:
    // Clicks preview button i, which opens the dialog; the script drives it.
    void openButton(int i, std::function<void(ButtonPropertiesDialog&)> script)
    {
        // Read before the click, so that the check at the end proves that exactly one dialog was
        // opened by it.
        const int before = modal.shownCount();
        // The script has to be queued before the click, since it has already run when click()
        // returns; the cases rely on this and check the state straight after openButton.
        modal.expect([script](QDialog& shown) {
            auto* dialog = qobject_cast<ButtonPropertiesDialog*>(&shown);
            // Another kind of dialog makes the cast null. The assertion then leaves this function
            // before the script can use the pointer, and names the class that did open.
            ASSERT_NE(dialog, nullptr) << shown.metaObject()->className();
            script(*dialog);
        });
        button(i)->click();
        ASSERT_EQ(modal.shownCount(), before + 1);
    }
};

TEST_F(ButtonPropertiesTest, LoadsTheClickedButton)
{
    // Buttons 1 and 2 differ in each field looked at, so a load that took the wrong button would
    // show.
    openButton(1, [](ButtonPropertiesDialog& dlg) {
        EXPECT_EQ(captionBox(dlg)->text(), QStringLiteral("E&xit"));
        EXPECT_EQ(commandBox(dlg)->text(), QString());
        EXPECT_EQ(exitCheck(dlg)->isChecked(), true);
        EXPECT_EQ(heightBar(dlg)->value(), 30);
        EXPECT_EQ(heightValue(dlg)->text(), QStringLiteral("30"));
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
    // The number of the clicked button stays in the state after Cancel.
    EXPECT_EQ(state.currentButton, 1);
    openButton(2, [](ButtonPropertiesDialog& dlg) {
        EXPECT_EQ(captionBox(dlg)->text(), QStringLiteral("Zero"));
        EXPECT_EQ(commandBox(dlg)->text(), QStringLiteral("quilmore.ini"));
        EXPECT_EQ(argumentBox(dlg)->text(), QStringLiteral("-x"));
        EXPECT_EQ(exitCheck(dlg)->isChecked(), false);
        EXPECT_EQ(heightBar(dlg)->value(), 0);
        EXPECT_EQ(heightValue(dlg)->text(), QStringLiteral("0"));
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
    EXPECT_FALSE(editor->modified());
}

// Texts longer than their boxes show their beginning after the load, the focused box's as well.
TEST_F(ButtonPropertiesTest, LongTextsShowTheirBeginning)
{
    // A reference into the live state, so the texts are in place when the dialog loads. Each adds
    // up to 245 characters: 6 + 239 for the caption, 7 + 238 for the command and the argument.
    menudef::ButtonLines& first = state.menu.buttons[0];
    first.caption = "Start " + std::string(239, 'W');
    first.command = "\\start\\" + std::string(238, 'c');
    first.argument = "-start " + std::string(238, 'a');
    openButton(0, [](ButtonPropertiesDialog& dlg) {
        // The caret's place is read below, so the window must be on screen and its pending events
        // handled first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        testing::settle();
        EXPECT_EQ(dlg.focusWidget(), captionBox(dlg));
        for (QLineEdit* box : {captionBox(dlg), commandBox(dlg), argumentBox(dlg)}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(box->text().size(), 245);
            EXPECT_EQ(box->cursorPosition(), 0);
            // The caret, at the start of the text, is at the box's left edge: the beginning is what shows.
            EXPECT_LT(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), box->width() / 4);
        }
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
}

TEST_F(ButtonPropertiesTest, WindowPlaceTabOrderAndEnter)
{
    openButton(0, [this](ButtonPropertiesDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Button Properties"));
        EXPECT_EQ(dlg.windowType(), Qt::Tool);
        EXPECT_FALSE(dlg.windowFlags().testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // The numbers are left, top, width and height in twips, 1440 to the inch.
        const QRect place = platform::twipsRect(5775, 3240, 4095, 4935);
        EXPECT_EQ(dlg.geometry(), place);
        // QIcon has no equality operator; equal cache keys show that both windows use the same
        // icon.
        EXPECT_EQ(dlg.windowIcon().cacheKey(), editor->preview().windowIcon().cacheKey());
        EXPECT_EQ(captionLabel(dlg)->text(), QStringLiteral("Enter the Caption for this button (&& creates shortcut)"));
        EXPECT_EQ(commandBox(dlg)->accessibleName(), QStringLiteral("Enter the Command or link for this button."));
        // Every label's whole text fits its place, the full stop of the command's included.
        for (QLabel* label : dlg.findChildren<QLabel*>()) {
            SCOPED_TRACE(label->objectName().toStdString());
            // A doubled ampersand is drawn as one, so the text is measured with one; measured as
            // stored, it would seem wider than what is shown.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text().replace("&&", "&")));
        }
        const auto* commandLabel = dlg.findChild<QLabel*>(QStringLiteral("Label1[1]"));
        ASSERT_NE(commandLabel, nullptr);
        EXPECT_EQ(commandLabel->pos(), platform::twipsRect(120, 840, 0, 0).topLeft());
        EXPECT_LE(commandLabel->geometry().right(), commandBox(dlg)->geometry().right());
        EXPECT_EQ(heightBar(dlg)->minimum(), 0);
        EXPECT_EQ(heightBar(dlg)->maximum(), 100);
        EXPECT_EQ(heightBar(dlg)->pageStep(), 8);

        const std::vector<QWidget*> order = {captionBox(dlg), commandBox(dlg), argumentBox(dlg),
                                             exitCheck(dlg),  okButton(dlg),   cancelButton(dlg)};
        // Six controls give five steps; stopping at k + 1 keeps order[k + 1] inside the list.
        for (std::size_t k = 0; k + 1 < order.size(); ++k)
            EXPECT_EQ(nextTabStop(order[k]), order[k + 1]) << order[k]->objectName().toStdString();
        EXPECT_EQ(dlg.focusWidget(), captionBox(dlg));

        // Enter in a text box presses the default button OK.
        captionBox(dlg)->clear();
        QTest::keyClicks(captionBox(dlg), QStringLiteral("&Guide"));
        // No message box needs an answer here: the caption is not empty and the button's command
        // begins with a backslash.
        QTest::keyClick(captionBox(dlg), Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(button(0)->text(), QStringLiteral("&Guide"));
}

// A stored height text and the scroll bar position it must load as. The two can differ, as the bar
// holds only 0 to 100 while the text may be anything.
struct HeightLoadCase {
    const char* heightText;
    int value;
};

class HeightLoadTest : public ButtonPropertiesTest, public ::testing::WithParamInterface<HeightLoadCase> {};

TEST_P(HeightLoadTest, ScrollBarShowsTheHeightText)
{
    const HeightLoadCase c = GetParam();
    setHeightText(state, 1, QString::fromLatin1(c.heightText));
    openButton(1, [c](ButtonPropertiesDialog& dlg) {
        // The bar shows the nearest value it can hold, but the label shows the stored text
        // unchanged: "150" puts the bar at 100 and still reads 150.
        EXPECT_EQ(heightBar(dlg)->value(), c.value);
        EXPECT_EQ(heightValue(dlg)->text(), QString::fromLatin1(c.heightText)) << "the height OK stores";
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
    EXPECT_EQ(heightText(state, 1), QString::fromLatin1(c.heightText)) << "Cancel stores nothing";

    // OK keeps the stored text unless the author sets a height: a new caption alone changes no height.
    boxes.expect(Answer::Yes); // button 1 has no command: yes, an exit button
    openButton(1, [](ButtonPropertiesDialog& dlg) {
        captionBox(dlg)->setText(QStringLiteral("New"));
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
    });
    EXPECT_EQ(button(1)->text(), QStringLiteral("New"));
    EXPECT_EQ(heightText(state, 1), QString::fromLatin1(c.heightText));
    boxes.take();
    boxes.expect(Answer::Yes);
    openButton(1, [](ButtonPropertiesDialog& dlg) {
        // 77 is no case's starting position, so the bar really moves each time; a Qt scroll bar
        // signals a change only when its value differs. That move is what lets OK replace the
        // stored text.
        platform::trySetValue(heightBar(dlg), 77);
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
    });
    EXPECT_EQ(heightText(state, 1), QStringLiteral("77"));
}

// Numbers outside the range go to the nearer end: 150 and 40000 give 100, -5 gives 0. Text that is
// no number, and empty text, give 25, the height the Default button sets. "20.5" gives 20.
INSTANTIATE_TEST_SUITE_P(Heights, HeightLoadTest,
                         ::testing::Values(HeightLoadCase{"0", 0}, HeightLoadCase{"100", 100},
                                           HeightLoadCase{"150", 100}, HeightLoadCase{"-5", 0},
                                           HeightLoadCase{"40000", 100}, HeightLoadCase{"abc", 25},
                                           HeightLoadCase{"", 25}, HeightLoadCase{"20.5", 20}));

// A stored height beyond the bar's end (the wizard allows 150): the label shows the height OK stores, and the
// bar's end stands for it however the bar was moved on the way.
TEST_F(ButtonPropertiesTest, AHeightBeyondTheBarIsShownAndKept)
{
    setHeightText(state, 0, QStringLiteral("150"));
    openButton(0, [](ButtonPropertiesDialog& dlg) {
        // A widget gets the keyboard focus only in an active window, so activation is awaited
        // before setFocus.
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        QScrollBar* bar = heightBar(dlg);
        bar->setFocus();
        EXPECT_EQ(bar->value(), 100);
        EXPECT_EQ(heightValue(dlg)->text(), QStringLiteral("150"));
        // The bar is already at 100, so End moves nothing and the label must keep 150 rather than
        // fall back to the bar's own number.
        QTest::keyClick(bar, Qt::Key_End);
        EXPECT_EQ(heightValue(dlg)->text(), QStringLiteral("150"));
        // One step left gives 99, a height of the bar's own. One step right returns to 100, and
        // there the label reads 150 again, so the loaded height must be remembered while the bar
        // moves.
        QTest::keyClick(bar, Qt::Key_Left);
        EXPECT_EQ(heightValue(dlg)->text(), QStringLiteral("99"));
        QTest::keyClick(bar, Qt::Key_Right);
        EXPECT_EQ(heightValue(dlg)->text(), QStringLiteral("150"));
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
    });
    // Saving raises one message box, whose answer has to be waiting before the click.
    boxes.expect(Answer::Ok);
    saveButton(*editor)->click();
    boxes.take();
    // The line breaks on both sides make 150 a whole line, directly after the caption.
    EXPECT_TRUE(folder.read(QStringLiteral("Quillora.ini")).contains("\r\n&Read\r\n150\r\n"));

    openButton(0, [](ButtonPropertiesDialog& dlg) {
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        heightBar(dlg)->setFocus();
        // The dialog loads 150 again with the bar at 100, so one step left is 99. OK away from the
        // bar's end stores the bar's value and gives up the 150.
        QTest::keyClick(heightBar(dlg), Qt::Key_Left);
        EXPECT_EQ(heightValue(dlg)->text(), QStringLiteral("99"));
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
    });
    EXPECT_EQ(heightText(state, 0), QStringLiteral("99"));
}

// One press of OK: what is typed, the answers waiting for the boxes, the boxes that must appear in
// this order, and the outcome.
struct OkCase {
    // Becomes part of the test's name in GoogleTest, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    QString caption;
    QString command;
    std::vector<Answer> answers;
    std::vector<ShownBox> shown;
    // Also tells whether the dialog closes: a refused OK leaves it open, and the script then has
    // to cancel it.
    bool stored;
    // 0 is the caption box and 1 the command box. It is read only when the button is not stored.
    int focusBox; // the text box that gets the focus when refused
};

class OkTest : public ButtonPropertiesTest, public ::testing::WithParamInterface<OkCase> {};

// The whole order of OK: the modified flag, the caption check, the path advice, the blank-command question, the store.
TEST_P(OkTest, ChecksThenStores)
{
    const OkCase& c = GetParam();
    for (Answer a : c.answers)
        boxes.expect(a);
    openButton(0, [&](ButtonPropertiesDialog& dlg) {
        // Each of the five fields is changed, so a store that misses one, or a refusal that lets
        // one through, shows in the checks after the dialog.
        captionBox(dlg)->setText(c.caption);
        commandBox(dlg)->setText(c.command);
        argumentBox(dlg)->setText(QStringLiteral("-arg"));
        exitCheck(dlg)->setChecked(true);
        platform::trySetValue(heightBar(dlg), 40);
        // Starts the focus in a box that no case expects it in, so a refusal has to move it to the
        // box at fault.
        argumentBox(dlg)->setFocus();
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
        // The boxes are taken before Cancel is clicked, so the list holds just what OK raised.
        expectBoxes(boxes.take(), c.shown);
        EXPECT_EQ(dlg.isVisible(), !c.stored);
        if (!c.stored) {
            EXPECT_EQ(dlg.focusWidget(), buttonBox(dlg, c.focusBox));
            QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
        }
    });
    // Holds for refused cases too: OK sets the flag before its first check, and the Cancel that
    // follows does not clear it.
    EXPECT_TRUE(editor->modified());
    if (c.stored) {
        EXPECT_EQ(button(0)->text(), c.caption);
        EXPECT_EQ(heightText(state, 0), QStringLiteral("40"));
        EXPECT_EQ(command(state, 0), c.command);
        EXPECT_EQ(argument(state, 0), QStringLiteral("-arg"));
        EXPECT_EQ(exitFlag(state, 0), 1);
    } else {
        EXPECT_EQ(button(0)->text(), QStringLiteral("&Read"));
        EXPECT_EQ(heightText(state, 0), QStringLiteral("25"));
        EXPECT_EQ(command(state, 0), QStringLiteral("\\docs\\guide.txt"));
        EXPECT_EQ(argument(state, 0), QString());
        EXPECT_EQ(exitFlag(state, 0), 0);
    }
}

// A single space is long enough for a caption. With caption and command both empty only the
// caption box appears, so that check ends OK before the blank-command question. Commands that
// start with a backslash or a slash raise no advice; "quilmore.ini", a web address and
// "C:\dir\doc.txt" do, and are stored as typed. An empty command gets the question and not the
// advice.
INSTANTIATE_TEST_SUITE_P(
    Cases, OkTest,
    ::testing::Values(
        OkCase{"SingleSpaceCaption", QStringLiteral(" "), QStringLiteral("\\a.exe"), {}, {}, true, 0},
        OkCase{"EmptyCaption", QString(), QStringLiteral("\\a.exe"), {Answer::Ok}, {kCaptionRefused}, false, 0},
        OkCase{"EmptyCaptionBeforeBlankCommand", QString(), QString(), {Answer::Ok}, {kCaptionRefused}, false, 0},
        OkCase{"SubMenu", QStringLiteral("Sub"), QStringLiteral("quilmore.ini"), {Answer::Ok}, {kPathAdvice}, true, 0},
        OkCase{"Internet",
               QStringLiteral("Web"),
               QStringLiteral("http://www.example.com/"),
               {Answer::Ok},
               {kPathAdvice},
               true,
               0},
        OkCase{"DrivePath",
               QStringLiteral("Doc"),
               QStringLiteral("C:\\dir\\doc.txt"),
               {Answer::Ok},
               {kPathAdvice},
               true,
               0},
        OkCase{"Backslash", QStringLiteral("Root"), QStringLiteral("\\"), {}, {}, true, 0},
        OkCase{"Slash", QStringLiteral("Fwd"), QStringLiteral("/x/y.exe"), {}, {}, true, 0},
        OkCase{"BlankCommandYes", QStringLiteral("Quit"), QString(), {Answer::Yes}, {kBlankQuestion}, true, 0},
        OkCase{"BlankCommandNo", QStringLiteral("Quit"), QString(), {Answer::No}, {kBlankQuestion}, false, 1}),
    [](const ::testing::TestParamInfo<OkCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonPropertiesTest, DefaultSetsTwentyFiveButStoresNothing)
{
    openButton(1, [](ButtonPropertiesDialog& dlg) {
        EXPECT_EQ(heightBar(dlg)->value(), 30);
        // The button moves only the bar and its label, here from 30 to 25; the state would change
        // with OK.
        QTest::mouseClick(defaultHeightButton(dlg), Qt::LeftButton);
        EXPECT_EQ(heightBar(dlg)->value(), 25);
        EXPECT_EQ(heightValue(dlg)->text(), QStringLiteral("25"));
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
    EXPECT_EQ(heightText(state, 1), QStringLiteral("30"));
    EXPECT_FALSE(editor->modified());
}

TEST_F(ButtonPropertiesTest, CancelAndCloseBoxStoreNothing)
{
    // Cancel and closing the window must come to the same: nothing stored and no modified flag.
    // The second round opens the same button, so it also relies on the first having changed
    // nothing.
    const std::function<void(ButtonPropertiesDialog&)> leaveBy[] = {
        [](ButtonPropertiesDialog& dlg) { QTest::mouseClick(cancelButton(dlg), Qt::LeftButton); },
        [](ButtonPropertiesDialog& dlg) { dlg.close(); },
    };
    for (const auto& leave : leaveBy) {
        openButton(0, [&](ButtonPropertiesDialog& dlg) {
            captionBox(dlg)->setText(QStringLiteral("Changed"));
            commandBox(dlg)->setText(QStringLiteral("\\other.exe"));
            exitCheck(dlg)->setChecked(true);
            platform::trySetValue(heightBar(dlg), 60);
            leave(dlg);
            EXPECT_FALSE(dlg.isVisible());
        });
        EXPECT_EQ(button(0)->text(), QStringLiteral("&Read"));
        EXPECT_EQ(heightText(state, 0), QStringLiteral("25"));
        EXPECT_EQ(command(state, 0), QStringLiteral("\\docs\\guide.txt"));
        EXPECT_EQ(exitFlag(state, 0), 0);
        EXPECT_FALSE(editor->modified());
    }
}

TEST_F(ButtonPropertiesTest, SetAllHeightsTakesEffectAtOnceAndSurvivesCancel)
{
    openButton(2, [this](ButtonPropertiesDialog& dlg) {
        platform::trySetValue(heightBar(dlg), 40);
        // Unlike the other fields, the heights go to the state at this click and not at OK, which
        // is why they are checked while the dialog is open and again after Cancel.
        QTest::mouseClick(setAllHeightsButton(dlg), Qt::LeftButton);
        // The preview is laid out again while the dialog is still open.
        for (int i = 0; i < kPreviewButtons; ++i)
            EXPECT_EQ(heightText(state, i), QStringLiteral("40")) << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(button(i)->height(), 40) << i;
        // Buttons are stacked with a gap of 2, so the second begins 40 + 2 below the top of the
        // first.
        EXPECT_EQ(button(1)->y(), button(0)->y() + 40 + 2);
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
    for (int i = 0; i < kPreviewButtons; ++i)
        EXPECT_EQ(heightText(state, i), QStringLiteral("40")) << i;
    EXPECT_EQ(button(2)->height(), 40);
    EXPECT_EQ(command(state, 2), QStringLiteral("quilmore.ini")) << "Cancel stores nothing else";
    EXPECT_TRUE(editor->modified()) << "the new heights are an unsaved change";
}

TEST_F(ButtonPropertiesTest, PreviewRelaidOutAfterOk)
{
    EXPECT_TRUE(button(1)->font().underline()) << "a button without command shows underlined";
    openButton(1, [](ButtonPropertiesDialog& dlg) {
        commandBox(dlg)->setText(QStringLiteral("\\tools\\run.exe"));
        platform::trySetValue(heightBar(dlg), 0);
        // The new command begins with a backslash and the caption stays, so OK stores without
        // raising a box.
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
    });
    EXPECT_FALSE(button(1)->font().underline());
    // Height 0: the button vanishes but keeps its place, so the one below moves up to it.
    EXPECT_EQ(heightText(state, 1), QStringLiteral("0"));
    EXPECT_EQ(button(1)->height(), 0);
    // The hidden button still has a gap on each side: the height of button 0, then 2, then
    // nothing, then 2 more.
    EXPECT_EQ(button(2)->y(), button(0)->y() + button(0)->height() + 2 + 2);
    EXPECT_EQ(button(2)->text(), QStringLiteral("Zero"));
}

} // namespace
} // namespace quillora::editor
