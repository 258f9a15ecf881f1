#pragma once
// The file system as the menu program meets it on Windows: the checker's look-ups through Win32, and the
// program's own folder.

#include "menudef/FileLookup.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // A walk keeps each folder it found (as asked, as on disk), and the look-ups after it start from the deepest
    // one kept, so that reading a menu walks from the drive's root once, not once a name. A file is always asked
    // of the disc (in the folder as kept: one gone since makes it missing), and nothing missing is kept.
    // Forgotten here: each step of the menu session looks at the disc afresh.
    void forgetFolders() const { folders_.clear(); }

private:
    struct Folder {
        std::string asked;  // "D:\quillora", separators as backslashes, no empty names
        std::string onDisk; // "D:\Quillora"
    };
    const std::string* knownFolder(std::string_view asked) const;
    void keepFolder(const std::string& asked, const std::string& onDisk) const;

    mutable std::vector<Folder> folders_;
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
