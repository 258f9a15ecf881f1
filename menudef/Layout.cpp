/*
 * Computes a menu window's geometry in whole pixels from top to bottom: the picture first, each
 * button from the one above it, then the inner size from the lowest edge, and last the outer
 * corner on the screen. Small helpers convert height texts and twips.
 */
#include "menudef/Layout.h"

#include "menudef/Numeric.h"

#include <cmath>
#include <string>

namespace quillora::menudef {

MenuLayout layoutMenu(const LayoutInput& input)
{
    MenuLayout layout;
    layout.picture = {kLayoutMargin, input.pictureTop, input.pictureWidth, input.pictureHeight};
    PixelPoint first{kLayoutMargin, layout.picture.bottom() + kLayoutSpacing};
    if (input.firstButtonAt)
        first = *input.firstButtonAt;

    for (std::size_t i = 0; i < input.heights.size(); ++i) {
        PixelRect button{first.x, first.y, input.pictureWidth, input.heights[i]};
        // Only the first button uses first, so moving it shifts the whole column. A button at top
        // 106 with height 30 and a gap of 5 puts the next at 141.
        if (i > 0) {
            const PixelRect& above = layout.buttons.back();
            button.left = above.left;
            button.top = above.bottom() + input.gap;
        }
        layout.buttons.push_back(button);
    }

    layout.innerWidth = input.pictureWidth + 2 * kLayoutMargin;
    const int lowest = layout.buttons.empty() ? layout.picture.bottom() : layout.buttons.back().bottom();
    layout.innerHeight = lowest + kLayoutSpacing;
    layout.window = centredOn(input.screenWidth, input.screenHeight, layout.innerWidth + input.frameWidth,
                              layout.innerHeight + input.frameHeight);
    return layout;
}

std::optional<int> heightPixels(std::string_view heightText)
{
    const auto value = parseNumber(heightText);
    // NaN would pass the range test below, as both comparisons are false, and converting it to int
    // is undefined.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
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
    // Goes negative when the window is larger than the screen.
    return {(screenWidth - outerWidth) / 2, (screenHeight - outerHeight) / 2};
}

} // namespace quillora::menudef
