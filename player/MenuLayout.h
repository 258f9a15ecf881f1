#pragma once
// Where the title bitmap and the buttons of a menu lie in its window, in pixels of the inner area:
// the bitmap 2 pixels in from the left, the buttons under it 4 pixels down, each as wide as the bitmap,
// the gap between them, and 2 pixels of margin beside and 4 under the column.

#include <QRect>
#include <QSize>
#include <vector>

namespace quillora::player {

struct MenuGeometry {
    QRect bitmap;
    std::vector<QRect> buttons;
    QSize inner;
};

MenuGeometry layMenuOut(QSize bitmap, const std::vector<int>& heights, int gap);

} // namespace quillora::player
