#pragma once
// The last phase of a build: the verified image takes its name, with the mode (and, where it may, the owner) of
// an image that was there before.

#include "disc/BuildState.h"
#include "disc/DiscBuilder.h"

namespace quillora::disc {

// What an existing name is when it is not a regular file ("a device", "a pipe"), following links; empty for a
// regular file or nothing at all.
QString notARegularFile(const QString& path);

class ImageHandOver {
public:
    explicit ImageHandOver(const DiscOptions& options) : options_(options) {}
    bool run(BuildState& state) const;

private:
    const DiscOptions& options_;
};

} // namespace quillora::disc
