#include "wizard/HighlightBanner.h"

#include "platform/PictureBox.h"
#include "platform/Program.h"
#include "platform/Timer.h"

#include <cmath>

namespace quillora::wizard {

namespace {

// Yellow is the colour the sweep's first column leaves at the box's top left corner.
bool isYellow(QRgb colour)
{
    return qRed(colour) == 255 && qGreen(colour) == 255 && qBlue(colour) == 0;
}

bool isBlack(QRgb colour)
{
    return (colour & 0xFFFFFFu) == 0;
}

} // namespace

HighlightBanner::HighlightBanner(platform::Timer& timer) : timer_(timer) {}

void HighlightBanner::paint(int index)
{
    boxes_[index]->clear();
    bannerIndex_ = static_cast<std::int16_t>(index);
    if (sweeping_ && index != sweepingIndex_)
        otherBannerPainted_ = true;
    timer_.setInterval(1);
}

void HighlightBanner::tick()
{
    // The sweep lets events run, so the armed timer ticks again inside it; one sweep at a time.
    if (sweeping_)
        return;
    sweeping_ = true;
    otherBannerPainted_ = false;
    sweepingIndex_ = bannerIndex_;
    sweep(bannerIndex_);
    sweeping_ = false;
    sweepingIndex_ = -1;
    // A banner painted meanwhile keeps the timer armed, so its own sweep follows.
    if (!otherBannerPainted_)
        timer_.setInterval(0);
    otherBannerPainted_ = false;
}

void HighlightBanner::sweep(int index)
{
    platform::PictureBox* box = boxes_[index];
    const double p = twipsPerPixel_;
    // The box is drawn in device pixels: at a desktop scale of 2 every pixel is two columns and two rows, each
    // given the gradient's colour at its own place. At scale 1 these are the design's pixel columns.
    const double ratio = box->pixelRatio();
    const double unit = p / ratio; // twips per device pixel
    const auto toPixel = [p, ratio](double twips) { return static_cast<int>(std::lround(twips * ratio / p)); };
    const std::int16_t step = static_cast<std::int16_t>(std::lround(p));
    if (step <= 0)
        return;
    const double columnStep = step / ratio;

    bool again = true;
    while (again) {
        again = false;
        // The bounds are read afresh on every start, as a restart follows a new paint.
        const double L = kLabelLeft;
        const double T = kLabelTop;
        const double W = kLabelWidth;
        const double H = kLabelHeight;
        const auto first = static_cast<std::int16_t>(std::lround(L));
        const auto last = static_cast<std::int16_t>(std::lround(L + W));
        for (int column = 0;; ++column) {
            const double x = first + column * columnStep;
            if (x > last)
                break;
            const double d = x - L;
            // Halves go to the even neighbour, as the colour rounding was designed.
            const int red = static_cast<int>(std::nearbyint(255 - d * (43 / W)));
            const int green = static_cast<int>(std::nearbyint(255 - d * (43 / W)));
            const int blue = static_cast<int>(std::nearbyint(0 + d * (212 / W)));
            const QRgb colour = qRgb(red, green, blue);
            const int px = toPixel(x);
            const int next = toPixel(x + unit);
            // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): rows fall where the summed steps fall
            for (double y = T; y <= T + H; y += unit) {
                const int py = toPixel(y);
                if (!isBlack(box->pixel(px, py)))
                    box->setPixel(px, py, colour);
                if (!isBlack(box->pixel(next, py)))
                    box->setPixel(next, py, qRgb(255, 0, 0));
                if (!box->isVisible())
                    return;
            }
            platform::doEvents();
            if (!box->isVisible())
                return;
            // A clear while events ran took the first column's yellow away: the box was painted anew.
            if (!isYellow(box->pixel(0, 0))) {
                again = true;
                break;
            }
        }
    }
}

} // namespace quillora::wizard
