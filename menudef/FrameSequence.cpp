/*
 * Steps through frame numbers one call at a time: next adds the direction to the current frame and
 * decides at either end whether to turn, start over or stop for good.
 */
#include "menudef/FrameSequence.h"

namespace quillora::menudef {

FrameSequence::FrameSequence(int frameCount, int style)
    : count_(frameCount > 0 ? frameCount : 0), style_(style >= 0 && style <= 3 ? style : 0), ended_(count_ == 0)
{
}

int FrameSequence::next()
{
    if (ended_)
        return 0;
    const bool continuous = style_ == 1 || style_ == 3;
    const bool upAndDown = style_ == 2 || style_ == 3;
    int frame = current_ + direction_;
    if (frame > count_) {
        if (upAndDown && count_ > 1) {
            direction_ = -1;
            frame = count_ - 1;
        } else if (continuous && count_ > 1) {
            frame = 1;
        } else {
            ended_ = true;
            return 0;
        }
    } else if (frame < 1) {
        if (!continuous) {
            ended_ = true;
            return 0;
        }
        direction_ = 1;
        // Frame 1 was just shown, so 3 frames in style 3 run 1 2 3 2 1 2 3.
        frame = 2;
    }
    current_ = frame;
    return frame;
}

} // namespace quillora::menudef
