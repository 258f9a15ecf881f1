#pragma once
// The menu checker's file questions answered by this machine's drives: the drive table, names found
// without regard to case; paths are UTF-8 on both sides. Used by quilcheck and Quilplay alike.

#include "menudef/FileLookup.h"

namespace quillora::platform {

class MenuFileLookup : public menudef::FileLookup {
public:
    std::optional<Entry> find(std::string_view windowsPath) const override;
    std::optional<std::string> read(std::string_view windowsPath) const override;
    std::optional<std::string> readFound(const Entry& entry) const override;
    std::optional<std::uint64_t> fileSize(std::string_view windowsPath) const override;
    bool isSpecialFile(std::string_view windowsPath) const override;
    std::vector<std::string> fileNames(std::string_view windowsFolder) const override;
    std::string hostPath(std::string_view windowsPath) const override;
    std::string composed(std::string_view name) const override;
};

} // namespace quillora::platform
