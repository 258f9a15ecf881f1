#pragma once
// Where a menu's window puts its title bitmap and its column of buttons, as the menu program shows them:
// the bitmap at the top with 2 pixels of margin at each side, the buttons under it at the bitmap's width,
// each the gap below the one above, 4 pixels of margin under the last, and the window centred on the screen.

#include <optional>
#include <string_view>
#include <vector>

namespace quillora::menudef {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int bottom() const { return top + height; }
    bool operator==(const PixelRect&) const = default;
};

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool operator==(const TwipsRect&) const = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PixelPoint&) const = default;
};

struct LayoutInput {
    int pictureWidth = 0; // the title bitmap's size in pixels
    int pictureHeight = 0;
    int pictureTop = 0; // the bitmap keeps its top; its left becomes the margin
    // Heights in pixels of the buttons shown, in order; their number is the number of buttons.
    std::vector<int> heights;
    int gap = 0; // pixels between neighbouring buttons
    // Where the first button stands when it is to stay there; without it, it goes under the bitmap
    // (and the bitmap to the margin).
    std::optional<PixelPoint> firstButtonAt;
    int frameWidth = 0; // outer minus inner size of the window: its borders and caption bar
    int frameHeight = 0;
    int screenWidth = 0; // pixels
    int screenHeight = 0;
};

struct MenuLayout {
    PixelRect picture;
    std::vector<PixelRect> buttons; // one for each height given
    int innerWidth = 0;
    int innerHeight = 0;
    PixelPoint window; // the outer window's top left corner, centred on the screen

    bool operator==(const MenuLayout&) const = default;
};

inline constexpr int kLayoutMargin = 2;  // pixels left and right of the bitmap and the buttons
inline constexpr int kLayoutSpacing = 4; // pixels between the bitmap and the first button, and under the last

MenuLayout layoutMenu(const LayoutInput& input);

// The pixels a button's height text stands for, rounded to the nearest; nothing for a text that is no
// number or no possible height (below 0 or above 32767).
std::optional<int> heightPixels(std::string_view heightText);

// A rectangle in twips, with the screen's twips per pixel.
TwipsRect toTwips(const PixelRect& pixels, double twipsPerPixelX, double twipsPerPixelY);

// The top left corner that centres an outer size on the screen.
PixelPoint centredOn(int screenWidth, int screenHeight, int outerWidth, int outerHeight);

} // namespace quillora::menudef
