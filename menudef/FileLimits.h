#pragma once
// How much of each kind of file the programs read: what Windows itself reads of it. A file above its limit is
// refused unread, so no file can make a program hold gigabytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillora::menudef {

enum class FileKind {
    Menu,        // a menu definition, and any other small text file of the folder
    Autorun,     // Autorun.inf
    MenuProgram, // the program Autorun.inf starts
    Bitmap,      // a title bitmap or a frame of an animation
};

// Windows reads an INI file, Autorun.inf among them, through its profile functions, which ignore all past 64 KB.
inline constexpr std::uint64_t kAutorunLimit = std::uint64_t{64} * 1024;
// Windows loads no program image larger than 2 GB.
inline constexpr std::uint64_t kMenuProgramLimit = 2ull * 1024 * 1024 * 1024;
// Windows makes no bitmap (a DIB section) larger than 2 GB.
inline constexpr std::uint64_t kBitmapLimit = 2ull * 1024 * 1024 * 1024;

std::uint64_t readLimit(FileKind kind);

// The kind a file's name tells: Autorun.inf, a program (.exe), a bitmap (.bmp); anything else has a menu's limit.
FileKind fileKindOf(std::string_view name);

// "is 70000 bytes, more than Windows reads of Autorun.inf (64 KB)"
std::string tooLargeToRead(FileKind kind, std::uint64_t size);

} // namespace quillora::menudef
