// The layout of a menu's window: the bitmap, the column of buttons and the window's size and place.
#include "menudef/Layout.h"

#include <gtest/gtest.h>

using namespace quillora::menudef;

namespace {

// The frame sizes are added to the inner size before the window is centred; heights run from the
// top button down.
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
    // Inner 277 by 258 plus the frame of 8 by 30 gives 285 by 288, centred at 369, 240 with the
    // half pixel dropped.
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
    // Each top is the previous top plus its height plus the gap, and 4 more pixels close the
    // column. With gap 5: 229 + 25 + 5 = 259, 259 + 40 + 5 = 304, and the end is 304 + 10 + 4 =
    // 318. A button of height 0 still takes its gap.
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
    // The second button keeps x 120 and follows at 272 + 25 + 4 = 301; the inner height is then
    // 301 + 30 + 4 = 335.
    in.firstButtonAt = PixelPoint{120, 272};
    const MenuLayout layout = layoutMenu(in);
    EXPECT_EQ(layout.picture, (PixelRect{2, 12, 273, 225}));
    EXPECT_EQ(layout.buttons, (std::vector<PixelRect>{{120, 272, 273, 25}, {120, 301, 273, 30}}));
    EXPECT_EQ(layout.innerHeight, 335);
}

TEST(LayoutMenu, NoButtonsEndUnderTheBitmapAndASmallScreenPlacesTheWindowAboveAndLeft)
{
    LayoutInput in = input({}, 0);
    in.screenWidth = 100;
    in.screenHeight = 101;
    const MenuLayout layout = layoutMenu(in);
    EXPECT_TRUE(layout.buttons.empty());
    EXPECT_EQ(layout.innerHeight, 229);
    // Both places are negative, and the division truncates towards zero: -185 / 2 is -92, not -93.
    EXPECT_EQ(layout.window, (PixelPoint{(100 - 285) / 2, (101 - 259) / 2}));
}

TEST(HeightPixels, NumbersRoundAndAnythingElseIsNoHeight)
{
    // Halves go to the even neighbour, so 20.5 gives 20 and 21.5 gives 22. Heights run from 0 to
    // 32767, and 1e400 is too large even for a double.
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
    // x and width take the first factor, y and height the second: 273 * 15 = 4095 and 229 * 12 =
    // 2748.
    EXPECT_EQ(toTwips({2, 229, 273, 25}, 15, 12), (TwipsRect{30, 2748, 4095, 300}));
}

} // namespace
