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
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <list>
#include <memory>
#include <mutex>
#include <string_view>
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

namespace {

// One walk of a folder with readdir: every entry's name as its bytes and its type as the walk told it, "." and ".."
// left out. The listings below all come from it, so a folder of many entries is walked once however many of them
// are asked for, while its modification time says it has not changed since.
struct Walk {
    std::string names;                // every entry's name, one after another
    std::vector<std::size_t> starts;  // where each begins, and where the last ends
    std::vector<unsigned char> types; // each one's d_type
    std::size_t size() const { return types.size(); }
    std::string_view name(std::size_t i) const
    {
        return std::string_view(names).substr(starts[i], starts[i + 1] - starts[i]);
    }
};

struct KeptWalk {
    std::string folder;
    struct timespec modified {};
    dev_t device = 0;
    ino_t inode = 0;
    std::shared_ptr<const Walk> walk;
};

// A change within this long of a walk may share its modification time with the walk's own (coarse file system
// clocks, FAT's two seconds): such a walk is not kept, as FolderListing keeps no such listing.
constexpr time_t kTrustAfterSeconds = 3;
constexpr std::size_t kKeptWalks = 4;

std::mutex walkGuard;
std::list<KeptWalk> keptWalks; // most recently used first

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::shared_ptr<const Walk> walkOf(const QString& hostFolder)
{
    const std::string folder = QFile::encodeName(hostFolder).toStdString();
    struct stat info {};
    // The time is read before the walk, so a change while the folder is walked moves it past the kept one.
    const bool timed = ::stat(folder.c_str(), &info) == 0;
    {
        const std::lock_guard<std::mutex> lock(walkGuard);
        const auto kept =
            std::find_if(keptWalks.begin(), keptWalks.end(), [&](const KeptWalk& k) { return k.folder == folder; });
        if (kept != keptWalks.end()) {
            if (timed && sameTime(kept->modified, info.st_mtim) && kept->device == info.st_dev &&
                kept->inode == info.st_ino) {
                keptWalks.splice(keptWalks.begin(), keptWalks, kept);
                return keptWalks.front().walk;
            }
            keptWalks.erase(kept);
        }
    }
    auto walk = std::make_shared<Walk>();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return nullptr;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        const std::size_t size = std::strlen(name);
        if ((size == 1 && name[0] == '.') || (size == 2 && name[0] == '.' && name[1] == '.'))
            continue;
        walk->starts.push_back(walk->names.size());
        walk->names.append(name, size);
        walk->types.push_back(entry->d_type);
    }
    ::closedir(dir);
    walk->starts.push_back(walk->names.size());
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (timed && now.tv_sec - info.st_mtim.tv_sec > kTrustAfterSeconds) {
        const std::lock_guard<std::mutex> lock(walkGuard);
        keptWalks.push_front(KeptWalk{folder, info.st_mtim, info.st_dev, info.st_ino, walk});
        if (keptWalks.size() > kKeptWalks)
            keptWalks.pop_back();
    }
    return walk;
}

} // namespace

std::vector<std::string> undecodableNames(const QString& hostFolder)
{
    std::vector<std::string> names;
    const auto walk = walkOf(hostFolder);
    if (!walk)
        return names;
    for (std::size_t i = 0; i < walk->size(); ++i)
        if (const std::string_view name = walk->name(i); !decodes(name.data(), name.size()))
            names.emplace_back(name);
    return names;
}

std::vector<std::string> fileEntries(const QString& hostFolder)
{
    // A name that decodes is its own UTF-8, the bytes QString::toStdString would give back.
    std::vector<std::string> names;
    const auto walk = walkOf(hostFolder);
    if (!walk)
        return names;
    std::string path = QFile::encodeName(hostFolder).toStdString() + '/';
    const std::size_t folderSize = path.size();
    for (std::size_t i = 0; i < walk->size(); ++i) {
        const std::string_view name = walk->name(i);
        if (name.front() == '.' || !decodes(name.data(), name.size()))
            continue; // hidden, as QDir takes a leading dot, and what Qt cannot name
        // QDir::Files keeps a regular file, and a link that leads to anything but a folder; a broken link, a
        // folder, a device, a pipe or a socket is left out. What a link leads to is asked now, not kept.
        const unsigned char type = walk->types[i];
        bool file = type == DT_REG;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            path.resize(folderSize);
            path += name;
            struct stat own {};
            struct stat target {};
            const bool link = type == DT_LNK || (::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode));
            if (link)
                file = ::stat(path.c_str(), &target) == 0 && !S_ISDIR(target.st_mode);
            else
                file = type == DT_UNKNOWN && S_ISREG(own.st_mode);
        }
        if (file)
            names.emplace_back(name);
    }
    return names;
}

void allEntries(const QString& hostFolder, QString& names, std::vector<qsizetype>& starts)
{
    const auto walk = walkOf(hostFolder);
    if (!walk)
        return;
    for (std::size_t i = 0; i < walk->size(); ++i) {
        const std::string_view name = walk->name(i);
        const char* bytes = name.data();
        const std::size_t size = name.size();
        if (!decodes(bytes, size))
            continue;
        starts.push_back(names.size());
        const bool ascii =
            std::all_of(bytes, bytes + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii)
            names.append(QLatin1String(bytes, static_cast<qsizetype>(size)));
        else
            names.append(QFile::decodeName(QByteArray::fromRawData(bytes, static_cast<qsizetype>(size))));
    }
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

menudef::Failure<BoundedRefusal> failedWith(int number)
{
    return menudef::failure(BoundedRefusal{0, false, QString::fromLocal8Bit(std::strerror(number))});
}

struct Regular {
    Descriptor fd;
    std::uint64_t size = 0; // as fstat gave it
};

// The regular file at hostPath's real place, opened without waiting.
menudef::Result<Regular, BoundedRefusal> openRegular(const QString& hostPath, std::uint64_t limit)
{
    char real[PATH_MAX];
    if (hostPath.isEmpty() || !::realpath(QFile::encodeName(hostPath).constData(), real))
        return failedWith(errno);
    Descriptor fd(::open(real, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0)
        return failedWith(errno);
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (!S_ISREG(info.st_mode))
        return menudef::failure(BoundedRefusal{0, true, {}});
    if (size > limit)
        return menudef::failure(BoundedRefusal{size, false, {}});
    return Regular{std::move(fd), size};
}

} // namespace

menudef::Result<void, BoundedRefusal> openBoundedFile(QFile& file, const QString& hostPath, std::uint64_t limit)
{
    auto opened = openRegular(hostPath, limit);
    if (!opened)
        return menudef::failure(opened.reason());
    if (!file.open(opened->fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return menudef::failure(BoundedRefusal{0, false, file.errorString()});
    opened->fd.release(); // the file closes it
    return {};
}

menudef::Result<std::string, BoundedRefusal> readBoundedFile(const QString& hostPath, std::uint64_t limit)
{
    const auto opened = openRegular(hostPath, limit);
    if (!opened)
        return menudef::failure(opened.reason());
    const int fd = opened->fd.get();
    const std::uint64_t size = opened->size;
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
            return failedWith(errno);
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    if (done > limit)
        return menudef::failure(BoundedRefusal{done, false, {}});
    bytes.resize(done);
    return bytes;
}

} // namespace quillora::platform::detail
