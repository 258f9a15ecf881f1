#pragma once
// Where a menu's window puts its title bitmap and its column of buttons, as the menu program shows them:
// the bitmap at the top with 2 pixels of margin at each side, the buttons under it at the bitmap's width,
// each the gap below the one above, 4 pixels of margin under the last, and the window centred in the work area
// of its monitor. A window taller than the work area keeps its title bar at the work area's top and shows as
// much of the menu as fits, with a vertical scroll bar beside it: the buttons scroll, every one reachable.
// Sizes come in 96-DPI pixels and are laid out at the DPI given, in the same proportions.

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
    int frameWidth = 0; // outer minus inner size of the window: its borders and caption bar (device pixels)
    int frameHeight = 0;
    // The work area of the monitor the window opens on (the screen without the taskbar), in device pixels.
    int screenLeft = 0;
    int screenTop = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int scrollBarWidth = 0; // device pixels taken beside the menu by a vertical scroll bar
    int dpi = 96;           // the monitor's: every size above but the frame's, the work area's and the bar's is at 96
};

struct MenuLayout {
    PixelRect picture;
    std::vector<PixelRect> buttons; // one for each height given
    int innerWidth = 0;             // the whole menu
    int innerHeight = 0;
    // The inner area the window shows: the whole menu, or, when the window would be taller than the work area,
    // the part that fits beside a scroll bar.
    int shownWidth = 0;
    int shownHeight = 0;
    bool scrolls = false;
    PixelPoint window; // the outer window's top left corner, inside the work area wherever it fits

    bool operator==(const MenuLayout&) const = default;
};

inline constexpr int kLayoutMargin = 2;  // pixels left and right of the bitmap and the buttons
inline constexpr int kLayoutSpacing = 4; // pixels between the bitmap and the first button, and under the last

// The blank area a menu window shows in place of a title bitmap that will not load (the editor's placeholder).
inline constexpr int kBlankPictureWidth = 273;
inline constexpr int kBlankPictureHeight = 225;

// A small screen every menu should fit: 1366 x 768 above a 40-pixel taskbar, and the outer minus inner height of
// a window with a caption bar at 96 DPI.
inline constexpr int kSmallScreenWidth = 1366;
inline constexpr int kSmallScreenHeight = 768;
inline constexpr int kSmallWorkAreaHeight = kSmallScreenHeight - 40;
inline constexpr int kCaptionFrameHeight = 31;

MenuLayout layoutMenu(const LayoutInput& input);

// The pixels a button's height text stands for, rounded to the nearest; nothing for a text that is no
// number or no possible height (below 0 or above 32767).
std::optional<int> heightPixels(std::string_view heightText);

// A rectangle in twips, with the screen's twips per pixel.
TwipsRect toTwips(const PixelRect& pixels, double twipsPerPixelX, double twipsPerPixelY);

// The top left corner that centres an outer size on the screen.
PixelPoint centredOn(int screenWidth, int screenHeight, int outerWidth, int outerHeight);

// The top left corner of a window of that outer size in a work area: centred where it fits, else at the work
// area's left or top, so that its title bar and the start of its caption are always on the screen.
PixelPoint placedIn(const PixelRect& workArea, int outerWidth, int outerHeight);

// A size in 96-DPI pixels at another DPI, rounded to the nearest pixel.
int scaledToDpi(int pixels, int dpi);

} // namespace quillora::menudef
