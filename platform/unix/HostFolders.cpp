#include "platform/HostFolders.h"

#include "platform/unix/Descriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillora::platform::detail {

bool fileArgumentsAreHostPaths()
{
    return true;
}

bool ownFolderIsUsable(const QString& hostFolder)
{
    // Where packages and installs put programs; a menu folder never lives there.
    static const QStringList systemTrees = {
        QStringLiteral("/usr"), QStringLiteral("/bin"),  QStringLiteral("/sbin"), QStringLiteral("/lib"),
        QStringLiteral("/opt"), QStringLiteral("/snap"), QStringLiteral("/app"),  QStringLiteral("/nix"),
    };
    const QString folder = QDir::cleanPath(QFileInfo(hostFolder).absoluteFilePath());
    for (const QString& tree : systemTrees)
        if (folder == tree || folder.startsWith(tree + QLatin1Char('/')))
            return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool standardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

namespace {

// Whether a name's bytes decode in the file system's encoding and encode back the same, as Qt's listings ask
// of every name they keep. ASCII does in every encoding Qt uses for names.
bool decodes(const char* raw, std::size_t size)
{
    bool ascii = true;
    for (std::size_t i = 0; ascii && i < size; ++i)
        ascii = static_cast<unsigned char>(raw[i]) < 0x80;
    if (ascii)
        return true;
    const QByteArray bytes = QByteArray::fromRawData(raw, static_cast<qsizetype>(size));
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

} // namespace

std::vector<std::string> undecodableNames(const QString& hostFolder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(QFile::encodeName(hostFolder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::size_t size = std::strlen(entry->d_name);
        if (!decodes(entry->d_name, size))
            names.emplace_back(entry->d_name, size);
    }
    ::closedir(dir);
    return names;
}

std::vector<std::string> fileEntries(const QString& hostFolder)
{
    // A name that decodes is its own UTF-8, the bytes QString::toStdString would give back.
    std::vector<std::string> names;
    DIR* dir = ::opendir(QFile::encodeName(hostFolder).constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        const std::size_t size = std::strlen(name);
        if (name[0] == '.' || !decodes(name, size))
            continue; // hidden, as QDir takes a leading dot, "." and "..", and what Qt cannot name
        // QDir::Files keeps a regular file, and a link that leads to anything but a folder; a broken link, a
        // folder, a device, a pipe or a socket is left out.
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat own {};
            struct stat target {};
            const bool link = entry->d_type == DT_LNK ||
                              (::fstatat(fd, name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode));
            if (link)
                file = ::fstatat(fd, name, &target, 0) == 0 && !S_ISDIR(target.st_mode);
            else
                file = entry->d_type == DT_UNKNOWN && S_ISREG(own.st_mode);
        }
        if (file)
            names.emplace_back(name, size);
    }
    ::closedir(dir);
    return names;
}

void allEntries(const QString& hostFolder, QString& names, std::vector<qsizetype>& starts)
{
    DIR* dir = ::opendir(QFile::encodeName(hostFolder).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        const std::size_t size = std::strlen(name);
        if ((size == 1 && name[0] == '.') || (size == 2 && name[0] == '.' && name[1] == '.') || !decodes(name, size))
            continue;
        starts.push_back(names.size());
        const bool ascii = std::all_of(name, name + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii)
            names.append(QLatin1String(name, static_cast<qsizetype>(size)));
        else
            names.append(QFile::decodeName(QByteArray::fromRawData(name, static_cast<qsizetype>(size))));
    }
    ::closedir(dir);
}

EntryKind entryKind(const QString& hostPath)
{
    struct stat info {};
    if (hostPath.isEmpty() || ::stat(QFile::encodeName(hostPath).constData(), &info) != 0)
        return EntryKind::None;
    return S_ISREG(info.st_mode) ? EntryKind::File : S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

bool noLinksBelow(const QString& hostPath, qsizetype from)
{
    if (from <= 0 || from >= hostPath.size() || hostPath.at(from - 1) != QLatin1Char('/'))
        return false;
    std::string path = QFile::encodeName(hostPath.left(from)).toStdString();
    for (const QString& name : hostPath.mid(from).split(QLatin1Char('/'))) {
        // Such a name would make the path's text say other than where it leads.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            return false;
        path += QFile::encodeName(name).toStdString();
        struct stat own {};
        if (::lstat(path.c_str(), &own) != 0 || S_ISLNK(own.st_mode))
            return false;
        path += '/';
    }
    return true;
}

FolderIdentity folderIdentity(const QString& hostFolder)
{
    FolderIdentity identity;
    char real[PATH_MAX];
    struct stat info {};
    if (hostFolder.isEmpty() || !::realpath(QFile::encodeName(hostFolder).constData(), real) ||
        ::stat(real, &info) != 0 || !S_ISDIR(info.st_mode))
        return identity;
    identity.real = QFile::decodeName(real);
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.known = true;
    return identity;
}

namespace {

// A descriptor of the regular file at hostPath's real place, opened without waiting; none with the reason in
// `why`.
Descriptor openRegular(const QString& hostPath, std::uint64_t limit, BoundedRead& why, std::uint64_t* size)
{
    char real[PATH_MAX];
    if (hostPath.isEmpty() || !::realpath(QFile::encodeName(hostPath).constData(), real)) {
        why.error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    Descriptor fd(::open(real, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
        why.error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    *size = static_cast<std::uint64_t>(info.st_size);
    if (!S_ISREG(info.st_mode) || *size > limit) {
        why.notRegular = !S_ISREG(info.st_mode);
        why.tooLarge = S_ISREG(info.st_mode) ? *size : 0;
        return {};
    }
    return fd;
}

} // namespace

bool openBoundedFile(QFile& file, const QString& hostPath, std::uint64_t limit, BoundedRead& why)
{
    std::uint64_t size = 0;
    Descriptor fd = openRegular(hostPath, limit, why, &size);
    if (!fd.valid())
        return false;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        why.error = file.errorString();
        return false;
    }
    fd.release(); // the file closes it
    return true;
}

BoundedRead readBoundedFile(const QString& hostPath, std::uint64_t limit)
{
    BoundedRead result;
    const auto failed = [&](int number) {
        result.error = QString::fromLocal8Bit(std::strerror(number));
        return result;
    };
    std::uint64_t size = 0;
    const Descriptor file = openRegular(hostPath, limit, result, &size);
    if (!file.valid())
        return result;
    const int fd = file.get();
    // The size fstat gave, and one byte more to see a file that grew meanwhile past the limit.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > limit)
                break;
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit + 1, done + 65536)));
        }
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failed(errno);
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    if (done > limit) {
        result.tooLarge = done;
        return result;
    }
    bytes.resize(done);
    result.bytes = std::move(bytes);
    return result;
}

} // namespace quillora::platform::detail
