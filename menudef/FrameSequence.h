#pragma once
// The order in which the frames of an animated title bitmap are shown, for the four animation styles:
// 0 up once and stop, 1 up again and again, 2 up then down once and stop, 3 up and down without end.

namespace quillora::menudef {

class FrameSequence {
public:
    FrameSequence(int frameCount, int style);

    // The frame to show at the next tick (1..count), or 0 when the animation has ended
    // (the frame shown last stays).
    int next();
    bool ended() const { return ended_; }

private:
    int count_;
    int style_;
    int current_ = 0; // 0: the title bitmap is shown, no frame yet
    int direction_ = 1;
    bool ended_;
};

} // namespace quillora::menudef
