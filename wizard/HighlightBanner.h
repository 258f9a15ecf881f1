#pragma once
// The wizard's highlight banners: a paint clears a banner and arms the sweep's timer, whose tick sweeps the
// banner's label from yellow to blue, one pixel column at a time, letting events run after every column.

#include <array>
#include <cstdint>

namespace quillora::platform {
class PictureBox;
class Timer;
} // namespace quillora::platform

namespace quillora::wizard {

class HighlightBanner {
public:
    static constexpr int kCount = 5; // the banners of stages 0, 10, 5, 9 and 3

    // Each banner's label covers the box from its top left corner; the sweep reads these bounds.
    static constexpr double kLabelLeft = 0;
    static constexpr double kLabelTop = 0;
    static constexpr double kLabelWidth = 3825;
    static constexpr double kLabelHeight = 255;

    explicit HighlightBanner(platform::Timer& timer);

    // The stages make the banners after the sweep exists.
    void setBox(int index, platform::PictureBox* box) { boxes_[index] = box; }

    // The screen's twips per pixel, as the window took them at its load.
    void setTwipsPerPixel(float twipsPerPixel) { twipsPerPixel_ = twipsPerPixel; }

    void paint(int index);
    void tick();

private:
    void sweep(int index);

    std::array<platform::PictureBox*, kCount> boxes_{};
    platform::Timer& timer_;
    float twipsPerPixel_ = 15.0f;

    std::int16_t bannerIndex_ = 0;
    bool sweeping_ = false;
    int sweepingIndex_ = -1;
    bool otherBannerPainted_ = false;
};

} // namespace quillora::wizard
