/*
 * Answers the checker's look-ups through Win32, with paths and names in UTF-8 on the outside. find
 * walks a path name by name from the drive's root and builds the spelling on disk; the folders it
 * meets go into folders_ through keepFolder, and knownFolder lets later walks skip the disc for
 * them. The other look-ups hand the path to Windows as given. The class builds on the free
 * functions below it, which join paths and read files.
 */
#include "runtime/WinFiles.h"

#include "runtime/Handles.h"
#include "runtime/Wide.h"

#include <windows.h>

namespace quillora::runtime {

namespace {

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Wildcards are plain characters to the checker; to FindFirstFile they are patterns, and no file name
// holds one, so a name with one names nothing.
bool hasWildcard(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

} // namespace

const std::string* WinFileLookup::knownFolder(std::string_view asked) const
{
    for (const Folder& folder : folders_)
        if (folder.asked == asked)
            return &folder.onDisk;
    return nullptr;
}

// One entry for each asked path: a folder met again gets its new spelling in place, so
// knownFolder's first match is its only one. folders_ is mutable, which lets the const look-ups
// fill it.
void WinFileLookup::keepFolder(const std::string& asked, const std::string& onDisk) const
{
    for (Folder& folder : folders_)
        if (folder.asked == asked) {
            folder.onDisk = onDisk;
            return;
        }
    folders_.push_back({asked, onDisk});
}

std::optional<menudef::FileLookup::Entry> WinFileLookup::find(std::string_view windowsPath) const
{
    // Only a full path from a drive's root goes on: "D:docs" and a network path are answered with
    // nothing.
    if (windowsPath.size() < 3 || windowsPath[1] != ':' || !isSeparator(windowsPath[2]) || hasWildcard(windowsPath))
        return std::nullopt;
    std::vector<std::string_view> names;
    for (std::size_t at = 3; at < windowsPath.size();) {
        std::size_t end = at;
        while (end < windowsPath.size() && !isSeparator(windowsPath[end]))
            ++end;
        const std::string_view name = windowsPath.substr(at, end - at);
        // Steps over the separator too. A doubled one gives an empty name, which is dropped, so
        // "D:\a\\b" and "D:/a/b" come to the same key in folders_.
        at = end + 1;
        if (name.empty())
            continue;
        // Never out of the drive, nor anywhere a walk would not go by names alone.
        if (name == "." || name == "..")
            return std::nullopt;
        names.push_back(name);
    }
    std::string asked(windowsPath.substr(0, 2));
    asked += '\\';
    Entry entry{Kind::Folder, asked};
    if (!knownFolder(asked)) {
        // A drive's root has no directory entry for FindFirstFile to find, so its attributes tell
        // whether it is there.
        if (GetFileAttributesW(wide(asked).c_str()) == INVALID_FILE_ATTRIBUTES)
            return std::nullopt;
        keepFolder(asked, asked);
    }
    // Each name as the disc spells it: FindFirstFile answers with the name on disk.
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Two paths grow side by side: asked, in the caller's spelling, is the key, while
        // entry.path takes the spelling on disk.
        asked = joinPath(asked, names[i]);
        const bool last = i + 1 == names.size();
        if (const std::string* known = knownFolder(asked)) {
            // The kind is still Folder here, since a file before the last name has already ended
            // the walk.
            entry.path = *known;
            continue;
        }
        WIN32_FIND_DATAW data{};
        const Find search(FindFirstFileW(wide(joinPath(entry.path, names[i])).c_str(), &data));
        if (!search)
            return std::nullopt;
        entry.path = joinPath(entry.path, narrow(data.cFileName));
        entry.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
        // A file cannot hold the names that follow it.
        if (entry.kind == Kind::File && !last)
            return std::nullopt;
        if (entry.kind == Kind::Folder)
            keepFolder(asked, entry.path);
    }
    return entry;
}

std::optional<std::string> WinFileLookup::read(std::string_view windowsPath) const
{
    return readFileBytes(windowsPath);
}

std::optional<std::uint64_t> WinFileLookup::fileSize(std::string_view windowsPath) const
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide(windowsPath).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    // The size comes in two halves of 32 bits: high 1 and low 0 make 4294967296.
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<std::string> WinFileLookup::fileNames(std::string_view windowsFolder) const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW data{};
    const Find search(FindFirstFileW(wide(joinPath(windowsFolder, "*")).c_str(), &data));
    // A folder that cannot be listed gives the same empty list as one without files.
    if (!search)
        return names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(narrow(data.cFileName));
    } while (FindNextFileW(search.get(), &data));
    return names;
}

std::string programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer's size means the path was cut, so the buffer doubles, from
        // 260 to 520, and Windows is asked again.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string folder = folderOf(narrow(path));
    if (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (!out.empty() && !isSeparator(out.back()))
        out += '\\';
    out += name;
    return out;
}

std::string folderOf(std::string_view path)
{
    const std::size_t last = path.find_last_of("\\/");
    if (last == std::string_view::npos)
        return {};
    // A file in a drive's root keeps the root's backslash.
    if (last == 2 && path.size() > 1 && path[1] == ':')
        return std::string(path.substr(0, 3));
    return std::string(path.substr(0, last));
}

std::optional<std::string> readFileBytes(std::string_view windowsPath, std::size_t limit)
{
    const File file(CreateFileW(wide(windowsPath).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    LARGE_INTEGER size{};
    // Checked before the buffer is made, so a file over the limit costs no memory.
    if (!GetFileSizeEx(file.get(), &size) || static_cast<ULONGLONG>(size.QuadPart) > limit)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr))
            return std::nullopt;
        // The file ended before the size it gave: the resize below drops the zero bytes that were
        // not filled.
        if (got == 0)
            break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

} // namespace quillora::runtime
