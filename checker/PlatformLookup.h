#pragma once
// The checker's file look-up bound to the platform layer: the drive table, names found without regard
// to case; paths are UTF-8 on both sides.

#include "menudef/FileLookup.h"

namespace quillora::checker {

class PlatformLookup : public menudef::FileLookup {
public:
    std::optional<Entry> find(std::string_view windowsPath) const override;
    std::optional<std::string> read(std::string_view windowsPath) const override;
    std::vector<std::string> fileNames(std::string_view windowsFolder) const override;
    std::string hostPath(std::string_view windowsPath) const override;
};

} // namespace quillora::checker
