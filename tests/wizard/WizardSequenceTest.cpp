// The wizard window's start-up, the walk through its stages and buttons, and leaving it.
#include "WizardHarness.h"

#include "platform/Help.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <vector>

namespace quillora::wizard {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing::WizardRun;

// The break inside the text is a lone carriage return. The cancel tests compare the whole string,
// so a line feed or a space in its place would fail them.
const QString ExitQuestion = QStringLiteral("Are you sure you wish to exit the\rWizard without saving your work?");

// One folder content and the name the bitmap box must hold once the window is up. An empty list of
// files goes with an empty name.
struct PreselectCase {
    std::vector<const char*> files;
    const char* expected;
};

class Preselection : public ::testing::TestWithParam<PreselectCase> {};

// The bitmaps are written before start() because the window picks its entry while it opens. The
// caption box of the first button must stay empty, so the pick may not spill over into it.
TEST_P(Preselection, PicksTheFirstEntryOrTheFirstLogoBackOrMainBitmap)
{
    WizardRun run;
    for (const char* name : GetParam().files)
        run.folder.writeBitmap(QString::fromLatin1(name), 4, 4);
    WizardWindow& w = run.start();
    EXPECT_EQ(find::bitmapBox(w)->text(), QString::fromLatin1(GetParam().expected));
    EXPECT_TRUE(find::buttonCaptionBox(w)->text().isEmpty());
}

// The second case writes zeta.bmp first and still expects alpha.bmp, so the order of the list
// counts, not the order of writing. In the third, alpha.bmp matches no prefix and Backdrop.bmp is
// next, so it wins although logo.bmp and main.bmp also match. In the last, zlogo.bmp has its match
// in the middle of the name, not at the front.
INSTANTIATE_TEST_SUITE_P(
    Wizard, Preselection,
    ::testing::Values(PreselectCase{{}, ""}, PreselectCase{{"zeta.bmp", "alpha.bmp"}, "alpha.bmp"},
                      // each entry is tried with all three prefixes before the next one is looked at
                      PreselectCase{{"alpha.bmp", "Backdrop.bmp", "logo.bmp", "main.bmp"}, "Backdrop.bmp"},
                      PreselectCase{{"alpha.bmp", "Mainly.bmp", "zlogo.bmp"}, "Mainly.bmp"}));

TEST(WizardStartUp, ShowsStageZeroAtItsPlaceWithNothingMoved)
{
    WizardRun run;
    WizardWindow& w = run.start();
    EXPECT_EQ(run.visibleStage(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Setup Wizard - Step 0 of 10"));
    EXPECT_FALSE(find::backButton(w)->isEnabled());
    EXPECT_TRUE(find::nextButton(w)->isEnabled());
    // This flag decides whether leaving the wizard asks first. Showing the window must not set it,
    // or the cancel tests that leave at once would meet a question.
    EXPECT_FALSE(w.moved());
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_EQ(platform::helpFile(), platform::joinPath(platform::programFolder(), "Quillora.hlp"));

    // The frame sizes are fixed in twips while the extra 16 * p stands for 16 pixels at the
    // current resolution. With 15 twips per pixel the width is 3720 + 1215 + 240 = 5175 twips, or
    // 345 pixels, and the height of 5295 twips is 353 pixels.
    const double p = platform::twipsPerPixelX();
    const int width = platform::twipsToPixelsX(3720 + 1215 + 16 * p);
    EXPECT_EQ(w.width(), width);
    EXPECT_EQ(w.height(), platform::twipsToPixelsY(5295));
    // Dividing the free space by 4, not 2, puts the window above and to the left of the centre. On
    // a screen 1365 pixels wide, a window of 345 leaves 1020 free and starts at 255.
    EXPECT_EQ(w.x(), platform::twipsToPixelsX((platform::screenWidthTwips() - 3720 - 1215 - 16 * p) / 4));
    EXPECT_EQ(w.y(), platform::twipsToPixelsY((platform::screenHeightTwips() - 5295) / 4));
    // Before stage 4 has been entered its title carries no button number. The walk in Paths sees
    // it become "Button 1 - Command".
    EXPECT_EQ(find::stageFrame(w, 4)->title(), QStringLiteral("Button - Command"));
    // Both sides are lowered because Windows paths ignore case, and the list may spell the folder
    // differently from the harness.
    EXPECT_EQ(find::bitmapFolderList(w)->path().toLower(), run.folder.windowsPath().toLower());
    EXPECT_EQ(find::bitmapList(w)->path().toLower(), run.folder.windowsPath().toLower());
}

// One Next after another; on every stage 8 the another-button box is set to whether another button follows.
struct PathCase {
    // Becomes the last part of the test's name through the lambda at the instantiation, so it must
    // be unique and hold only letters, digits and underscores.
    const char* name;
    bool shortPath;
    int buttons;
    std::vector<int> stages; // after each Next
};

class Paths : public ::testing::TestWithParam<PathCase> {};

// Walks one path with Next alone and checks the window after each step. The expected button number
// is counted here, apart from the window's own count, so that the two can be compared.
TEST_P(Paths, VisitTheStagesInOrderWithTheButtonsCaptionsAndFocus)
{
    const PathCase& c = GetParam();
    WizardRun run;
    WizardWindow& w = run.start();
    find::necessaryOnlyBox(w)->setChecked(c.shortPath);

    int button = 1;
    for (int expected : c.stages) {
        // The box has to be right before Next is pressed, since Next reads it to choose between
        // another button and the end. With two buttons, the first stage 8 leaves it checked and
        // raises button to 2, and the second clears it and moves on to stage 10.
        if (w.currentStage() == 8) {
            // A click toggles the box, so it is made only when the present state differs from the
            // wanted one.
            if (find::anotherButtonBox(w)->isChecked() != (button < c.buttons))
                run.click(find::anotherButtonBox(w));
            if (button < c.buttons)
                ++button;
        }
        run.next();
        // A wrong stage ends the test here, because the titles and focus checked below belong to
        // the expected stage.
        ASSERT_EQ(w.currentStage(), expected);
        ASSERT_EQ(run.visibleStage(), expected);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Setup Wizard - Step %1 of 10").arg(expected));
        EXPECT_EQ(w.currentButton(), button);
        EXPECT_TRUE(find::backButton(w)->isEnabled());
        EXPECT_EQ(find::nextButton(w)->isEnabled(), expected != 10);

        // Taken after button was raised, so stage 4 following the first stage 8 must already show
        // "Button 2".
        const QString n = QString::number(button);
        QWidget* focus = QApplication::focusWidget();
        switch (expected) {
        case 1:
            EXPECT_EQ(focus, find::bitmapFolderList(w));
            break;
        case 2:
            EXPECT_EQ(focus, find::captionBox(w));
            break;
        case 3:
            EXPECT_EQ(focus, find::delayBox(w));
            break;
        case 4:
            EXPECT_EQ(find::stageFrame(w, 4)->title(), "Button " + n + " - Command");
            break;
        case 5:
            EXPECT_EQ(find::stageFrame(w, 5)->title(), "Button " + n + " - Caption");
            EXPECT_EQ(focus, find::buttonCaptionBox(w));
            break;
        case 6:
            EXPECT_EQ(find::stageFrame(w, 6)->title(), "Button " + n + " - Height");
            EXPECT_EQ(focus, find::heightBar(w));
            break;
        case 7:
            EXPECT_EQ(find::stageFrame(w, 7)->title(), "Button " + n + " - Termination");
            break;
        // The box is expected checked on each arrival, even for the last button of the path,
        // because these paths stay below the limit of twenty. The loop clears it on the next round
        // where needed.
        case 8:
            EXPECT_EQ(find::buttonCountText(w)->text(), "You now have a total of " + n + " buttons on this menu.");
            EXPECT_TRUE(find::anotherButtonBox(w)->isChecked());
            EXPECT_TRUE(find::anotherButtonBox(w)->isEnabled());
            EXPECT_EQ(focus, find::anotherButtonBox(w));
            break;
        case 9:
            EXPECT_EQ(focus, find::dateBox(w, 0));
            // Entering stage 9 records which button led there. Stage 8 uses this mark when the
            // author comes back.
            EXPECT_EQ(w.lastButtonMarker(), button);
            break;
        case 10:
            EXPECT_EQ(focus, find::finishButton(w));
            break;
        }
    }
    EXPECT_EQ(w.currentButton(), c.buttons);
    // The short path goes from stage 8 straight to stage 10, so the mark set on the way into stage
    // 9 keeps its starting value.
    if (c.shortPath) {
        EXPECT_EQ(w.lastButtonMarker(), -1);
    }
}

// The short path leaves out stages 3, 6, 7 and 9. On both paths stages 4 to 8 repeat for each
// button, less the ones left out, while stages 1 to 3 come once.
INSTANTIATE_TEST_SUITE_P(Wizard, Paths,
                         ::testing::Values(PathCase{"ShortTwoButtons", true, 2, {1, 2, 4, 5, 8, 4, 5, 8, 10}},
                                           PathCase{"FullThreeButtons", false, 3, {1, 2, 3, 4, 5, 6, 7, 8, 4, 5,
                                                                                   6, 7, 8, 4, 5, 6, 7, 8, 9, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fills button 1, starts on button 2, then goes back and forward across the border between them.
// The boxes are shared by all buttons, so their contents must be stored and reloaded at each
// crossing.
TEST(WizardBack, FromButtonTwoReturnsToButtonOneWithItsDataAndKeepsButtonTwo)
{
    WizardRun run;
    WizardWindow& w = run.start();
    // The box starts checked, so one click clears it.
    run.click(find::necessaryOnlyBox(w)); // the full path
    for (int i = 0; i < 4; ++i)
        run.next();
    ASSERT_EQ(w.currentStage(), 4);
    find::commandBox(w)->setText(QStringLiteral("C:\\one.exe"));
    run.next();
    WizardRun::type(find::buttonCaptionBox(w), QStringLiteral("&One"));
    run.next();
    platform::trySetValue(find::heightBar(w), 80);
    run.next();
    run.click(find::exitOption(w));
    run.next();
    run.next(); // stage 8 with the another-button box checked: button 2

    // A slot never filled shows as blank with the default height and the remain-up option.
    ASSERT_EQ(w.currentStage(), 4);
    ASSERT_EQ(w.currentButton(), 2);
    EXPECT_TRUE(find::commandBox(w)->text().isEmpty());
    EXPECT_TRUE(find::buttonCaptionBox(w)->text().isEmpty());
    EXPECT_EQ(find::heightBar(w)->value(), 25);
    EXPECT_TRUE(find::remainOption(w)->isChecked());
    // This text is left in the box without pressing Next, so the step back itself has to store it.
    find::commandBox(w)->setText(QStringLiteral("quiltwo.ini"));

    // From stage 4 of a later button, Back leads to stage 8 of the button before it, not to stage
    // 3.
    run.back();
    EXPECT_EQ(w.currentStage(), 8);
    EXPECT_EQ(run.visibleStage(), 8);
    EXPECT_EQ(w.currentButton(), 1);
    EXPECT_EQ(find::buttonCountText(w)->text(), QStringLiteral("You now have a total of 1 buttons on this menu."));
    EXPECT_EQ(find::buttonCaptionBox(w)->text(), QStringLiteral("&One"));
    EXPECT_EQ(find::commandBox(w)->text(), QStringLiteral("C:\\one.exe"));
    EXPECT_EQ(find::heightBar(w)->value(), 80);
    // The sample follows the reloaded height, not just the bar. At 15 twips per pixel both ways,
    // 80 * 15 = 1200 twips come out as 80 pixels.
    EXPECT_EQ(find::sampleButton(w)->height(), platform::twipsToPixelsY(80 * platform::twipsPerPixelX()));
    EXPECT_TRUE(find::exitOption(w)->isChecked());
    // The window shows button 1 by now, so the text typed for button 2 is looked up in its slot.
    // Slots are numbered like the buttons, from 1.
    EXPECT_EQ(w.buttonSlot(2).command, "quiltwo.ini");
    EXPECT_EQ(w.buttonSlot(1).argument, "");

    run.next(); // forward again: button 2 comes back as left
    EXPECT_EQ(w.currentStage(), 4);
    EXPECT_EQ(w.currentButton(), 2);
    EXPECT_EQ(find::commandBox(w)->text(), QStringLiteral("quiltwo.ini"));
    EXPECT_TRUE(find::remainOption(w)->isChecked());
}

struct BackCase {
    const char* name;
    bool shortPath;
    // The number of Next presses needed to reach from, which the test checks before it goes back.
    // FinishShort takes six: stages 1, 2, 4, 5, 8 and 10.
    int nexts;
    int from;
    int to;
};

class BackSteps : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackSteps, SkipTheOptionalStagesOnTheShortPath)
{
    const BackCase& c = GetParam();
    WizardRun run;
    WizardWindow& w = run.start();
    find::necessaryOnlyBox(w)->setChecked(c.shortPath);
    for (int i = 0; i < c.nexts; ++i) {
        // Clearing the box at stage 8 keeps the walk on button 1, so the presses lead on to the
        // end instead of round to stage 4.
        if (w.currentStage() == 8 && find::anotherButtonBox(w)->isChecked())
            run.click(find::anotherButtonBox(w));
        run.next();
    }
    ASSERT_EQ(w.currentStage(), c.from);
    run.back();
    EXPECT_EQ(w.currentStage(), c.to);
    EXPECT_EQ(run.visibleStage(), c.to);
    EXPECT_EQ(w.currentButton(), 1);
}

INSTANTIATE_TEST_SUITE_P(Wizard, BackSteps,
                         ::testing::Values(BackCase{"FirstButtonFull", false, 4, 4, 3},
                                           BackCase{"FirstButtonShort", true, 3, 4, 2},
                                           BackCase{"FinishFull", false, 10, 10, 9},
                                           BackCase{"FinishShort", true, 6, 10, 8},
                                           BackCase{"ToWelcome", false, 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The box was cleared on the way out, yet it is checked again on return. The short path never
// enters stage 9, so no button is marked as the last one.
TEST(WizardBack, OnTheShortPathStageEightOffersAnotherButtonAgain)
{
    WizardRun run;
    WizardWindow& w = run.start();
    for (int i = 0; i < 5; ++i)
        run.next();
    ASSERT_EQ(w.currentStage(), 8);
    run.click(find::anotherButtonBox(w));
    run.next();
    ASSERT_EQ(w.currentStage(), 10);
    run.back();
    EXPECT_EQ(w.currentStage(), 8);
    EXPECT_TRUE(find::anotherButtonBox(w)->isChecked());
    run.next();
    EXPECT_EQ(w.currentStage(), 4);
    EXPECT_EQ(w.currentButton(), 2);
}

TEST(WizardButtons, TwentyIsTheLimitAndTheWayBackStaysOpen)
{
    WizardRun run;
    WizardWindow& w = run.start();
    run.next();
    run.next(); // stage 2
    // Both conditions must hold to stop: button 20 and its stage 8. No box needs a click on the
    // way, as stage 8 offers another button by itself below the limit. The check inside ends the
    // loop if the count ever passes 20.
    while (w.currentButton() < 20 || w.currentStage() != 8) {
        run.next();
        ASSERT_LE(w.currentButton(), 20);
    }
    EXPECT_FALSE(find::anotherButtonBox(w)->isChecked());
    EXPECT_FALSE(find::anotherButtonBox(w)->isEnabled());
    run.next();
    EXPECT_EQ(w.currentStage(), 10);
    EXPECT_EQ(w.currentButton(), 20);

    run.back();
    EXPECT_EQ(w.currentStage(), 8);
    EXPECT_FALSE(find::anotherButtonBox(w)->isEnabled());
    run.back();
    run.back();
    run.back(); // stage 4 of button 20 -> stage 8 of button 19
    ASSERT_EQ(w.currentStage(), 8);
    ASSERT_EQ(w.currentButton(), 19);
    // Button 19 is below the limit, so the box that was disabled for button 20 must be usable
    // again.
    EXPECT_TRUE(find::anotherButtonBox(w)->isEnabled());
    EXPECT_TRUE(find::anotherButtonBox(w)->isChecked());

    // Button 19 may end the menu...
    run.click(find::anotherButtonBox(w));
    run.next();
    EXPECT_EQ(w.currentStage(), 10);
    EXPECT_EQ(w.currentButton(), 19);
    // ...or lead to button 20 again.
    run.back();
    ASSERT_EQ(w.currentStage(), 8);
    EXPECT_TRUE(find::anotherButtonBox(w)->isChecked());
    run.next();
    EXPECT_EQ(w.currentStage(), 4);
    EXPECT_EQ(w.currentButton(), 20);
}

// The counterpart of the short path case: here stage 9 was entered and button 1 was marked, so on
// return the box keeps the answer that no button follows. It stays enabled, so the author can
// still change it.
TEST(WizardButtons, StageEightClearsTheAnotherButtonBoxForTheButtonThatLastLedToTheExpiryDate)
{
    WizardRun run;
    WizardWindow& w = run.start();
    run.click(find::necessaryOnlyBox(w));
    for (int i = 0; i < 8; ++i)
        run.next();
    run.click(find::anotherButtonBox(w)); // stage 8 of button 1: no further button
    run.next();
    ASSERT_EQ(w.currentStage(), 9);
    ASSERT_EQ(w.lastButtonMarker(), 1);
    run.back();
    EXPECT_EQ(w.currentStage(), 8);
    EXPECT_FALSE(find::anotherButtonBox(w)->isChecked());
    EXPECT_TRUE(find::anotherButtonBox(w)->isEnabled());
}

struct NumericCase {
    // Index of the date box to type into, 0 to 2.
    int box;
    const char* text;
    bool passes;
};

class ExpiryParts : public ::testing::TestWithParam<NumericCase> {};

TEST_P(ExpiryParts, MustBeBlankOrNumericToLeaveStageNine)
{
    const NumericCase& c = GetParam();
    WizardRun run;
    WizardWindow& w = run.start();
    run.click(find::necessaryOnlyBox(w));
    while (w.currentStage() != 9) {
        if (w.currentStage() == 8 && find::anotherButtonBox(w)->isChecked())
            run.click(find::anotherButtonBox(w));
        run.next();
    }
    WizardRun::type(find::dateBox(w, c.box), QString::fromLatin1(c.text));
    // The answer is queued before Next is pressed, since the message box opens and is answered
    // during that click.
    if (!c.passes)
        run.boxes.expect(Answer::Ok);
    run.next();
    if (c.passes) {
        EXPECT_EQ(w.currentStage(), 10);
        EXPECT_TRUE(run.boxes.shown().empty());
        // The text must stay as typed: " 12 " passes with its spaces and keeps them.
        EXPECT_EQ(find::dateBox(w, c.box)->text(), QString::fromLatin1(c.text));
        return;
    }
    EXPECT_EQ(w.currentStage(), 9);
    EXPECT_EQ(run.visibleStage(), 9);
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    const auto& box = run.boxes.shown()[0];
    EXPECT_EQ(box.text, QStringLiteral("Field not recognised as numeric."));
    EXPECT_EQ(box.caption, QStringLiteral("Quillora Setup Wizard"));
    EXPECT_EQ(box.icon, Icon::None);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    // The focus goes to the box that failed, which is why the failing cases cover all three
    // indexes.
    EXPECT_EQ(QApplication::focusWidget(), find::dateBox(w, c.box));
}

// Only the form of the number counts here, not its range: "-3" and "13" both pass, while "1.5.2"
// fails on its second point.
INSTANTIATE_TEST_SUITE_P(Wizard, ExpiryParts,
                         ::testing::Values(NumericCase{0, " 12 ", true}, NumericCase{1, "-3", true},
                                           NumericCase{2, "13", true}, NumericCase{0, "x", false},
                                           NumericCase{1, "1.5.2", false}, NumericCase{2, "x", false}));

TEST(WizardCancel, RightAfterStartClosesWithoutAsking)
{
    WizardRun run;
    WizardWindow& w = run.start();
    run.click(find::cancelButton(w));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(run.boxes.shown().empty());
}

// Next and Back end on stage 0 again, but the question still comes. What counts is that the author
// has moved, not the stage now shown. After No the window must remain usable, so the second try
// answers Yes.
TEST(WizardCancel, AfterMovingAsksAndStaysOnNo)
{
    WizardRun run;
    WizardWindow& w = run.start();
    run.next();
    run.back();
    run.boxes.expect(Answer::No);
    run.click(find::cancelButton(w));
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    const auto& box = run.boxes.shown()[0];
    EXPECT_EQ(box.text, ExitQuestion);
    EXPECT_EQ(box.caption, QStringLiteral("Quillora Setup Wizard"));
    EXPECT_EQ(box.icon, Icon::Question);
    EXPECT_EQ(box.buttons, Buttons::YesNo);

    run.boxes.expect(Answer::Yes);
    run.click(find::cancelButton(w));
    EXPECT_FALSE(w.isVisible());
}

TEST(WizardCancel, TheCloseBoxAsksTheSameQuestionOnceTheAuthorMoved)
{
    WizardRun run;
    WizardWindow& w = run.start();
    run.next();
    run.boxes.expect(Answer::No);
    // QWidget::close() returns false when the window refuses the close event, which is how the
    // answer No shows up here.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    run.boxes.expect(Answer::Yes);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    // Two entries for two attempts: each close asks once, and the Yes does not bring up a second
    // question.
    const auto shown = run.boxes.take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, ExitQuestion);
    EXPECT_EQ(shown[0].icon, Icon::Question);
}

TEST(WizardCancel, TheCloseBoxBeforeMovingClosesWithoutAsking)
{
    WizardRun run;
    WizardWindow& w = run.start();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(run.boxes.shown().empty());
}

} // namespace
} // namespace quillora::wizard
