/*
 * Stacks the buttons downward from below the title bitmap, then sizes the window around the last
 * one.
 */
#include "player/MenuLayout.h"

namespace quillora::player {

MenuGeometry layMenuOut(QSize bitmap, const std::vector<int>& heights, int gap)
{
    MenuGeometry out;
    out.bitmap = QRect(2, 0, bitmap.width(), bitmap.height());
    int top = bitmap.height() + 4;
    for (int height : heights) {
        out.buttons.emplace_back(2, top, bitmap.width(), height);
        top += height + gap;
    }
    // QRect::bottom() is the last row inside the rectangle, hence the one added.
    const int bottom = out.buttons.empty() ? bitmap.height() : out.buttons.back().bottom() + 1;
    out.inner = QSize(bitmap.width() + 4, bottom + 4);
    return out;
}

} // namespace quillora::player
