// The layout of a menu's window: the bitmap, the column of buttons and the window's size and place.
#include "menudef/Layout.h"

#include <gtest/gtest.h>

using namespace quillora::menudef;

namespace {

// The heights stack from top to bottom in the order given, gap pixels apart. The frame adds 8 by
// 30 to the inner size when the window is placed. Tests that need another screen, DPI or first
// button change the returned struct before calling layoutMenu.
LayoutInput input(std::vector<int> heights, int gap)
{
    LayoutInput in;
    in.pictureWidth = 273;
    in.pictureHeight = 225;
    in.heights = std::move(heights);
    in.gap = gap;
    in.frameWidth = 8;
    in.frameHeight = 30;
    in.screenWidth = 1024;
    in.screenHeight = 768;
    return in;
}

TEST(LayoutMenu, OneButtonSitsUnderTheBitmapWithItsMargins)
{
    const MenuLayout layout = layoutMenu(input({25}, 7));
    EXPECT_EQ(layout.picture, (PixelRect{2, 0, 273, 225}));
    ASSERT_EQ(layout.buttons.size(), 1u);
    EXPECT_EQ(layout.buttons[0], (PixelRect{2, 229, 273, 25})) << "4 pixels under the bitmap";
    EXPECT_EQ(layout.innerWidth, 277);
    EXPECT_EQ(layout.innerHeight, 225 + 4 + 25 + 4) << "the gap plays no part with one button";
    // The outer size is what gets centred: 277 + 8 = 285 and 258 + 30 = 288, which puts the window
    // at 369, 240.
    EXPECT_EQ(layout.window, (PixelPoint{(1024 - 285) / 2, (768 - 288) / 2}));
}

TEST(LayoutMenu, ButtonsFollowEachOtherTheGapApart)
{
    struct Case {
        int gap;
        std::vector<int> heights;
        std::vector<int> tops;
        int innerHeight;
    };
    // Each top is the previous top plus that button's height and the gap: with gap 5, 229 + 25 + 5
    // = 259 and 259 + 40 + 5 = 304, then 10 and the bottom margin of 4 end at 318. A button of
    // height 0 still takes its gap, so the one after it starts at 249.
    const Case cases[] = {
        {0, {25, 25, 25}, {229, 254, 279}, 308}, // the buttons touch
        {5, {25, 40, 10}, {229, 259, 304}, 318},
        {20, {0, 150, 1}, {229, 249, 419}, 424},
        {3, {25, 35, 25, 25}, {229, 257, 295, 323}, 352}, // one button 10 taller moves all below it by 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.heights));
        const MenuLayout layout = layoutMenu(input(c.heights, c.gap));
        ASSERT_EQ(layout.buttons.size(), c.heights.size());
        for (std::size_t i = 0; i < c.heights.size(); ++i)
            EXPECT_EQ(layout.buttons[i], (PixelRect{2, c.tops[i], 273, c.heights[i]})) << i;
        EXPECT_EQ(layout.innerHeight, c.innerHeight);
        EXPECT_EQ(layout.window.y, (768 - c.innerHeight - 30) / 2);
    }
}

TEST(LayoutMenu, AFirstButtonThatStaysCarriesTheColumnAndTheBitmapTopIsKept)
{
    LayoutInput in = input({25, 30}, 4);
    in.pictureTop = 12;
    // This point replaces both the left margin and the place under the bitmap. The next button
    // keeps x at 120 and starts at 272 + 25 + 4 = 301, and the inner height follows the column:
    // 301 + 30 + 4 = 335.
    in.firstButtonAt = PixelPoint{120, 272};
    const MenuLayout layout = layoutMenu(in);
    EXPECT_EQ(layout.picture, (PixelRect{2, 12, 273, 225}));
    EXPECT_EQ(layout.buttons, (std::vector<PixelRect>{{120, 272, 273, 25}, {120, 301, 273, 30}}));
    EXPECT_EQ(layout.innerHeight, 335);
}

TEST(LayoutMenu, NoButtonsEndUnderTheBitmapAndAWindowWiderThanTheWorkAreaStartsAtItsLeft)
{
    LayoutInput in = input({}, 0);
    in.screenLeft = 40;
    in.screenTop = 10;
    in.screenWidth = 100;
    in.screenHeight = 400;
    const MenuLayout layout = layoutMenu(in);
    EXPECT_TRUE(layout.buttons.empty());
    // Only the margin under the bitmap counts here, 225 + 4; no second one is added for a missing
    // last button.
    EXPECT_EQ(layout.innerHeight, 229);
    EXPECT_FALSE(layout.scrolls);
    // Centring 285 pixels in 100 would put x at 40 - 92 = -52, so it is held at 40, while y is
    // still centred at 80.
    EXPECT_EQ(layout.window, (PixelPoint{40, 10 + (400 - 259) / 2})) << "the title bar's left end stays on screen";
}

TEST(LayoutMenu, AWindowTallerThanTheWorkAreaKeepsItsTitleBarAtTheTopAndScrollsItsButtons)
{
    struct Case {
        int height;
        bool scrolls;
    };
    // The work area of a 1366 x 768 screen above a 40-pixel taskbar, on a second monitor to the right.
    for (const Case& c : {Case{150, false}, Case{2000, true}, Case{32767, true}}) {
        SCOPED_TRACE(c.height);
        LayoutInput in = input({25, c.height, 25}, 5);
        in.screenLeft = 1920;
        in.screenTop = 0;
        in.screenWidth = 1366;
        in.screenHeight = 728;
        in.scrollBarWidth = 17;
        const MenuLayout layout = layoutMenu(in);
        const int menuHeight = 225 + 4 + 25 + 5 + c.height + 5 + 25 + 4;
        EXPECT_EQ(layout.innerHeight, menuHeight) << "the menu itself keeps its size";
        EXPECT_EQ(layout.scrolls, c.scrolls);
        // With the 150-pixel button the window is 443 + 30 = 473 high and fits in 728. With 2000
        // the menu alone is 2293, so the shown part is cut to 698, which leaves room for the
        // frame.
        EXPECT_EQ(layout.shownHeight, c.scrolls ? 728 - 30 : menuHeight);
        EXPECT_EQ(layout.shownWidth, c.scrolls ? 277 + 17 : 277) << "the scroll bar beside the buttons, not on them";
        const int outerHeight = layout.shownHeight + 30;
        EXPECT_LE(outerHeight, 728);
        // The scroll bar's width counts in the centring, so x is 2460 without it and 2452 with it.
        EXPECT_EQ(layout.window.x, 1920 + (1366 - layout.shownWidth - 8) / 2);
        EXPECT_EQ(layout.window.y, c.scrolls ? 0 : (728 - outerHeight) / 2);
    }
}

TEST(LayoutMenu, AtAnotherDpiEveryEdgeIsScaledInTheSameProportions)
{
    struct Case {
        int dpi;
        PixelRect picture;
        std::vector<PixelRect> buttons;
        int innerWidth;
        int innerHeight;
    };
    // At 96 DPI: picture {2, 0, 273, 225}, buttons at 229 (25 high) and 259 (40 high), inner 277 x 303.
    const Case cases[] = {
        {96, {2, 0, 273, 225}, {{2, 229, 273, 25}, {2, 259, 273, 40}}, 277, 303},
        {144, {3, 0, 410, 338}, {{3, 344, 410, 37}, {3, 389, 410, 60}}, 416, 455},
        {192, {4, 0, 546, 450}, {{4, 458, 546, 50}, {4, 518, 546, 80}}, 554, 606},
    };
    // Edges are rounded and sizes are taken between them. At 144 DPI the first button runs from
    // 343.5, rounded to 344, to 254 * 1.5 = 381, so it is 37 high; rounding 37.5 by itself could
    // give 38 and move the bottom edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        LayoutInput in = input({25, 40}, 5);
        in.dpi = c.dpi;
        in.screenHeight = 2000;
        const MenuLayout layout = layoutMenu(in);
        EXPECT_EQ(layout.picture, c.picture);
        EXPECT_EQ(layout.buttons, c.buttons);
        EXPECT_EQ(layout.innerWidth, c.innerWidth);
        EXPECT_EQ(layout.innerHeight, c.innerHeight);
    }
}

TEST(HeightPixels, NumbersRoundAndAnythingElseIsNoHeight)
{
    // Halves go to the even neighbour, so 20.5 gives 20 and 21.5 gives 22. The accepted range is 0
    // to 32767, and 1e400, too large for a double, is refused like text that is no number.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"25", 25},
        {" 40 ", 40},
        {"20.5", 20},
        {"21.5", 22},
        {"0", 0},
        {"32767", 32767},
        {"-1", std::nullopt},
        {"32768", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1e3", 1000},
        {"1e400", std::nullopt},
    };
    for (const auto& [text, pixels] : cases)
        EXPECT_EQ(heightPixels(text), pixels) << text;
}

TEST(ToTwips, UsesEachAxisFactor)
{
    // Left and width take the first factor, top and height the second: 273 * 15 = 4095, 229 * 12 =
    // 2748. Unequal factors make a swapped axis show.
    EXPECT_EQ(toTwips({2, 229, 273, 25}, 15, 12), (TwipsRect{30, 2748, 4095, 300}));
}

} // namespace
