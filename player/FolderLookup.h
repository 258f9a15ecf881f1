#pragma once
// The checker's file questions answered by this machine's drives, through the platform layer:
// the drive table and the look-ups that ignore letter case.

#include "menudef/FileLookup.h"

namespace quillora::player {

class FolderLookup : public menudef::FileLookup {
public:
    std::optional<Entry> find(std::string_view windowsPath) const override;
    std::optional<std::string> read(std::string_view windowsPath) const override;
    std::vector<std::string> fileNames(std::string_view windowsFolder) const override;
    std::string hostPath(std::string_view windowsPath) const override;
};

} // namespace quillora::player
