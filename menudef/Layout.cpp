/*
 * Works out a menu window's geometry from sizes alone and draws nothing. layoutMenu stacks picture
 * and buttons in 96-DPI pixels, scales the finished rectangles, and only then compares them with
 * the frame and work area, which come in device pixels. The other functions keep no state either:
 * they turn a height text into pixels, convert units or find the window's corner.
 */
#include "menudef/Layout.h"

#include "menudef/Numeric.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quillora::menudef {

namespace {

// A rectangle of the 96-DPI layout at another DPI: its edges are scaled, so that neighbours still touch and
// gaps keep their proportions.
PixelRect scaledRect(const PixelRect& r, int dpi)
{
    // Buttons from 0 to 25 and 25 to 50 become 0 to 38 and 38 to 75 at 144 DPI; scaling each
    // height by itself would give 38 twice and overlap by a pixel.
    const int left = scaledToDpi(r.left, dpi);
    const int top = scaledToDpi(r.top, dpi);
    return {left, top, scaledToDpi(r.left + r.width, dpi) - left, scaledToDpi(r.top + r.height, dpi) - top};
}

} // namespace

MenuLayout layoutMenu(const LayoutInput& input)
{
    MenuLayout layout;
    layout.picture = {kLayoutMargin, input.pictureTop, input.pictureWidth, input.pictureHeight};
    PixelPoint first{kLayoutMargin, layout.picture.bottom() + kLayoutSpacing};
    if (input.firstButtonAt)
        first = *input.firstButtonAt;

    for (std::size_t i = 0; i < input.heights.size(); ++i) {
        PixelRect button{first.x, first.y, input.pictureWidth, input.heights[i]};
        if (i > 0) {
            // Read before push_back, which may move the list's storage and leave this reference
            // dangling.
            const PixelRect& above = layout.buttons.back();
            button.left = above.left;
            button.top = above.bottom() + input.gap;
        }
        layout.buttons.push_back(button);
    }
    const int lowest = layout.buttons.empty() ? layout.picture.bottom() : layout.buttons.back().bottom();
    const PixelRect inner{0, 0, input.pictureWidth + 2 * kLayoutMargin, lowest + kLayoutSpacing};

    layout.picture = scaledRect(layout.picture, input.dpi);
    for (PixelRect& button : layout.buttons)
        button = scaledRect(button, input.dpi);
    layout.innerWidth = scaledToDpi(inner.width, input.dpi);
    layout.innerHeight = scaledToDpi(inner.height, input.dpi);

    layout.shownWidth = layout.innerWidth;
    layout.shownHeight = layout.innerHeight;
    // Added as long long so that large sizes cannot overflow. An inner height of 900 with a frame
    // of 31 exceeds a work area of 728, so 697 is shown.
    if (static_cast<long long>(layout.innerHeight) + input.frameHeight > input.screenHeight) {
        layout.scrolls = true;
        layout.shownHeight = std::max(1, input.screenHeight - input.frameHeight);
        layout.shownWidth = layout.innerWidth + input.scrollBarWidth;
    }
    layout.window = placedIn({input.screenLeft, input.screenTop, input.screenWidth, input.screenHeight},
                             layout.shownWidth + input.frameWidth, layout.shownHeight + input.frameHeight);
    return layout;
}

std::optional<int> heightPixels(std::string_view heightText)
{
    const auto value = parseNumber(heightText);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // Rounded before the range check, so 32767.4 passes as 32767.
    const double pixels = std::nearbyint(*value);
    if (pixels < 0 || pixels > 32767)
        return std::nullopt;
    return static_cast<int>(pixels);
}

TwipsRect toTwips(const PixelRect& pixels, double twipsPerPixelX, double twipsPerPixelY)
{
    return {pixels.left * twipsPerPixelX, pixels.top * twipsPerPixelY, pixels.width * twipsPerPixelX,
            pixels.height * twipsPerPixelY};
}

PixelPoint centredOn(int screenWidth, int screenHeight, int outerWidth, int outerHeight)
{
    return {(screenWidth - outerWidth) / 2, (screenHeight - outerHeight) / 2};
}

PixelPoint placedIn(const PixelRect& workArea, int outerWidth, int outerHeight)
{
    const PixelPoint centred = centredOn(workArea.width, workArea.height, outerWidth, outerHeight);
    // A window larger than the area gives a negative offset, (728 - 1000) / 2 = -136, which
    // becomes 0 here.
    return {workArea.left + std::max(0, centred.x), workArea.top + std::max(0, centred.y)};
}

int scaledToDpi(int pixels, int dpi)
{
    if (dpi == 96)
        return pixels;
    // The product is taken as a double because it could overflow an int.
    return static_cast<int>(std::lround(static_cast<double>(pixels) * dpi / 96.0));
}

} // namespace quillora::menudef
