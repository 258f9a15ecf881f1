#pragma once
// The first phase of a build: the CD folder and its tree, the image and where it goes, and the program folder
// (named, or the one subfolder holding the main menu).

#include "disc/BuildState.h"
#include "disc/DiscBuilder.h"

namespace quillora::disc {

class FolderLocator {
public:
    explicit FolderLocator(const DiscOptions& options) : options_(options) {}
    // False once the build ends here, with the reason in the state's report.
    bool run(BuildState& state) const;

private:
    bool placeImage(BuildState& state) const;
    bool findProgramFolder(BuildState& state) const;
    void noteLeftOverImages(BuildState& state) const;

    const DiscOptions& options_;
};

} // namespace quillora::disc
