// The preview window: its layout, the underline of exit buttons, the missing bitmap, the right-button drag.
#include "EditorTestSupport.h"

#include "editor/ButtonPropertiesDialog.h"
#include "menudef/Layout.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

namespace quillora::editor::test {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Makes one button per height, each with a command of its own so that none counts as an exit
// button. The heights are passed on as text. The table has 20 commands, so at most 20 heights may
// be given.
QByteArray menuWithHeights(const std::vector<const char*>& heights, const char* gap)
{
    static const char* commands[] = {"\\c0",  "\\c1",  "\\c2",  "\\c3",  "\\c4",  "\\c5",  "\\c6",
                                     "\\c7",  "\\c8",  "\\c9",  "\\c10", "\\c11", "\\c12", "\\c13",
                                     "\\c14", "\\c15", "\\c16", "\\c17", "\\c18", "\\c19"};
    std::vector<TestButton> buttons;
    for (std::size_t i = 0; i < heights.size(); ++i)
        buttons.push_back({"B", heights[i], commands[i], "", "0"});
    return menuBytes(buttons, gap);
}

// Adds the right-button gesture to the editor fixture. The helpers take vertical places in preview
// coordinates and turn them into coordinates of the button being dragged, because that button
// receives the events of the whole gesture.
class PreviewTest : public EditorTest {
protected:
    // Starts on a menu whose title bitmap is width x height pixels.
    void startOn(const QByteArray& menu, int width = 100, int height = 40)
    {
        // The menu and its bitmap must be on disk before start(), which loads them.
        folder.write(QStringLiteral("Quillora.ini"), menu);
        folder.writeBitmap(QStringLiteral("logo.bmp"), width, height);
        start();
        editor->show();
    }

    // Sends the event straight to the button, even for a point outside it, as happens in a real
    // drag while the button holds the mouse. By Qt's rules which is the button that changed and
    // held are those still down: a move has no changed button, and a release no longer counts the
    // released one as held.
    void mouse(QEvent::Type type, int index, QPoint at, Qt::MouseButton which, Qt::MouseButtons held)
    {
        QWidget* target = button(index);
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), which, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // The place in the preview, in pixels, that puts the marker at drop position d.
    int markerPlace(int d)
    {
        // The place lies 2 pixels inside a button, not in the gap. With the first button at 44 and
        // 25 high, position 0 gives 46 and position 1 gives 44 + 25 - 2 = 67.
        if (d == 0)
            return button(0)->y() + 2;
        return button(d - 1)->y() + button(d - 1)->height() - 2;
    }

    void pressRight(int from) { mouse(QEvent::MouseButtonPress, from, {10, 5}, Qt::RightButton, Qt::RightButton); }
    void moveTo(int from, int previewY)
    {
        // For button 2 at 114, preview place 67 becomes -47, a point above the button's own top
        // edge.
        mouse(QEvent::MouseMove, from, {10, previewY - button(from)->y()}, Qt::NoButton, Qt::RightButton);
    }
    void releaseAt(int from, int x, int previewY)
    {
        // Here x stays in the button's own coordinates, so a negative value or one beyond its
        // width is beside the column.
        mouse(QEvent::MouseButtonRelease, from, {x, previewY - button(from)->y()}, Qt::RightButton, Qt::NoButton);
    }

    // A right-button drag of button from to drop position d, released inside the column.
    void drag(int from, int d)
    {
        // The move is what sets the drop position. A press and release inside the column without
        // it reorder nothing, as PlainRightClickMovesNothingAfterAnEarlierDrag checks.
        pressRight(from);
        moveTo(from, markerPlace(d));
        releaseAt(from, 10, markerPlace(d));
    }

    // Every field of the first n buttons, in order, as one text per button.
    QStringList store(int n)
    {
        // The caption comes from the button on screen and the other fields from the editor's
        // state, so a move that changed only one of the two would show. Buttons that are hidden at
        // the moment can be included by a larger n.
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(button(i)->text(), heightText(state, i), command(state, i), argument(state, i))
                       .arg(exitFlag(state, i));
        return out;
    }

    // Works with the outer size, frame included, since that is what gets centred. The halves are
    // whole pixels: a frame 105 wide on a 1024-pixel screen starts at 919 / 2 = 459.
    static QRect centredOnScreen(const QWidget& window)
    {
        const QSize screen = platform::screenSizePixels();
        const QSize outer = window.frameGeometry().size();
        // One larger than the screen keeps its top-left corner on it.
        return QRect(QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                            std::max(0, (screen.height() - outer.height()) / 2)),
                     outer);
    }
};

// The bitmap's width is also the width of the buttons. Heights and gap are text, as they are
// written to the menu file, and the test converts them for its own sums.
struct GeometryCase {
    const char* name;
    int bitmapWidth;
    int bitmapHeight;
    std::vector<const char*> heights;
    const char* gap;
};

class PreviewGeometryTest : public PreviewTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(PreviewGeometryTest, BitmapOverTheColumnWithMarginsAndCentred)
{
    const GeometryCase& c = GetParam();
    startOn(menuWithHeights(c.heights, c.gap), c.bitmapWidth, c.bitmapHeight);
    const int gap = QByteArray(c.gap).toInt();

    EXPECT_EQ(picture(preview())->geometry(), QRect(2, 0, c.bitmapWidth, c.bitmapHeight));
    // Follows the column down the window. For ThreeWithGap the bitmap is 50 high, so the buttons
    // start at 54, 84 and 119, and top ends at 164.
    int top = c.bitmapHeight + 4;
    for (std::size_t i = 0; i < c.heights.size(); ++i) {
        const int height = QByteArray(c.heights[i]).toInt();
        EXPECT_EQ(button(static_cast<int>(i))->geometry(), QRect(2, top, c.bitmapWidth, height)) << "button " << i;
        EXPECT_TRUE(button(static_cast<int>(i))->isVisible()) << "button " << i;
        top += height + gap;
    }
    // isVisibleTo() asks whether the button itself is hidden, regardless of whether the preview is
    // on the screen.
    for (std::size_t i = c.heights.size(); i < kPreviewButtons; ++i)
        EXPECT_FALSE(button(static_cast<int>(i))->isVisibleTo(&preview())) << "button " << i;
    // The loop adds a gap after the last button too, so it is taken off before the bottom margin
    // of 4 is added: 164 - 5 + 4 = 163 for ThreeWithGap.
    EXPECT_EQ(preview().size(), QSize(c.bitmapWidth + 4, top - gap + 4));
    EXPECT_EQ(preview().frameGeometry(), centredOnScreen(preview()));
    EXPECT_TRUE(preview().isVisible());
    EXPECT_TRUE(preview().windowFlags().testFlag(Qt::Tool));

    // The layout function other programs use places everything where the preview shows it.
    menudef::LayoutInput input;
    input.pictureWidth = c.bitmapWidth;
    input.pictureHeight = c.bitmapHeight;
    for (const char* height : c.heights)
        input.heights.push_back(QByteArray(height).toInt());
    input.gap = gap;
    // The frame depends on the window system, so it is measured and handed to the layout function,
    // which can only then arrive at the same window place.
    const QSize frame = preview().frameGeometry().size() - preview().size();
    input.frameWidth = frame.width();
    input.frameHeight = frame.height();
    input.screenWidth = platform::screenSizePixels().width();
    input.screenHeight = platform::screenSizePixels().height();
    const menudef::MenuLayout layout = menudef::layoutMenu(input);
    const auto rect = [](const menudef::PixelRect& r) { return QRect(r.left, r.top, r.width, r.height); };
    EXPECT_EQ(rect(layout.picture), picture(preview())->geometry());
    for (std::size_t i = 0; i < c.heights.size(); ++i)
        EXPECT_EQ(rect(layout.buttons[i]), button(static_cast<int>(i))->geometry()) << "button " << i;
    EXPECT_EQ(QSize(layout.innerWidth, layout.innerHeight), preview().size());
    // Only a preview larger than the screen leaves the centred place, to keep its top-left corner on the screen.
    EXPECT_EQ(QPoint(std::max(0, layout.window.x), std::max(0, layout.window.y)), preview().frameGeometry().topLeft());
}

// TwentyButtons uses up the command table of menuWithHeights. The last two cases rely on a screen
// narrower than 5604 and lower than 32795 pixels (20 + 4 + 32767 + 4).
INSTANTIATE_TEST_SUITE_P(Menus, PreviewGeometryTest,
                         ::testing::Values(GeometryCase{"OneButton", 100, 40, {"25"}, "0"},
                                           GeometryCase{"ThreeWithGap", 120, 50, {"25", "30", "40"}, "5"},
                                           GeometryCase{"WidestGap", 200, 80, {"10", "150"}, "20"},
                                           GeometryCase{"TwentyButtons",
                                                        60,
                                                        20,
                                                        {"25", "25", "25", "25", "25", "25", "25", "25", "25", "25",
                                                         "25", "25", "25", "25", "25", "25", "25", "25", "25", "25"},
                                                        "0"},
                                           GeometryCase{"WiderThanTheScreen", 5600, 20, {"25"}, "0"},
                                           GeometryCase{"TallerThanTheScreen", 60, 20, {"32767"}, "0"}),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) {
                             // GoogleTest builds the test name from this text, so the names must
                             // be unique and consist of letters and digits.
                             return std::string(info.param.name);
                         });

// The preview's title is the caption, cut to what the window system takes.
TEST_F(PreviewTest, ALongCaptionGivesABoundedTitle)
{
    startOn(menuWithHeights({"25"}, "0"));
    captionBox(*editor)->setText(QStringLiteral("Short"));
    EXPECT_EQ(preview().windowTitle(), QStringLiteral("Short"));
    // The caption box is filled to the most it shows. left() returns the whole text if that is no
    // longer than the title limit, so the expectation holds for either relation of the two
    // constants.
    const QString longest(platform::AnsiLineEdit::kLongestShown, QLatin1Char('c'));
    captionBox(*editor)->setText(longest);
    EXPECT_EQ(preview().windowTitle(), longest.left(platform::kWindowTitleLimit));
}

TEST_F(PreviewTest, ExitButtonsAreUnderlinedUntilTheyGetACommand)
{
    // Only the empty command makes the first button an exit button here; both buttons carry the
    // same last field.
    startOn(menuBytes({{"&Quit", "25", "", "", "0"}, {"&Run", "25", "\\run.exe", "", "0"}}));
    EXPECT_TRUE(button(0)->font().underline());
    EXPECT_FALSE(button(1)->font().underline());

    // The script waits for the dialog that the click on button 0 opens. The cast to a reference
    // throws if another kind of dialog appears, so a wrong dialog cannot pass.
    modal.expect([](QDialog& shown) {
        auto& dialog = dynamic_cast<ButtonPropertiesDialog&>(shown);
        commandBox(dialog)->setText(QStringLiteral("\\now.exe"));
        okButton(dialog)->click();
    });
    button(0)->click();
    // The click also records which button is being edited, and the new command is stored for that
    // one.
    EXPECT_EQ(state.currentButton, 0);
    EXPECT_FALSE(button(0)->font().underline());
}

TEST_F(PreviewTest, HeightChangeMovesTheButtonsBelowAndRecentres)
{
    startOn(menuWithHeights({"25", "25", "25"}, "3"));
    const int lastTop = button(2)->y();
    const int height = preview().height();
    modal.expect([](QDialog& shown) {
        auto& dialog = dynamic_cast<ButtonPropertiesDialog&>(shown);
        // Raising the height from 25 to 35 must move the button below and the window's bottom edge
        // by the same 10 pixels, and leave the gap of 3 alone.
        platform::trySetValue(heightBar(dialog), 35);
        okButton(dialog)->click();
    });
    button(1)->click();
    EXPECT_EQ(button(1)->height(), 35);
    EXPECT_EQ(button(2)->y(), lastTop + 10);
    EXPECT_EQ(preview().height(), height + 10);
    // Growing downwards alone would leave the window off centre, so its place is compared as well
    // as its height.
    EXPECT_EQ(preview().frameGeometry(), centredOnScreen(preview()));
}

TEST_F(PreviewTest, MissingBitmapHidesTheButtonsOnceThenTheFileComesBack)
{
    startOn(menuWithHeights({"25", "25"}, "0"), 100, 40);
    const QSize size = preview().size();
    QFile::remove(folder.hostFile(QStringLiteral("logo.bmp")));

    // Each step sets a new gap value, because a scroll bar reports only changes and the report is
    // what starts a layout. This first layout finds the file gone: it hides the buttons, keeps the
    // window's size and sets the reload flag.
    platform::trySetValue(gapBar(*editor), 2);
    EXPECT_FALSE(button(0)->isVisible());
    EXPECT_FALSE(button(1)->isVisible());
    EXPECT_EQ(preview().size(), size);
    EXPECT_TRUE(editor->bitmapReload());

    // The file is still missing, yet this layout shows the buttons again under the old 100 by 40
    // picture.
    platform::trySetValue(gapBar(*editor), 3);
    EXPECT_TRUE(button(1)->isVisible()) << "laid out under the bitmap already shown";
    EXPECT_EQ(picture(preview())->size(), QSize(100, 40));

    // The new bitmap has another size, so a picture kept from before could not pass. The first
    // button then starts at 30 + 4 = 34.
    folder.writeBitmap(QStringLiteral("logo.bmp"), 150, 30);
    platform::trySetValue(gapBar(*editor), 4);
    EXPECT_EQ(picture(preview())->size(), QSize(150, 30));
    EXPECT_EQ(button(0)->y(), 34);
}

// A bitmap that will not load and a height that is no number are skipped; the rest is laid out.
TEST_F(PreviewTest, BrokenBitmapAndHeightAreSkipped)
{
    // startOn() is not used because it would write a valid bitmap over the broken one.
    folder.write(QStringLiteral("Quillora.ini"),
                 menuBytes({{"A", "25", "\\a", "", "0"}, {"B", "abc", "\\b", "", "0"}, {"C", "30", "\\c", "", "0"}}));
    folder.write(QStringLiteral("logo.bmp"), "BM this is not a bitmap");
    start();
    const QSize placeholder = picture(preview())->size();
    // Images in different formats can compare as unequal even when they look alike, hence the
    // conversion before the comparison with the shown picture.
    const QImage builtIn =
        QImage(QStringLiteral(":/editor/images/placeholder.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(builtIn.isNull());
    EXPECT_EQ(picture(preview())->image(), builtIn) << "the built-in picture stays";
    EXPECT_EQ(placeholder, builtIn.size());
    EXPECT_TRUE(preview().isVisible());
    EXPECT_EQ(button(0)->y(), placeholder.height() + 4);
    EXPECT_TRUE(button(2)->isVisible());
    // With no gap, C begins where B ends, whatever height B was left with. The text "abc" itself
    // stays in the state unchanged.
    EXPECT_EQ(button(2)->y(), button(1)->y() + button(1)->height());
    EXPECT_EQ(heightText(state, 1), QStringLiteral("abc"));

    // Leaving the dialog without OK is enough to start another layout, which must cope with the
    // unreadable height in the same way.
    modal.expect([](QDialog& shown) { shown.reject(); });
    button(2)->click(); // the relayout after the dialog meets the same height text
    EXPECT_EQ(button(2)->y(), button(1)->y() + button(1)->height());
    EXPECT_EQ(preview().height(), button(2)->y() + 30 + 4);
}

TEST_F(PreviewTest, CloseIsRefusedWithANotice)
{
    startOn(menuWithHeights({"25"}, "0"));
    boxes.expect(Answer::Ok);
    // close() returns false when the window refuses the close event. The answer has to be queued
    // first, since the notice appears inside this call.
    EXPECT_FALSE(preview().close());
    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], QStringLiteral("This menu will automatically close when exiting the Menu Editor."), kTitle,
              Icon::Information);
    EXPECT_TRUE(preview().isVisible());
}

// dropPosition counts the places between buttons as they stand before the move: 0 is above the
// first and 5 below the last of five. order gives, for each new place, the old index of the button
// found there.
struct DragCase {
    const char* name;
    int from;
    int dropPosition;
    std::vector<int> order;
    bool modified;
};

class DragTest : public PreviewTest, public ::testing::WithParamInterface<DragCase> {};

// Five buttons with fields that differ in every column; a drag moves all five fields of a button together.
TEST_P(DragTest, MovesTheButtonWithAllItsFields)
{
    const DragCase& c = GetParam();
    startOn(menuBytes({{"B0", "25", "\\c0", "a0", "0"},
                       {"B1", "26", "", "a1", "1"},
                       {"B2", "27", "\\c2", "a2", "0"},
                       {"B3", "28", "\\c3", "a3", "1"},
                       {"B4", "29", "\\c4", "a4", "0"}},
                      "4"));
    const QStringList before = store(5);
    // Cleared after the start so that only the drag can set it.
    editor->setModified(false);
    drag(c.from, c.dropPosition);

    QStringList expected;
    // The expected rows are the old rows put in the new order, so a field left behind by the move
    // changes the text of two rows.
    for (int i : c.order)
        expected << before[i];
    EXPECT_EQ(store(5), expected);
    EXPECT_EQ(editor->modified(), c.modified);
    // B1 is the only button without a command, so the underline has to follow it. When B3 lands at
    // place 1, the underline there must disappear.
    EXPECT_TRUE(button(1)->font().underline() == command(state, 1).isEmpty()) << "the relayout ran";
    for (QWidget* line : markerBars(preview()))
        EXPECT_FALSE(line->isVisible());
}

// The position is counted with the dragged button still in the column: moving 1 to position 4 puts
// it at index 3, because taking it out shifts 2 and 3 up. Positions 2 and 3 both leave button 2
// where it is, but only position 3 sets the modified flag.
INSTANTIATE_TEST_SUITE_P(Moves, DragTest,
                         ::testing::Values(DragCase{"ThreeBetweenZeroAndOne", 3, 1, {0, 3, 1, 2, 4}, true},
                                           DragCase{"OneBetweenThreeAndFour", 1, 4, {0, 2, 3, 1, 4}, true},
                                           DragCase{"ZeroBelowTheLast", 0, 5, {1, 2, 3, 4, 0}, true},
                                           DragCase{"FourAboveTheFirst", 4, 0, {4, 0, 1, 2, 3}, true},
                                           DragCase{"JustAboveChangesNothing", 2, 2, {0, 1, 2, 3, 4}, false},
                                           DragCase{"JustBelowKeepsTheOrderButCounts", 2, 3, {0, 1, 2, 3, 4}, true}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// The marker: in the middle of the gap between two buttons, on the edge at the ends, 4 pixels in the highlight colour.
TEST_F(PreviewTest, MarkerShowsWhereTheButtonWouldGo)
{
    startOn(menuWithHeights({"25", "25", "25"}, "10"));
    pressRight(2);
    for (QWidget* line : markerBars(preview()))
        EXPECT_FALSE(line->isVisible()) << "nothing shows before a band is found";

    moveTo(2, markerPlace(1));
    // The buttons stand at 44, 79 and 114, so the middle of the first gap is 44 + 25 + 5 = 74.
    const int middleOfGap = button(0)->y() + 25 + 5;
    const QRect bar = markerBar(preview(), 2)->geometry();
    EXPECT_EQ(bar.height(), 4);
    // QRect::center() rounds down for an even height. A bar 4 high around 74 covers rows 72 to 75
    // and reports 73, hence the + 1.
    EXPECT_EQ(bar.center().y() + 1, middleOfGap);
    EXPECT_EQ(bar.left(), 0);
    EXPECT_EQ(bar.width(), preview().frameGeometry().width());
    // The end pieces reach 8 pixels above and below the line. The left one starts at -2, so half
    // of its width lies outside the preview's inner area.
    EXPECT_EQ(markerBar(preview(), 0)->geometry(), QRect(-2, middleOfGap - 8, 4, 16));
    EXPECT_EQ(markerBar(preview(), 1)->geometry(),
              QRect(preview().frameGeometry().width() - 10, middleOfGap - 8, 4, 16));
    for (QWidget* line : markerBars(preview())) {
        EXPECT_TRUE(line->isVisible());
        // The selection colour of an active window (Windows' differs when the window is not active).
        EXPECT_EQ(line->palette().color(QPalette::Window),
                  preview().palette().color(QPalette::Active, QPalette::Highlight));
    }

    moveTo(2, markerPlace(0));
    EXPECT_EQ(markerBar(preview(), 2)->geometry().center().y() + 1, button(0)->y()) << "on the first button's top edge";
    // Below the last button there is no gap to halve, so the bar sits on the edge itself, at 114 +
    // 25 = 139.
    moveTo(2, markerPlace(3));
    EXPECT_EQ(markerBar(preview(), 2)->geometry().center().y() + 1, button(2)->y() + 25)
        << "on the last button's bottom";

    // Above the column no band holds the pointer: the marker stays where it was.
    moveTo(2, 1);
    EXPECT_EQ(markerBar(preview(), 2)->geometry().center().y() + 1, button(2)->y() + 25);
    // Ends the drag inside the column's width, so no removal question is asked and all three
    // buttons remain.
    releaseAt(2, 10, 1);
    EXPECT_EQ(shownCaptions().size(), 3);
}

TEST_F(PreviewTest, PlainRightClickMovesNothingAfterAnEarlierDrag)
{
    startOn(menuBytes({{"B0", "25", "\\0", "", "0"},
                       {"B1", "25", "\\1", "", "0"},
                       {"B2", "25", "\\2", "", "0"},
                       {"B3", "25", "\\3", "", "0"}}));
    // Leaves a drop position behind from a finished drag. The later click on button 3 must not use
    // it again, or it would move that button to position 1.
    drag(3, 1);
    const QStringList after = store(4);
    editor->setModified(false);
    pressRight(3);
    // Released where it was pressed, 5 pixels below the button's top, with no move in between.
    releaseAt(3, 10, button(3)->y() + 5);
    EXPECT_EQ(store(4), after);
    EXPECT_FALSE(editor->modified());
}

// buttons is the number shown at the start and from the one dragged out. orderAfter gives the old
// index at each place, as in DragCase.
struct RemovalCase {
    const char* name;
    int buttons;
    int from;
    Answer answer;
    int countAfter;
    std::vector<int> orderAfter; // all five entries, hidden ones included
    bool modified;
};

class RemovalTest : public PreviewTest, public ::testing::WithParamInterface<RemovalCase> {};

// Released beside the column, after the question; the removed button waits behind the last one.
TEST_P(RemovalTest, DropBesideTheColumn)
{
    const RemovalCase& c = GetParam();
    startOn(menuBytes(std::vector<TestButton>(numberedButtons(c.buttons))));
    const QStringList before = store(5);
    editor->setModified(false);
    boxes.expect(c.answer);
    pressRight(c.from);
    // The marker stands at position 0 when the button is released. Being outside the column has to
    // win over it: AnsweredNo drags button 1 and expects the order untouched.
    moveTo(c.from, markerPlace(0));
    // Odd buttons leave on the left and even ones on the right, so the cases cover both sides of
    // the column.
    releaseAt(c.from, c.from % 2 ? -5 : button(0)->width() + 5, markerPlace(0));

    const auto shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    expectBox(shown[0], QStringLiteral("Do you wish to remove this button?"), kTitle, Icon::Exclamation,
              Buttons::YesNo);
    // The number is shown by the bar and by the label beside it, and both must follow the removal.
    EXPECT_EQ(buttonCountBar(*editor)->value(), c.countAfter);
    EXPECT_EQ(buttonCountValue(*editor)->text(), QString::number(c.countAfter));
    QStringList expected;
    for (int i : c.orderAfter)
        expected << before[i];
    EXPECT_EQ(store(5), expected);
    EXPECT_EQ(shownCaptions().size(), c.countAfter);
    EXPECT_EQ(editor->modified(), c.modified);
    for (QWidget* line : markerBars(preview()))
        EXPECT_FALSE(line->isVisible());
}

// In MiddleOfFour, entry 1 goes to index 3, right behind the three buttons still shown and ahead
// of the hidden entry 4. In TheOnlyButtonStays the number stays at 1, but answering Yes still sets
// the modified flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalTest,
    ::testing::Values(RemovalCase{"MiddleOfFour", 4, 1, Answer::Yes, 3, {0, 2, 3, 1, 4}, true},
                      RemovalCase{"AnsweredNo", 4, 1, Answer::No, 4, {0, 1, 2, 3, 4}, false},
                      RemovalCase{"TheOnlyButtonStays", 1, 0, Answer::Yes, 1, {0, 1, 2, 3, 4}, true},
                      RemovalCase{"FirstOfTwo", 2, 0, Answer::Yes, 1, {1, 0, 2, 3, 4}, true}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, RemovedButtonComesBackWhenTheNumberIsRaised)
{
    startOn(menuBytes(numberedButtons(2)));
    boxes.expect(Answer::Yes);
    pressRight(0);
    // Released beside the column without any move before it: the removal needs no drop position.
    releaseAt(0, -5, button(0)->y() + 5);
    ASSERT_EQ(shownCaptions(), QStringList{QStringLiteral("B1")});
    // The removed button was kept at index 1, so raising the number shows it again there, with its
    // caption and its command.
    platform::trySetValue(buttonCountBar(*editor), 2);
    EXPECT_EQ(shownCaptions(), (QStringList{QStringLiteral("B1"), QStringLiteral("B0")}));
    EXPECT_EQ(command(state, 1), QStringLiteral("c0"));
}

} // namespace
} // namespace quillora::editor::test
