#pragma once
// The file system as the menu program meets it on Windows: the checker's look-ups through Win32, and the
// program's own folder.

#include "menudef/FileLookup.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillora::runtime {

class WinFileLookup : public menudef::FileLookup {
public:
    std::optional<Entry> find(std::string_view windowsPath) const override;
    std::optional<std::string> read(std::string_view windowsPath) const override;
    // From the directory, without opening the file: the session refuses a menu too large before reading it.
    std::optional<std::uint64_t> fileSize(std::string_view windowsPath) const override;
    std::vector<std::string> fileNames(std::string_view windowsFolder) const override;
    // On Windows the Windows path is where the file lies.
    std::string hostPath(std::string_view windowsPath) const override { return std::string(windowsPath); }
};

// The folder this program was started from, without a closing backslash ("D:\Quillora").
std::string programFolder();

// "D:\Quillora" + "Quillora.ini".
std::string joinPath(std::string_view folder, std::string_view name);

// The folder part of a path ("D:\docs\guide.txt" -> "D:\docs", "D:\setup.exe" -> "D:\").
std::string folderOf(std::string_view path);

// A menu file of this size would hold far more buttons than any window shows.
inline constexpr std::size_t kMaxMenuRead = 64u * 1024 * 1024;

// The bytes of a file of at most `limit` bytes (by default a menu's worth: larger files are no menu anyone
// wrote); nothing when it is larger or cannot be read.
std::optional<std::string> readFileBytes(std::string_view windowsPath, std::size_t limit = kMaxMenuRead);

} // namespace quillora::runtime
