#pragma once
// The writing phase of a build: xorriso started on the folder as soon as it is known, so that its loading of the
// tree goes on while the checks run; then every file hashed, SHA256SUMS, and the word to write the image to a
// temporary file beside the target.

#include "disc/BuildState.h"
#include "disc/DiscBuilder.h"
#include "disc/StopFlag.h"

namespace quillora::disc {

class ImageWriter {
public:
    ImageWriter(const DiscOptions& options, const ProgressHandler& progress, const StopFlag* stop)
        : options_(options), progress_(progress), stop_(stop)
    {
    }
    // Once the folder and the image's place are known: the temporary image and xorriso loading the folder, told
    // nothing to write yet.
    bool start(BuildState& state) const;
    // Once the checks pass: the image written.
    bool write(BuildState& state) const;

private:
    bool hashFolder(BuildState& state) const;
    QByteArray restOfCommands(const BuildState& state) const;
    void runWriter(BuildState& state, const QByteArray& rest) const;

    const DiscOptions& options_;
    const ProgressHandler& progress_;
    const StopFlag* stop_;
};

} // namespace quillora::disc
