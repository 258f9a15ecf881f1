#pragma once
// A file system held in memory for the checker's rules: Windows paths, found without regard to case.
// Also used by the fuzz target, which feeds it arbitrary files.
// And a tiny bitmap for the menus' title pictures.

#include "menudef/FileLookup.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace quillora::testing {

class MemoryFiles : public menudef::FileLookup {
public:
    // "D:\Quillora\logo.bmp": the folders on the way are made as well.
    void addFile(const std::string& path, std::string bytes)
    {
        addFolder(parent(path));
        entries_[key(path)] = {Kind::File, path, std::move(bytes), true, false};
    }
    // A file that is there but cannot be read.
    void addUnreadableFile(const std::string& path)
    {
        addFile(path, {});
        entries_[key(path)].readable = false;
    }
    // A symbolic link to a file, the file's bytes read through it.
    void addLink(const std::string& path, std::string bytes)
    {
        addFile(path, std::move(bytes));
        entries_[key(path)].link = true;
    }
    void addFolder(const std::string& path)
    {
        std::string p = path;
        while (p.size() > 3 && p.back() == '\\')
            p.pop_back();
        if (p.size() > 3)
            addFolder(parent(p));
        entries_.try_emplace(key(p), Stored{Kind::Folder, p, {}, true, false});
    }

    void remove(const std::string& path) { entries_.erase(key(path)); }

    // A fixture CD from the host's disk: the folder becomes the root of the drive, and a further folder may be
    // laid over it. In the overlay, the files .remove and .unreadable list paths (one a line, "/" between
    // names) to take away or to make unreadable.
    void loadFixture(const std::filesystem::path& folder, char drive, const std::filesystem::path& overlay = {})
    {
        addFolder(std::string(1, drive) + ":\\");
        copyTree(folder, drive);
        if (overlay.empty())
            return;
        copyTree(overlay, drive);
        for (const std::string& path : listed(overlay / ".remove", drive))
            remove(path);
        // Looked up with find, since indexing the map would create an entry for a path that is not
        // there. A path also listed in .remove is gone by now.
        for (const std::string& path : listed(overlay / ".unreadable", drive))
            if (const auto it = entries_.find(key(path)); it != entries_.end())
                it->second.readable = false;
    }

    std::optional<Entry> find(std::string_view windowsPath) const override
    {
        std::string p(windowsPath);
        while (p.size() > 3 && p.back() == '\\')
            p.pop_back();
        if (p.size() == 2 && p[1] == ':')
            p += '\\';
        const auto it = entries_.find(key(p));
        if (it == entries_.end())
            return std::nullopt;
        return Entry{it->second.kind, it->second.path, it->second.link, it->second.readable};
    }

    // An empty file gives an empty text, while a folder, an unreadable file or an unknown path
    // gives no value.
    std::optional<std::string> read(std::string_view windowsPath) const override
    {
        const auto it = entries_.find(key(std::string(windowsPath)));
        if (it == entries_.end() || it->second.kind != Kind::File || !it->second.readable)
            return std::nullopt;
        return it->second.bytes;
    }

    std::vector<std::string> fileNames(std::string_view windowsFolder) const override
    {
        std::vector<std::string> names;
        const auto folder = find(windowsFolder);
        if (!folder)
            return names;
        // Only direct children match, because parent takes off a single name; unreadable files are
        // listed too, in the order of the keys.
        for (const auto& [k, stored] : entries_)
            if (stored.kind == Kind::File && key(parent(stored.path)) == key(folder->path))
                names.push_back(stored.path.substr(stored.path.rfind('\\') + 1));
        return names;
    }

    std::string hostPath(std::string_view windowsPath) const override
    {
        // Pure text work with no lookup: D:\Quillora\logo.bmp becomes /host/D/Quillora/logo.bmp.
        // The min keeps substr from throwing on a path shorter than two characters.
        std::string out = "/host/" + std::string(1, windowsPath.empty() ? '?' : windowsPath[0]);
        for (char c : windowsPath.substr(std::min<std::size_t>(2, windowsPath.size())))
            out += c == '\\' ? '/' : c;
        while (out.size() > 1 && out.back() == '/')
            out.pop_back();
        return out;
    }

private:
    static std::string windowsPath(char drive, const std::filesystem::path& relative)
    {
        const std::u8string utf8 = relative.generic_u8string();
        std::string path = std::string(1, drive) + ":\\";
        for (char8_t c : utf8)
            path += c == u8'/' ? '\\' : static_cast<char>(c);
        return path;
    }

    static std::string bytesOf(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void copyTree(const std::filesystem::path& folder, char drive)
    {
        // The iterator promises no order among the entries of a folder; none is needed, as addFile
        // makes missing parents.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::filesystem::path relative = entry.path().lexically_relative(folder);
            if (relative.filename() == ".remove" || relative.filename() == ".unreadable")
                continue;
            if (entry.is_directory())
                addFolder(windowsPath(drive, relative));
            else
                addFile(windowsPath(drive, relative), bytesOf(entry.path()));
        }
    }

    static std::vector<std::string> listed(const std::filesystem::path& file, char drive)
    {
        std::vector<std::string> paths;
        // A list that does not exist reads as empty, so an overlay may leave it out.
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                paths.push_back(windowsPath(drive, std::filesystem::path(line)));
        return paths;
    }

    struct Stored {
        Kind kind = Kind::File;
        std::string path;
        std::string bytes;
        bool readable = true;
        bool link = false;
    };

    // Folds a to z only; the bytes of other UTF-8 letters stay as they are.
    static std::string key(std::string path)
    {
        for (char& c : path)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return path;
    }

    static std::string parent(const std::string& path)
    {
        const std::size_t slash = path.rfind('\\');
        if (slash == std::string::npos || slash <= 2)
            return path.substr(0, 3);
        return path.substr(0, slash);
    }

    std::map<std::string, Stored> entries_;
};

// A 1 x 1 bitmap of 24 bits a pixel.
inline std::string tinyBmp()
{
    std::string b = "BM";
    const unsigned char rest[] = {58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0,
                                  1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0, 0, 0, 0, 0, 0,
                                  0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 1, 2, 3, 0};
    b.append(reinterpret_cast<const char*>(rest), sizeof rest);
    return b;
}

} // namespace quillora::testing
