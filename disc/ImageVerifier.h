#pragma once
// The verifying phase of a build: the image read back and held to the folder as it is now, both trees (Linux's
// Rock Ridge names and Windows' Joliet names), every file's size and bytes, the label, nothing extra, Autorun.inf
// at the root and every target the menus name.

#include "disc/BuildState.h"
#include "disc/DiscBuilder.h"
#include "disc/StopFlag.h"

namespace quillora::disc {

class ImageVerifier {
public:
    ImageVerifier(const ProgressHandler& progress, const StopFlag* stop) : progress_(progress), stop_(stop) {}
    bool run(BuildState& state) const;

private:
    const ProgressHandler& progress_;
    const StopFlag* stop_;
};

} // namespace quillora::disc
