// The stage widgets: the title-graphic browser, the height preview and the sample button's replies.
#include "WizardHarness.h"

#include "platform/Paths.h"
#include "platform/Twips.h"
#include "wizard/WrappingOption.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <deque>
#include <map>
#include <optional>

namespace quillora::wizard {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using quillora::testing::kWindowsDesktop;
using testing::WizardRun;

class HeightPreview : public ::testing::TestWithParam<int> {};

TEST_P(HeightPreview, FollowsTheScrollBarAndResetsToTwentyFive)
{
    WizardRun run;
    WizardWindow& w = run.start();
    // Read before the bar moves, so the later comparison shows that only the height follows the
    // bar.
    const int width = find::sampleButton(w)->width();
    // The value goes to twips by the horizontal scale and back to pixels by the vertical one, so
    // the expected height need not equal the value where the two scales differ. The caption, by
    // contrast, always quotes the bar's own value.
    const auto pixels = [](int value) { return platform::twipsToPixelsY(value * platform::twipsPerPixelX()); };

    ASSERT_TRUE(platform::trySetValue(find::heightBar(w), GetParam()));
    EXPECT_EQ(find::sampleButton(w)->height(), pixels(GetParam()));
    EXPECT_EQ(find::sampleButton(w)->width(), width);
    EXPECT_EQ(find::sampleButton(w)->text(), QStringLiteral("Sample Button - %1 Pixels Tall").arg(GetParam()));

    run.click(find::defaultSizeButton(w));
    EXPECT_EQ(find::heightBar(w)->value(), 25);
    EXPECT_EQ(find::sampleButton(w)->height(), pixels(25));
    EXPECT_EQ(find::sampleButton(w)->text(), QStringLiteral("Sample Button - 25 Pixels Tall"));
}

// None of these is 25, so the default-size click has a real change to make in every run.
INSTANTIATE_TEST_SUITE_P(Wizard, HeightPreview, ::testing::Values(10, 150, 80));

TEST(WizardSampleButton, RepliesTwelveTimesThenElevenOrTwelveByChance)
{
    // The order is the order of the clicks: replies[0] answers the first click and replies[11] the
    // twelfth. The last two are also the pair drawn from afterwards.
    const std::vector<QString> replies = {
        "Quit it.",
        "Don't do that. That button doesn't do anything.",
        "Now look, I warned you about this...",
        "You just can't stop can you?!?!?",
        "I think you're going to have to admit you have a problem...",
        "Ok, now, look, just what do you hope to achieve? Hmm?",
        "I TOLD you, this is just for a visual demonstration...",
        "Do you want to know a secret? Is that it? Well...",
        "... I don't have any... so there.",
        "Give it up, you're making the button sore.",
        "No, I'm not playing anymore, you are an odd child.",
        "Go on then, get on with it...",
    };
    WizardRun run;
    WizardWindow& w = run.start();
    // One draw for each of the five clicks after the twelfth. 0.6599 and 0.66 sit on either side
    // of the changeover: 0.0, 0.6599 and 0.3 must give the eleventh reply, 0.66 and 0.99 the
    // twelfth. A click added to the second loop needs a draw added here.
    std::deque<double> draws = {0.0, 0.6599, 0.66, 0.99, 0.3};
    int drawn = 0;
    w.setRandomSource([&] {
        ++drawn;
        const double d = draws.front();
        draws.pop_front();
        return d;
    });

    // The fixed sequence. Taking the box at the end of each round is what lets the size check
    // expect exactly one every time.
    for (const QString& reply : replies) {
        run.boxes.expect(Answer::Ok);
        run.click(find::sampleButton(w));
        ASSERT_EQ(run.boxes.shown().size(), 1u);
        EXPECT_EQ(run.boxes.shown()[0].text, reply);
        EXPECT_EQ(run.boxes.shown()[0].caption, QStringLiteral("Quillora Setup Wizard"));
        EXPECT_EQ(run.boxes.shown()[0].icon, Icon::None);
        run.boxes.take();
    }
    // The first twelve replies must come without consulting the random source; a draw spent here
    // would also shift the five results below.
    EXPECT_EQ(drawn, 0);

    for (const int expected : {11, 11, 12, 12, 11}) {
        run.boxes.expect(Answer::Ok);
        run.click(find::sampleButton(w));
        ASSERT_EQ(run.boxes.shown().size(), 1u);
        EXPECT_EQ(run.boxes.shown()[0].text, replies[expected - 1]);
        run.boxes.take();
    }
    EXPECT_EQ(drawn, 5);
}

TEST(WizardTitleGraphic, AClickFillsTheNameAndAnotherFolderKeepsIt)
{
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("a.bmp"), 4, 4);
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    run.folder.writeBitmap(QStringLiteral("sub/other.BMP"), 4, 4);
    run.folder.write(QStringLiteral("notes.txt"), "x");
    WizardWindow& w = run.start();
    EXPECT_EQ(find::bitmapBox(w)->text(), QStringLiteral("Logo.bmp"));
    // Only the two bitmaps directly in the folder count: the text file is filtered out and the one
    // under sub is not descended into. Logo.bmp is preselected even though a.bmp comes first by
    // name.
    EXPECT_EQ(find::bitmapList(w)->count(), 2);

    const auto items = find::bitmapList(w)->findItems(QStringLiteral("a.bmp"), Qt::MatchFixedString);
    ASSERT_EQ(items.size(), 1);
    // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
    // coordinates, so the click has to be sent there and not to the list itself.
    QTest::mouseClick(find::bitmapList(w)->viewport(), Qt::LeftButton, {},
                      find::bitmapList(w)->visualItemRect(items[0]).center());
    EXPECT_EQ(find::bitmapBox(w)->text(), QStringLiteral("a.bmp"));

    ASSERT_TRUE(
        find::bitmapFolderList(w)->setPath(platform::joinPath(run.folder.windowsPath(), QStringLiteral("sub"))));
    EXPECT_EQ(find::bitmapList(w)->path(), find::bitmapFolderList(w)->path());
    // The one entry is other.BMP, which shows that the filter ignores the case of the extension.
    // The name box still says a.bmp, although this folder has no such file: changing folder is not
    // a pick.
    ASSERT_EQ(find::bitmapList(w)->count(), 1);
    EXPECT_EQ(find::bitmapBox(w)->text(), QStringLiteral("a.bmp"));
}

// The lists are read when the stage is first shown or just after the window's first frame: reached before any
// frame, the stage lists the folder as it is then, and the later frame leaves the author's choice alone.
TEST(WizardTitleGraphic, TheListsAreReadWhenTheStageIsReachedBeforeTheFirstFrame)
{
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("a.bmp"), 4, 4);
    run.folder.writeBitmap(QStringLiteral("sub/other.bmp"), 4, 4);
    // Built directly and not shown, so that a file can be added between construction and the first
    // view of the stage.
    run.window = std::make_unique<WizardWindow>();
    WizardWindow& w = *run.window;
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4); // after start-up, before the stage shows
    find::nextButton(w)->click();
    ASSERT_EQ(w.currentStage(), 1);
    EXPECT_EQ(find::bitmapFolderList(w)->path().toLower(), run.folder.windowsPath().toLower());
    EXPECT_EQ(find::bitmapList(w)->path(), find::bitmapFolderList(w)->path());
    // A count of 2 includes Logo.bmp, written after construction; a list read in the constructor
    // would hold only a.bmp.
    EXPECT_EQ(find::bitmapList(w)->count(), 2);
    EXPECT_EQ(find::bitmapBox(w)->text(), QStringLiteral("Logo.bmp"));

    const QString sub = platform::joinPath(run.folder.windowsPath(), QStringLiteral("sub"));
    ASSERT_TRUE(find::bitmapFolderList(w)->setPath(sub));
    bool painted = false;
    struct PaintSeen : QObject {
        bool& seen;
        explicit PaintSeen(bool& s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Latches on the first paint and returns false below, so the window still handles
            // every event as usual.
            seen = seen || event->type() == QEvent::Paint;
            return false;
        }
    } paintSeen(painted);
    w.installEventFilter(&paintSeen);
    w.show();
    // The filter runs before the window handles its paint, so the flag alone does not mean that
    // work queued by that frame is done. The next line delivers it, and without that step the
    // checks below could pass before a late reread had its chance to reset the folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted; }));
    QCoreApplication::sendPostedEvents(); // what the first frame put off
    w.removeEventFilter(&paintSeen);
    EXPECT_EQ(find::bitmapFolderList(w)->path(), sub);
    EXPECT_EQ(find::bitmapList(w)->path(), sub);
    EXPECT_EQ(find::bitmapList(w)->count(), 1);
    EXPECT_EQ(find::bitmapBox(w)->text(), QStringLiteral("Logo.bmp"));
}

TEST(WizardTitleGraphic, ADriveThatIsNotReadyIsReportedAndTheListsReturnToC)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    // E: is mapped to a folder this test never creates, which is what makes the drive fail when it
    // is chosen.
    WizardRun run(QStringLiteral("E=%1/missing"));
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    WizardWindow& w = run.start();
    run.next();

    run.boxes.expect(Answer::Ok);
    find::bitmapDriveList(w)->setDrive(QStringLiteral("E:"));
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    const auto& box = run.boxes.shown()[0];
    EXPECT_EQ(box.text, QStringLiteral("Device unavailable."));
    EXPECT_EQ(box.caption, QStringLiteral("Device didn't respond!"));
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(find::bitmapDriveList(w)->drive(), QStringLiteral("C:"));
    EXPECT_TRUE(find::bitmapFolderList(w)->path().startsWith(QStringLiteral("C:\\")));
    // All three lists have to move together: a file list left on the failed drive would disagree
    // with the folder list. The bitmap name chosen earlier survives the failure.
    EXPECT_EQ(find::bitmapList(w)->path(), find::bitmapFolderList(w)->path());
    EXPECT_EQ(find::bitmapBox(w)->text(), QStringLiteral("Logo.bmp"));
}

// A menu file holds each value on one line: a bitmap name holding a line break is refused where it is picked,
// and the start-up's own pick passes it over.
TEST(WizardTitleGraphic, ABitmapNameHoldingALineBreakIsRefusedWhereItIsPicked)
{
    if (kWindowsDesktop)
        GTEST_SKIP() << "Windows names hold no line break";
    WizardRun run;
    run.folder.writeBitmap(QStringLiteral("a\rb.bmp"), 4, 4);
    run.folder.writeBitmap(QStringLiteral("Logo.bmp"), 4, 4);
    WizardWindow& w = run.start();
    // Start-up skips the unusable name silently; the message belongs to a deliberate pick only.
    EXPECT_TRUE(run.boxes.shown().empty());
    EXPECT_EQ(find::bitmapBox(w)->text(), QStringLiteral("Logo.bmp"));

    // The file is still listed, so the refusal happens at the click and not by hiding the entry.
    const auto items = find::bitmapList(w)->findItems(QStringLiteral("a\rb.bmp"), Qt::MatchFixedString);
    ASSERT_EQ(items.size(), 1);
    run.boxes.expect(Answer::Ok);
    QTest::mouseClick(find::bitmapList(w)->viewport(), Qt::LeftButton, {},
                      find::bitmapList(w)->visualItemRect(items[0]).center());
    ASSERT_EQ(run.boxes.shown().size(), 1u);
    EXPECT_EQ(run.boxes.shown()[0].text, QStringLiteral("The title graphic's file name holds a line break, which a "
                                                        "menu file cannot store.\rPlease rename the file and choose "
                                                        "it again."));
    EXPECT_EQ(find::bitmapBox(w)->text(), QStringLiteral("Logo.bmp"));
}

// Shown for real, the box is at least as wide as its caption, so its title bar shows the caption whole.
TEST(WizardTitleGraphic, TheDeviceBoxIsAtLeastAsWideAsItsCaption)
{
    QUILLORA_NEEDS_DRIVE_TABLE();
    WizardRun run(QStringLiteral("E=%1/missing"));
    WizardWindow& w = run.start();
    run.next();

    platform::setBoxes(nullptr); // Qt's own boxes, not the scripted ones
    QString caption;
    int width = 0;
    QTimer answer;
    // setDrive does not return until the real box closes, so the answer must come from a timer
    // that fires inside the box's own event loop. It polls every 10 ms until the box is visible,
    // and takes the caption and framed width before the click dismisses it.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        answer.stop();
        caption = box->windowTitle();
        width = box->frameGeometry().width();
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(10);
    find::bitmapDriveList(w)->setDrive(QStringLiteral("E:"));
    // Put back before the assertions, since a failing ASSERT leaves the test at once.
    platform::setBoxes(&run.boxes);

    ASSERT_EQ(caption, QStringLiteral("Device didn't respond!"));
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // The frame must hold the caption plus six title-font heights: with a caption 150 pixels long
    // and a height of 16, at least 150 + 96 = 246.
    EXPECT_GE(width, title.horizontalAdvance(caption) + 6 * title.height())
        << "caption " << title.horizontalAdvance(caption);
}

// Everything typed into a box whose text goes into the menu file must survive the code page unchanged.
TEST(WizardTextBoxes, RefuseCharactersTheMenuFileCannotHold)
{
    WizardRun run;
    WizardWindow& w = run.start();
    const std::vector<QWidget*> boxes = {find::bitmapBox(w),  find::captionBox(w), find::buttonCaptionBox(w),
                                         find::commandBox(w), find::dateBox(w, 0), find::dateBox(w, 1),
                                         find::dateBox(w, 2), find::delayBox(w),   find::expiryMessageBox(w),
                                         find::fileNameBox(w)};
    for (QWidget* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The list mixes single-line and multi-line editors, which expose their content under
        // different property names; the one that has plainText is read through it.
        const QString before = box->property("plainText").isValid() ? box->property("plainText").toString()
                                                                    : box->property("text").toString();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        // The author is offered UTF-8 for the arrow, and declines.
        run.boxes.expect(Answer::No);
        // The refused arrow stands between two accepted characters, so the last one shows that
        // typing carries on after the refusal. The key event has no key code, only text, which is
        // what the editors insert.
        for (const QString& typed : {QStringLiteral("\u20AC"), QStringLiteral("\u2192"), QStringLiteral("\u00E9")}) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
            QApplication::sendEvent(box, &key);
        }
        const QString after = box->property("plainText").isValid() ? box->property("plainText").toString()
                                                                   : box->property("text").toString();
        EXPECT_EQ(after, before + QStringLiteral("\u20AC\u00E9"));
        const auto shown = run.boxes.take();
        // One box for three characters: only the arrow may raise the question.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.contains(QLatin1String("UTF-8"))) << shown[0].text.toStdString();
    }
}

// What an option shows the first time it paints, caught before the paint itself.
class FirstPaintText : public QObject {
public:
    explicit FirstPaintText(QAbstractButton* option) : option_(option) { option->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A filter sees the event before the widget does, so this is the text about to be drawn.
        // Later paints are ignored; otherwise a caption wrapped only after a first unbroken frame
        // would go unnoticed.
        if (event->type() == QEvent::Paint && !text) {
            text = option_->text();
            // The room left for the caption beside the indicator, taken at the same moment as the
            // text: an option 200 pixels wide with a 13 pixel indicator leaves 200 - 13 - 8 = 179.
            textWidth = option_->width() - option_->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) - 8;
        }
        return false;
    }
    QAbstractButton* option_;
    // Empty until the first paint, which keeps "not painted yet" apart from a blank caption.
    std::optional<QString> text;
    int textWidth = 0;
};

// The options of the animation and termination stages stand hidden at start-up; the first time each paints,
// its caption is already broken to its width, and its accessible name is the caption as written.
TEST(WizardOptionCaptions, AreBrokenToTheirWidthBeforeTheyFirstPaint)
{
    WizardRun run;
    WizardWindow& w = run.start();
    run.click(find::necessaryOnlyBox(w)); // every stage
    // Keyed by stage number, and the map iterates in ascending order. The loop below relies on
    // that, as it only ever moves forward.
    const std::map<int, std::vector<QAbstractButton*>> options = {
        {3, {find::styleOption(w, 0), find::styleOption(w, 1), find::styleOption(w, 2), find::styleOption(w, 3)}},
        {7, {find::remainOption(w), find::exitOption(w)}},
    };
    // The watchers go on before either stage is reached, since one installed later could miss the
    // first paint. The map owns them for the rest of the test.
    std::map<QAbstractButton*, std::unique_ptr<FirstPaintText>> painted;
    for (const auto& [stage, stageOptions] : options) {
        for (QAbstractButton* option : stageOptions)
            painted[option] = std::make_unique<FirstPaintText>(option);
    }
    bool someBroken = false;
    for (const auto& [stage, stageOptions] : options) {
        while (run.visibleStage() < stage)
            run.next();
        ASSERT_EQ(run.visibleStage(), stage);
        for (QAbstractButton* option : stageOptions) {
            SCOPED_TRACE(option->objectName().toStdString());
            FirstPaintText& seen = *painted.at(option);
            ASSERT_TRUE(QTest::qWaitFor([&] { return seen.text.has_value(); }, 5000));
            const QString caption = option->accessibleName();
            // The expected text is worked out again from the unbroken caption and the width
            // recorded at that paint, so a caption wrapped to an outdated width fails.
            EXPECT_EQ(*seen.text, wrapCaption(caption, option->fontMetrics(), seen.textWidth));
            EXPECT_EQ(option->text(), *seen.text);
            // Turning each line break back into a space must restore the caption, so wrapping may
            // replace spaces but not drop, add or split anything.
            EXPECT_EQ(QString(*seen.text).replace(QLatin1Char('\n'), QLatin1Char(' ')), caption);
            someBroken = someBroken || seen.text->contains(QLatin1Char('\n'));
        }
    }
    EXPECT_TRUE(someBroken) << "no caption was long enough to break: the check proves nothing";
}

TEST(WizardAccessibility, EveryControlOnEveryStageHasAName)
{
    WizardRun run;
    WizardWindow& w = run.start();
    run.click(find::necessaryOnlyBox(w));
    for (int stage = 0; stage <= 10; ++stage) {
        for (QWidget* control : w.findChildren<QWidget*>()) {
            // isVisible is false for controls on stages not being shown, so each round covers the
            // current stage and whatever surrounds it. Controls that cannot take focus are left
            // out.
            if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus)
                continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << "stage " << stage << ": " << control->objectName().toStdString();
        }
        // The loop counts calls to next() and does not ask the window for its stage. The box is
        // cleared before leaving stage 8 so that the count and the stage on show keep in step.
        if (stage == 8 && find::anotherButtonBox(w)->isChecked())
            run.click(find::anotherButtonBox(w));
        run.next();
    }
}

} // namespace
} // namespace quillora::wizard
