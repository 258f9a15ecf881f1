/*
 * Checks the animation and expiry dialogs from the editor's buttons through to the stored
 * settings. Each test passes a script to openAnimation or openExpiry; the script fills in and
 * leaves the dialog, and the test then compares state.menu.settings and the editor's modified
 * flag. Refused input must show one message box, keep the dialog open, put the focus on the box at
 * fault and store nothing. The starting values come from the fixture's menu, so expected results
 * such as delay 20 or day -1 mean that the old value was kept.
 */
#include "EditorTestSupport.h"
#include "editor/AnimationSettingsDialog.h"
#include "editor/EditorState.h"
#include "editor/EditorWindow.h"
#include "editor/ExpirySettingsDialog.h"
#include "editor/PreviewWindow.h"
#include "platform/Controls.h"
#include "platform/Program.h"
#include "platform/Twips.h"
#include "support/TestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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
using test::expiryMessage;
using testing::nextTabStop;
using testing::ProgramFolder;
using testing::ScriptedBoxes;
using testing::ScriptedModal;
using testing::ShownBox;

using test::kTitle;

// Clicks an option on its round mark, which is always part of the area that takes the click.
void clickOption(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Expects exactly one box with an OK button and no icon. The size is asserted because shown[0]
// must not be read from an empty list; a failed assertion leaves only this helper, and the calling
// test goes on.
void expectPlainBox(const std::vector<ShownBox>& shown, const QString& text)
{
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].caption, kTitle);
    EXPECT_EQ(shown[0].icon, Icon::None);
    EXPECT_EQ(shown[0].buttons, Buttons::Ok);
}

// An editor started on a menu with frame delay 20, animation style 1, expiry 2001-05-(none) and a
// two-line message; the settings dialogs are opened from its buttons.
class SettingsDialogsTest : public test::DialogTest {
protected:
    // Opens a dialog of the given type by clicking the named editor button and runs the script
    // while it is shown. The script has to close the dialog itself, as nothing here does it.
    template <class Dialog> void open(const char* editorButton, std::function<void(Dialog&)> script)
    {
        auto* opener = editor->findChild<QPushButton*>(QString::fromLatin1(editorButton));
        ASSERT_NE(opener, nullptr) << editorButton;
        const int before = modal.shownCount();
        modal.expect([script](QDialog& shown) {
            // The cast gives null when the button brings up another kind of dialog, and the
            // assertion then reports the class that did appear.
            auto* dialog = qobject_cast<Dialog*>(&shown);
            ASSERT_NE(dialog, nullptr) << shown.metaObject()->className();
            script(*dialog);
        });
        opener->click();
        ASSERT_EQ(modal.shownCount(), before + 1);
    }
    void openAnimation(std::function<void(AnimationSettingsDialog&)> script)
    {
        open<AnimationSettingsDialog>("Command8", std::move(script));
    }
    void openExpiry(std::function<void(ExpirySettingsDialog&)> script)
    {
        open<ExpirySettingsDialog>("Command9", std::move(script));
    }
};

// Animation Settings

TEST_F(SettingsDialogsTest, AnimationLoadsAndStores)
{
    openAnimation([this](AnimationSettingsDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Animation Settings"));
        EXPECT_EQ(dlg.geometry(), platform::twipsRect(5235, 3810, 4110, 3495));
        EXPECT_EQ(dlg.windowIcon().cacheKey(), editor->preview().windowIcon().cacheKey());
        EXPECT_TRUE(okButton(dlg)->isDefault());
        // focusWidget() names the child that holds the focus within the dialog, so the check does
        // not depend on the window being the active one.
        EXPECT_EQ(dlg.focusWidget(), delayBox(dlg));
        EXPECT_EQ(delayBox(dlg)->text(), QStringLiteral("20"));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(styleOption(dlg, i)->isChecked(), i == 1) << i;

        // The box is emptied first because typed keys are inserted into the text already there and
        // would not replace "20".
        delayBox(dlg)->clear();
        QTest::keyClicks(delayBox(dlg), QStringLiteral("20.5"));
        clickOption(styleOption(dlg, 3));
        // Return in the delay box has to work as OK, the default button, so this one key both
        // stores the values and closes the dialog.
        QTest::keyClick(delayBox(dlg), Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(state.menu.settings.frameDelay, 20) << "a half rounds to the even neighbour";
    EXPECT_EQ(state.menu.settings.animationStyle, 3);
    EXPECT_TRUE(editor->modified());

    // The state is changed behind the dialog's back to show that each opening reads the stored
    // settings afresh: the delay comes from this line, style 3 from the OK above.
    state.menu.settings.frameDelay = 5;
    openAnimation([](AnimationSettingsDialog& dlg) {
        EXPECT_EQ(delayBox(dlg)->text(), QStringLiteral("5"));
        EXPECT_TRUE(styleOption(dlg, 3)->isChecked());
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
    // Styles 1 and 3 were seen above, so these two complete the four options.
    for (const std::int16_t style : {0, 2}) {
        state.menu.settings.animationStyle = style;
        openAnimation([style](AnimationSettingsDialog& dlg) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(styleOption(dlg, i)->isChecked(), i == style) << style << " " << i;
            QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
        });
    }
}

// The four style options sit inside the "Animation Style" frame, clear of its top border and title, one under
// the other.
TEST_F(SettingsDialogsTest, StyleOptionsSitInsideTheirFrame)
{
    openAnimation([](AnimationSettingsDialog& dlg) {
        const QGroupBox* frame = named<QGroupBox>(dlg, QStringLiteral("Frame1"));
        // contentsRect() leaves out the frame's border and title, so an option that starts at its
        // top is clear of both.
        const QRect inside = frame->contentsRect();
        int below = inside.top();
        for (int i = 0; i < 4; ++i) {
            const QRect option = styleOption(dlg, i)->geometry();
            EXPECT_GE(option.top(), below) << i;
            EXPECT_LE(option.bottom(), inside.bottom()) << i;
            // QRect::bottom() is the last row inside the rectangle, hence the + 1 for the first
            // free row. An option at top 20 with height 17 ends at 36, so the next one may start
            // at 37 at the earliest.
            below = option.bottom() + 1;
        }
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
}

struct DelayCase {
    const char* typed;
    const char* message; // nullptr: accepted
    // Delay expected in the settings afterwards; for refused input this is the fixture's 20.
    int stored;
};

class FrameDelayTest : public SettingsDialogsTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(FrameDelayTest, NumericAndRangeChecks)
{
    const DelayCase c = GetParam();
    // An answer is queued only for the cases that should bring up a box.
    if (c.message)
        boxes.expect(Answer::Ok);
    openAnimation([&](AnimationSettingsDialog& dlg) {
        delayBox(dlg)->setText(QString::fromLatin1(c.typed));
        clickOption(styleOption(dlg, 2));
        // The focus is moved off the delay box first, so finding it there after the refusal shows
        // that the dialog put it back.
        styleOption(dlg, 2)->setFocus();
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
        if (c.message) {
            expectPlainBox(boxes.take(), QString::fromLatin1(c.message));
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(dlg.focusWidget(), delayBox(dlg));
            // A refusal leaves the dialog open, so the script has to end it by Cancel before the
            // editor gets control back.
            QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
        }
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(state.menu.settings.frameDelay, c.stored);
    // Style 2 was chosen in every case but may be stored only together with a valid delay; after a
    // refusal the fixture's style 1 must remain.
    EXPECT_EQ(state.menu.settings.animationStyle, c.message ? 1 : 2);
    EXPECT_EQ(editor->modified(), c.message == nullptr);
}

const char* const kNotNumeric = "Frame Delay not recognised as numeric.";
const char* const kOutOfRange = "Frame Delay must lie between -32768 and 32767.";

// The limits are those of a signed 16-bit number, tried on both sides: 32767 is stored, 32768
// refused. "1e9" counts as numeric and fails only on range, and blanks around a number are
// accepted. "21.5" becomes 22 while "20.5" in the earlier test becomes 20, so halves go to the
// even neighbour and are neither cut off nor always rounded up.
INSTANTIATE_TEST_SUITE_P(Cases, FrameDelayTest,
                         ::testing::Values(DelayCase{"", kNotNumeric, 20}, DelayCase{"fast", kNotNumeric, 20},
                                           DelayCase{"1.5.2", kNotNumeric, 20}, DelayCase{"32768", kOutOfRange, 20},
                                           DelayCase{"-32769", kOutOfRange, 20}, DelayCase{"1e9", kOutOfRange, 20},
                                           DelayCase{"32767", nullptr, 32767}, DelayCase{"-32768", nullptr, -32768},
                                           DelayCase{" 150 ", nullptr, 150}, DelayCase{"21.5", nullptr, 22}));

TEST_F(SettingsDialogsTest, AnimationStyleOutsideTheOptions)
{
    // The options stand for styles 0 to 3, so 7 matches none of them and the dialog opens with no
    // option checked.
    state.menu.settings.animationStyle = 7;
    openAnimation([](AnimationSettingsDialog& dlg) {
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(styleOption(dlg, i)->isChecked()) << i;
        delayBox(dlg)->setText(QStringLiteral("100"));
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
    });
    EXPECT_EQ(state.menu.settings.animationStyle, 7) << "OK without a choice keeps the stored style";
    EXPECT_EQ(state.menu.settings.frameDelay, 100);
}

TEST_F(SettingsDialogsTest, AnimationCancelAndCloseBoxStoreNothing)
{
    const std::function<void(AnimationSettingsDialog&)> leaveBy[] = {
        [](AnimationSettingsDialog& dlg) { QTest::mouseClick(cancelButton(dlg), Qt::LeftButton); },
        [](AnimationSettingsDialog& dlg) { dlg.close(); },
    };
    // Both rounds use the same editor with no reset between them, so the second would also notice
    // anything the first had stored.
    for (const auto& leave : leaveBy) {
        openAnimation([&](AnimationSettingsDialog& dlg) {
            delayBox(dlg)->setText(QStringLiteral("999"));
            clickOption(styleOption(dlg, 0));
            leave(dlg);
            EXPECT_FALSE(dlg.isVisible());
        });
        EXPECT_EQ(state.menu.settings.frameDelay, 20);
        EXPECT_EQ(state.menu.settings.animationStyle, 1);
        EXPECT_FALSE(editor->modified());
    }
}

// Expiry Settings

struct DateLoadCase {
    // One value is put into year, month and day alike, so all three boxes must follow the same
    // display rule.
    int stored;
    const char* shown;
};

class ExpiryLoadTest : public SettingsDialogsTest, public ::testing::WithParamInterface<DateLoadCase> {};

TEST_P(ExpiryLoadTest, DatePartsShowTwoDigitsAndNoneEmpty)
{
    const DateLoadCase c = GetParam();
    state.menu.settings.expiryYear = static_cast<std::int16_t>(c.stored);
    state.menu.settings.expiryMonth = static_cast<std::int16_t>(c.stored);
    state.menu.settings.expiryDay = static_cast<std::int16_t>(c.stored);
    openExpiry([&](ExpirySettingsDialog& dlg) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(datePartBox(dlg, i)->text(), QString::fromLatin1(c.shown)) << i;
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
}

// Two digits are a minimum and not a limit: 5 shows as "05" while 2001 stays whole. Zero is a
// value and shows as "00"; negative numbers show as an empty box, -7 just as -1.
INSTANTIATE_TEST_SUITE_P(Parts, ExpiryLoadTest,
                         ::testing::Values(DateLoadCase{5, "05"}, DateLoadCase{2001, "2001"}, DateLoadCase{0, "00"},
                                           DateLoadCase{12, "12"}, DateLoadCase{-1, ""}, DateLoadCase{-7, ""}));

TEST_F(SettingsDialogsTest, ExpiryWindowLoadAndTabOrder)
{
    openExpiry([this](ExpirySettingsDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Expiry Settings"));
        EXPECT_EQ(dlg.geometry(), platform::twipsRect(4125, 2265, 4080, 4950));
        EXPECT_EQ(dlg.windowIcon().cacheKey(), editor->preview().windowIcon().cacheKey());
        EXPECT_TRUE(noteTitle(dlg)->font().bold());
        EXPECT_EQ(datePartBox(dlg, 0)->text(), QStringLiteral("2001"));
        EXPECT_EQ(datePartBox(dlg, 1)->text(), QStringLiteral("05"));
        // The fixture's menu has no expiry day, and a part without a value is shown as an empty
        // box.
        EXPECT_EQ(datePartBox(dlg, 2)->text(), QString());
        EXPECT_EQ(messageBox(dlg)->text(), QStringLiteral("Line one\r\nLine two"));
        EXPECT_EQ(datePartBox(dlg, 1)->accessibleName(), QStringLiteral("Month"));

        EXPECT_EQ(dlg.focusWidget(), datePartBox(dlg, 0));
        const std::vector<QWidget*> order = {datePartBox(dlg, 0), datePartBox(dlg, 1), datePartBox(dlg, 2),
                                             messageBox(dlg),     okButton(dlg),       cancelButton(dlg)};
        // Compares neighbours only: six controls give five pairs, and stopping at k + 1 keeps
        // order[k + 1] inside the list. Where Tab leads from Cancel is not checked.
        for (std::size_t k = 0; k + 1 < order.size(); ++k)
            EXPECT_EQ(nextTabStop(order[k]), order[k + 1]) << order[k]->objectName().toStdString();
        QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
    });
}

TEST_F(SettingsDialogsTest, EnterMakesNewLinesAndPressesNothing)
{
    openExpiry([](ExpirySettingsDialog& dlg) {
        EXPECT_FALSE(okButton(dlg)->isDefault());
        // Being no default button is not enough, because a QDialog also lets Enter press a button
        // that has autoDefault set.
        EXPECT_FALSE(okButton(dlg)->autoDefault());
        QTest::keyClick(datePartBox(dlg, 2), Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible()) << "Enter in a date box presses no button";

        messageBox(dlg)->clear();
        QTest::keyClicks(messageBox(dlg), QStringLiteral("Expired"));
        // Each Return adds one line break, stored as "\r\n", so two in a row leave an empty line
        // between the texts.
        QTest::keyClick(messageBox(dlg), Qt::Key_Return);
        QTest::keyClick(messageBox(dlg), Qt::Key_Return);
        QTest::keyClicks(messageBox(dlg), QStringLiteral("Call us"));
        EXPECT_TRUE(dlg.isVisible());
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(expiryMessage(state), QStringLiteral("Expired\r\n\r\nCall us"));
    EXPECT_EQ(state.menu.settings.expiryYear, 2001);
    EXPECT_EQ(state.menu.settings.expiryMonth, 5);
    // The day box was empty and stayed so, and OK turns it back into -1; an untouched dialog thus
    // keeps a missing part missing.
    EXPECT_EQ(state.menu.settings.expiryDay, -1);
    EXPECT_TRUE(editor->modified());
}

struct ExpiryOkCase {
    // Used as the test's name suffix, where GoogleTest takes only letters, digits and underscores;
    // it also has to be unique in the list.
    const char* name;
    const char* typed[3];
    const char* message; // nullptr: accepted
    // Index of the date box that must get the focus after a refusal; accepted cases do not read
    // it.
    int focusBox;
    // Year, month and day expected afterwards; refused cases repeat the fixture's 2001, 5 and -1.
    int stored[3];
};

class ExpiryOkTest : public SettingsDialogsTest, public ::testing::WithParamInterface<ExpiryOkCase> {};

TEST_P(ExpiryOkTest, ChecksThenStores)
{
    const ExpiryOkCase& c = GetParam();
    if (c.message)
        boxes.expect(Answer::Ok);
    openExpiry([&](ExpirySettingsDialog& dlg) {
        for (int i = 0; i < 3; ++i)
            datePartBox(dlg, i)->setText(QString::fromLatin1(c.typed[i]));
        messageBox(dlg)->setText(QStringLiteral("New"));
        // With the focus in the message box before OK, a refusal has to move it to the date box at
        // fault for the check below to hold.
        messageBox(dlg)->setFocus();
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
        if (c.message) {
            expectPlainBox(boxes.take(), QString::fromLatin1(c.message));
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(dlg.focusWidget(), datePartBox(dlg, c.focusBox));
            QTest::mouseClick(cancelButton(dlg), Qt::LeftButton);
        }
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(state.menu.settings.expiryYear, c.stored[0]);
    EXPECT_EQ(state.menu.settings.expiryMonth, c.stored[1]);
    EXPECT_EQ(state.menu.settings.expiryDay, c.stored[2]);
    // The message is changed in every case, so its old text after a refusal shows that it is held
    // back along with the date.
    EXPECT_EQ(expiryMessage(state), c.message ? QStringLiteral("Line one\r\nLine two") : QStringLiteral("New"));
    EXPECT_EQ(editor->modified(), c.message == nullptr);
}

const char* const kFieldNotNumeric = "Field not recognised as numeric.";
const char* const kFieldOutOfRange = "Field must lie between -32768 and 32767.";

// An empty box is accepted as -1, whereas a single blank is refused as not numeric. Parts are
// checked only as 16-bit numbers, so month 13 and day 0 are stored as typed, and "1.5" becomes 2.
// In MonthNotNumeric the year 2030 is valid by itself, yet 2001 stays: nothing is stored until all
// three parts pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpiryOkTest,
    ::testing::Values(ExpiryOkCase{"AllEmpty", {"", "", ""}, nullptr, 0, {-1, -1, -1}},
                      ExpiryOkCase{"EmptyBetweenFilled", {"2030", "", "7"}, nullptr, 0, {2030, -1, 7}},
                      ExpiryOkCase{"NoRangeCheck", {"1999", "13", "0"}, nullptr, 0, {1999, 13, 0}},
                      ExpiryOkCase{"TypedMinusOne", {"-1", "05", "1.5"}, nullptr, 0, {-1, 5, 2}},
                      ExpiryOkCase{"MonthNotNumeric", {"2030", "May", "7"}, kFieldNotNumeric, 1, {2001, 5, -1}},
                      ExpiryOkCase{"BlankOnly", {"2030", "1", " "}, kFieldNotNumeric, 2, {2001, 5, -1}},
                      ExpiryOkCase{"YearOverflow", {"40000", "1", "1"}, kFieldOutOfRange, 0, {2001, 5, -1}},
                      ExpiryOkCase{"DayUnderflow", {"2030", "1", "-32769"}, kFieldOutOfRange, 2, {2001, 5, -1}}),
    [](const ::testing::TestParamInfo<ExpiryOkCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsDialogsTest, ExpiryCancelAndCloseBoxStoreNothing)
{
    const std::function<void(ExpirySettingsDialog&)> leaveBy[] = {
        [](ExpirySettingsDialog& dlg) { QTest::mouseClick(cancelButton(dlg), Qt::LeftButton); },
        [](ExpirySettingsDialog& dlg) { dlg.close(); },
    };
    // Year, day and message are all altered before leaving, so a dialog that wrote its boxes back
    // on Cancel or on closing would be caught in each of them.
    for (const auto& leave : leaveBy) {
        openExpiry([&](ExpirySettingsDialog& dlg) {
            datePartBox(dlg, 0)->setText(QStringLiteral("2040"));
            datePartBox(dlg, 2)->setText(QStringLiteral("3"));
            messageBox(dlg)->setText(QStringLiteral("Gone"));
            leave(dlg);
            EXPECT_FALSE(dlg.isVisible());
        });
        EXPECT_EQ(state.menu.settings.expiryYear, 2001);
        EXPECT_EQ(state.menu.settings.expiryMonth, 5);
        EXPECT_EQ(state.menu.settings.expiryDay, -1);
        EXPECT_EQ(expiryMessage(state), QStringLiteral("Line one\r\nLine two"));
        EXPECT_FALSE(editor->modified());
    }
}

} // namespace
} // namespace quillora::editor
