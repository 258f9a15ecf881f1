#pragma once
// The few questions the menu checker asks of a file system, so its rules stay free of any toolkit.
// Paths are absolute Windows paths in UTF-8 ("D:\docs\guide.txt"); every look-up ignores letter case,
// as the menu program's own file system does, and wildcard characters are plain characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::menudef {

// A name in a folder: "D:\Quillora" and "logo.bmp" make "D:\Quillora\logo.bmp".
inline std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (!out.empty() && out.back() != '\\')
        out += '\\';
    out += name;
    return out;
}

// A name that leads into a folder or onto a drive, not a bare name of the folder it is in.
inline bool hasFolder(std::string_view name)
{
    return name.find_first_of("\\/:") != std::string_view::npos;
}

class FileLookup {
public:
    enum class Kind { File, Folder };

    struct Entry {
        Kind kind = Kind::File;
        std::string path;     // the Windows path with every name spelled as on disk, the drive letter as asked
        bool link = false;    // a symbolic link to that file or folder: a disc does not show it to Windows
        bool readable = true; // its bytes can be read (a folder: listed)
        // What a look-up learnt of a file in the same walk, so that it is not walked again: where it lies on this
        // machine (as hostPath tells it) and its size (as fileSize tells it). Empty or nothing when not known.
        std::string host = {};
        std::optional<std::uint64_t> size = {};
    };

    virtual ~FileLookup() = default;

    // The file or folder a path names, or nothing. A drive's root ("D:\") is a folder when the drive is ready.
    virtual std::optional<Entry> find(std::string_view windowsPath) const = 0;

    // The bytes of a file, or nothing when it is missing or cannot be read.
    virtual std::optional<std::string> read(std::string_view windowsPath) const = 0;

    // The bytes of a file find gave, or nothing when it cannot be read (any more): a look-up that knows where the
    // file lies reads it there, its place checked again, without walking the path a second time.
    virtual std::optional<std::string> readFound(const Entry& entry) const { return read(entry.path); }

    // A file's size in bytes, when the look-up can tell it without reading the file.
    virtual std::optional<std::uint64_t> fileSize(std::string_view) const { return std::nullopt; }

    // Whether a path names something that is there but is neither a regular file nor a folder (a pipe, a
    // device, a socket): no reader gets a file's bytes from it, and a disc cannot hold it.
    virtual bool isSpecialFile(std::string_view) const { return false; }

    // The names of the files (not folders) of a folder, in any order; empty when there is no such folder.
    virtual std::vector<std::string> fileNames(std::string_view windowsFolder) const = 0;

    // Where a path lies on this machine, for messages ("/srv/cd-image/docs/guide.txt"); empty when the
    // drive is unknown.
    virtual std::string hostPath(std::string_view windowsPath) const = 0;

    // A name in one Unicode form (composed, NFC), so that a name stored decomposed can be told the author;
    // a look-up without the tables hands the name back as it is.
    virtual std::string composed(std::string_view name) const { return std::string(name); }
};

} // namespace quillora::menudef
