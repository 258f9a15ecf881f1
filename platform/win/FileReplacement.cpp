#include "platform/FileReplacement.h"

#include "platform/DriveTable.h"
#include "platform/SaveTemporaries.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtGlobal>
#include <algorithm>
#include <string>
#include <vector>
#include <windows.h>

namespace quillora::platform::detail {

namespace {

std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

menudef::Failure<QString> failedWith(DWORD number)
{
    return failure(qt_error_string(static_cast<int>(number)));
}

// A handle closed once, however the replacement ends.
struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE h) : handle(h) {}
    Handle(Handle&& other) noexcept : handle(other.handle) { other.handle = INVALID_HANDLE_VALUE; }
    Handle& operator=(Handle&&) = delete;
    ~Handle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    explicit operator bool() const { return handle != INVALID_HANDLE_VALUE; }
};

// Removes what killed saves of `name` left in the folder. A running save holds its temporary file open without
// letting it be deleted, so such a file stays.
void removeLeftTemporaries(const QString& folder, const QString& name, const QString& own)
{
    const std::string utf8 = name.toStdString();
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(native(folder + QStringLiteral("/*.tmp")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    std::vector<QString> left;
    do {
        const QString entry = QString::fromWCharArray(found.cFileName);
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && entry != own &&
            isSaveTemporaryOf(entry.toStdString(), utf8))
            left.push_back(entry);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const QString& entry : left)
        DeleteFileW(native(hostJoin(folder, entry)).c_str());
}

} // namespace

struct FileReplacement::State {
    // The folders from the root down, held open so that none of them can be moved or replaced during the save.
    std::vector<Handle> folders;
    Handle file;
    QString folder;
    QString name;
    QString target;
    QString temporary; // its name in the folder
    bool hasOld = false;
    DWORD oldAttributes = 0;
    bool committed = false;
};

FileReplacement::FileReplacement() : state_(std::make_unique<State>()) {}

FileReplacement::~FileReplacement()
{
    State& s = *state_;
    if (s.file) {
        CloseHandle(s.file.handle);
        s.file.handle = INVALID_HANDLE_VALUE;
    }
    if (!s.committed && !s.temporary.isEmpty())
        DeleteFileW(native(hostJoin(s.folder, s.temporary)).c_str());
}

Result<void> FileReplacement::open(const FolderChain& chain, const QString& name)
{
    State& s = *state_;
    // Each folder opened as itself, not through a link or junction, and shared with anyone but one who would
    // move or delete it: the path stays the chain the caller checked until the save ends.
    QString folder = chain.root;
    for (qsizetype depth = -1; depth < chain.names.size(); ++depth) {
        if (depth >= 0)
            folder = hostJoin(folder, chain.names.at(depth));
        Handle held(CreateFileW(native(folder).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!held)
            return failedWith(GetLastError());
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(held.handle, &info))
            return failedWith(GetLastError());
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && depth >= 0)
            return failure(depth < chain.programDepth
                               ? QStringLiteral("The program folder is no longer the folder the program "
                                                "started in")
                               : QStringLiteral("The file lies outside the program folder"));
        if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return failedWith(ERROR_DIRECTORY);
        s.folders.push_back(std::move(held));
    }
    s.folder = folder;
    s.name = name;
    s.target = hostJoin(folder, name);

    const DWORD attributes = GetFileAttributesW(native(s.target).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // A link or junction put in the file's place since it was looked at.
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return failure(QStringLiteral("The file lies outside the program folder"));
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
            return failure(QStringLiteral("Not a regular file"));
        // A read-only file stays as it is; named by its path, which the callers turn into the Windows path.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return failure(QStringLiteral("Existing file %1 is not writable").arg(s.target));
        s.hasOld = true;
        s.oldAttributes = attributes;
        // The old file keeps its name as spelled on the disk, however the caller spelled it.
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW(native(s.target).c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            s.name = QString::fromWCharArray(found.cFileName);
            s.target = hostJoin(folder, s.name);
        }
    } else if (const DWORD why = GetLastError(); why != ERROR_FILE_NOT_FOUND) {
        return failedWith(why);
    }

    const std::string utf8 = name.toStdString();
    for (int tries = 0; tries < 100; ++tries) {
        const QString candidate =
            QString::fromStdString(saveTemporaryName(utf8, QRandomGenerator::global()->generate()));
        // Not shared for writing or deleting while it is written: that tells a running save's file from a
        // killed one's.
        const HANDLE h = CreateFileW(native(hostJoin(folder, candidate)).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                     nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            s.file.handle = h;
            s.temporary = candidate;
            return {};
        }
        if (const DWORD why = GetLastError(); why != ERROR_FILE_EXISTS && why != ERROR_ALREADY_EXISTS)
            return failedWith(why);
    }
    return failedWith(ERROR_FILE_EXISTS);
}

Result<void> FileReplacement::write(const char* data, qint64 size)
{
    while (size > 0) {
        const DWORD part = static_cast<DWORD>(std::min<qint64>(size, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(state_->file.handle, data, part, &written, nullptr))
            return failedWith(GetLastError());
        // A disk that takes no bytes and reports no error would be asked again for ever.
        if (written == 0)
            return failure(QStringLiteral("The disk took none of the bytes written"));
        data += written;
        size -= written;
    }
    return {};
}

Result<QString> FileReplacement::commit()
{
    State& s = *state_;
    if (!FlushFileBuffers(s.file.handle))
        return failedWith(GetLastError());
    const HANDLE file = s.file.handle;
    s.file.handle = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file))
        return failedWith(GetLastError());
    const std::wstring temporary = native(hostJoin(s.folder, s.temporary));
    const std::wstring target = native(s.target);
    // The old file's own attributes on the new one, where the replacement itself does not carry them over.
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (s.hasOld && (s.oldAttributes & kKept))
        (void)SetFileAttributesW(temporary.c_str(), s.oldAttributes & kKept);
    // Over an old file its attributes, security and streams are kept; a new name is written through to the disk.
    const bool replaced =
        s.hasOld ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)
                 : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced)
        return failedWith(GetLastError());
    s.committed = true;
    removeLeftTemporaries(s.folder, s.name, s.temporary);
    // Windows has no folder sync: a name written through is on the disk.
    return QString();
}

} // namespace quillora::platform::detail
