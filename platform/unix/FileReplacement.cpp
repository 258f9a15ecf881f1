#include "platform/FileReplacement.h"

#include "platform/SaveTemporaries.h"
#include "platform/unix/Descriptor.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace quillora::platform::detail {

namespace {

constexpr const char* kAccessList = "system.posix_acl_access";

menudef::Failure<QString> failed(int number)
{
    return failure(QString::fromLocal8Bit(std::strerror(number)));
}

menudef::Failure<QString> failed(const QString& reason)
{
    return failure(reason);
}

std::vector<char> attribute(int fd, const char* name)
{
    std::vector<char> value;
    for (int tries = 0; tries < 3; ++tries) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0)
            return {};
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = size ? ::fgetxattr(fd, name, value.data(), value.size()) : 0;
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE)
            return {};
    }
    return {};
}

std::vector<std::string> attributeNames(int fd)
{
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0)
        return {};
    std::vector<char> list(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    std::vector<std::string> names;
    for (ssize_t at = 0; got > 0 && at < got;) {
        names.emplace_back(list.data() + at);
        at += static_cast<ssize_t>(names.back().size()) + 1;
    }
    return names;
}

// The owning group's own entry of an access list (its mode bits hold the list's mask instead), as rwx bits.
int owningGroupBits(const std::vector<char>& list)
{
    // Linux's form: a 4-byte version, then entries of a 16-bit tag, 16-bit permissions and a 32-bit id.
    constexpr unsigned kGroupObject = 0x04;
    for (std::size_t at = 4; at + 8 <= list.size(); at += 8) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(list[at + i]); };
        if ((byte(0) | byte(1) << 8) == kGroupObject)
            return (byte(2) | byte(3) << 8) & 07;
    }
    return -1;
}

// Removes what killed saves of `name` left in the folder. A save holds a lock on its temporary file from its
// creation to its rename, so a file still locked belongs to a save that is running and is left alone.
void removeLeftTemporaries(int folder, const std::string& name, const std::string& own)
{
    Descriptor listed(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listed.valid())
        return;
    DIR* dir = ::fdopendir(listed.get());
    if (!dir)
        return;
    listed.release(); // closedir closes it
    std::vector<std::string> left;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name != own && isSaveTemporaryOf(entry->d_name, name))
            left.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& entry : left) {
        const Descriptor file(::openat(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(folder, entry.c_str(), 0);
    }
}

} // namespace

struct FileReplacement::State {
    Descriptor folder;
    Descriptor file;
    Descriptor old;
    struct stat oldStat {};
    bool hasOld = false;
    std::string name;
    std::string temporary;
    bool committed = false;
};

FileReplacement::FileReplacement() : state_(std::make_unique<State>()) {}

FileReplacement::~FileReplacement()
{
    if (!state_->committed && !state_->temporary.empty() && state_->folder.valid())
        ::unlinkat(state_->folder.get(), state_->temporary.c_str(), 0);
}

namespace {

bool sameFolder(int fd, const FolderIdentity& atStart)
{
    struct stat info {};
    return !atStart.known || (::fstat(fd, &info) == 0 && static_cast<std::uint64_t>(info.st_dev) == atStart.device &&
                              static_cast<std::uint64_t>(info.st_ino) == atStart.inode);
}

} // namespace

Result<void> FileReplacement::open(const FolderChain& chain, const QString& name)
{
    State& s = *state_;
    s.folder.reset(::open(QFile::encodeName(chain.root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!s.folder.valid())
        return failed(errno);
    const QString replaced = QStringLiteral("The program folder is no longer the folder the program started in");
    if (!sameFolder(s.folder.get(), chain.rootAtStart))
        return failed(chain.programDepth >= 0 ? replaced
                                              : QStringLiteral("The drive's folder is no longer the one it was "
                                                               "when the program started"));
    if (chain.programDepth == 0 && !sameFolder(s.folder.get(), chain.programAtStart))
        return failed(replaced);
    for (qsizetype depth = 0; depth < chain.names.size(); ++depth) {
        const int next = ::openat(s.folder.get(), QFile::encodeName(chain.names.at(depth)).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            if (errno == ELOOP || errno == ENOTDIR)
                return failed(depth < chain.programDepth ? replaced
                                                         : QStringLiteral("The file lies outside the program folder"));
            return failed(errno);
        }
        s.folder.reset(next);
        if (depth + 1 == chain.programDepth && !sameFolder(s.folder.get(), chain.programAtStart))
            return failed(replaced);
    }

    s.name = QFile::encodeName(name).toStdString();
    s.old.reset(::openat(s.folder.get(), s.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (s.old.valid()) {
        if (::fstat(s.old.get(), &s.oldStat) != 0)
            return failed(errno);
        if (!S_ISREG(s.oldStat.st_mode))
            return failed(QStringLiteral("Not a regular file"));
        // A read-only file stays as it is, though its folder would let it be replaced.
        if (::faccessat(s.folder.get(), s.name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
            // Named as Qt names it, by its path, which the callers turn into the Windows path.
            QStringList parts = chain.names;
            parts.append(name);
            return failed(QStringLiteral("Existing file %1 is not writable")
                              .arg(QDir(chain.root).filePath(parts.join(QLatin1Char('/')))));
        }
        s.hasOld = true;
    } else if (errno == ELOOP) {
        // A link put in the file's place since it was looked at.
        return failed(QStringLiteral("The file lies outside the program folder"));
    } else if (errno != ENOENT) {
        return failed(errno);
    }

    for (int tries = 0; tries < 100; ++tries) {
        const std::string candidate = saveTemporaryName(s.name, QRandomGenerator::global()->generate());
        const int fd = ::openat(s.folder.get(), candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                s.hasOld ? 0600 : 0666);
        if (fd >= 0) {
            s.file.reset(fd);
            s.temporary = candidate;
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return {};
        }
        if (errno != EEXIST)
            return failed(errno);
    }
    return failed(EEXIST);
}

Result<void> FileReplacement::write(const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(state_->file.get(), data, static_cast<std::size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return failed(errno);
        }
        // A disk that takes no bytes and reports no error would be asked again for ever.
        if (written == 0)
            return failed(QStringLiteral("The disk took none of the bytes written"));
        data += written;
        size -= written;
    }
    return {};
}

Result<QString> FileReplacement::commit()
{
    State& s = *state_;
    if (s.hasOld) {
        const int fd = s.file.get();
        // Only root may give a file away; anyone may keep its group when they belong to it.
        if (::fchown(fd, s.oldStat.st_uid, s.oldStat.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), s.oldStat.st_gid);
        mode_t mode = s.oldStat.st_mode & 07777;
        for (const std::string& attributeName : attributeNames(s.old.get())) {
            const bool isList = attributeName == kAccessList;
            if (!isList && attributeName.rfind("user.", 0) != 0)
                continue;
            const std::vector<char> value = attribute(s.old.get(), attributeName.c_str());
            const bool kept = ::fsetxattr(fd, attributeName.c_str(), value.data(), value.size(), 0) == 0;
            if (isList && !kept) {
                // Without its list the file's group bits would give the owning group the list's mask.
                const int groupBits = owningGroupBits(value);
                if (groupBits >= 0)
                    mode = (mode & ~mode_t(070)) | (mode & mode_t(groupBits << 3));
            }
        }
        // A change of owner clears the set-id bits, so the old file's bits are set after it; the sticky bit too.
        (void)::fchmod(fd, mode);
    }
    if (::fdatasync(s.file.get()) != 0)
        return failed(errno);
    // The lock on the temporary file lasts to its rename, past the close whose result is checked.
    const Descriptor lock(::fcntl(s.file.get(), F_DUPFD_CLOEXEC, 0));
    if (!s.file.close())
        return failed(errno);
    if (::renameat(s.folder.get(), s.temporary.c_str(), s.folder.get(), s.name.c_str()) != 0)
        return failed(errno);
    s.committed = true;
    removeLeftTemporaries(s.folder.get(), s.name, s.temporary);
    // The new name is on the disk only once the folder is; the file is in place all the same.
    if (::fsync(s.folder.get()) != 0 && errno != EINVAL)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

} // namespace quillora::platform::detail
