#pragma once
// The first phase of a build: the CD folder and its tree, the image and where it goes, and the program folder
// (named, or the one subfolder holding the main menu).

#include "disc/BuildState.h"
#include "disc/DiscBuilder.h"

namespace quillora::disc {

class FolderLocator {
public:
    explicit FolderLocator(const DiscOptions& options) : options_(options) {}
    // Each false once the build ends there, with the reason in the state's report. First the CD folder and the
    // image's place, then what the folder holds.
    bool place(BuildState& state) const;
    bool scan(BuildState& state) const;

private:
    bool placeImage(BuildState& state) const;
    bool findProgramFolder(BuildState& state) const;
    void noteLeftOverImages(BuildState& state) const;

    const DiscOptions& options_;
};

} // namespace quillora::disc
