#include "disc/DiskTree.h"

#include "disc/Digest.h"
#include "platform/unix/Descriptor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillora::disc {

namespace {

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

qint64 nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileStamp stampOf(const struct stat& st)
{
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.mtimeNs = nanoseconds(st.st_mtim);
    stamp.ctimeNs = nanoseconds(st.st_ctim);
    // Written within the last second: a change in the same tick of the file system's clock would not move
    // the times, so such a file is read again. A second is far more than any tick, and holds a clock that
    // a network file system's server keeps a little apart.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 recent = nanoseconds(now) - 1000000000;
    stamp.racy = stamp.mtimeNs >= recent || stamp.ctimeNs >= recent;
    return stamp;
}

bool hashFile(DiskEntry& entry, QString* failure)
{
    const auto failed = [&] {
        *failure = entry.path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    };
    // Opened by hand, not through QFile, whose open asks the file system about the name twice more: for tens of
    // thousands of small files those questions cost more than the reading.
    // Not through a link, and not waiting on a FIFO: either may have taken the file's name since the listing.
    const platform::Descriptor file(
        ::open(QFile::encodeName(entry.hostPath).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid())
        return failed();
    // The stamp is taken before the first byte is read: a write while it is read moves it.
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        return failed();
    if (!S_ISREG(st.st_mode)) {
        *failure = entry.path + QStringLiteral(": not a regular file");
        return false;
    }
    const FileStamp stamp = stampOf(st);
    Digest sha(Digest::Algorithm::Sha256);
    // One buffer for each worker, not one for each of many small files.
    thread_local QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer.data(), static_cast<std::size_t>(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed();
        if (n == 0)
            break;
        sha.add(QByteArrayView(buffer.constData(), n));
        total += n;
    }
    entry.size = total;
    entry.sha256 = sha.hex();
    entry.stamp = stamp;
    return true;
}

// Every file of the list hashed, several at a time; the lines of those that could not be read, sorted. widen,
// asked now and then by the calling thread, says when the cores held back may be used as well.
QStringList hashAll(std::vector<DiskEntry*> files, unsigned workers = 0, const std::function<bool()>& widen = {})
{
    // Largest first, so one big file at the end does not leave the other workers idle.
    std::sort(files.begin(), files.end(), [](const DiskEntry* a, const DiskEntry* b) { return a->size > b->size; });

    std::atomic<std::size_t> next{0};
    std::mutex failuresLock;
    QStringList failed;
    const auto hashOne = [&](std::size_t i) {
        QString failure;
        if (!hashFile(*files[i], &failure)) {
            const std::lock_guard lock(failuresLock);
            failed << failure;
        }
    };
    const auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++)
            hashOne(i);
    };
    const unsigned most = std::clamp(DiskTree::usableCores(), 1u, 4u);
    if (workers == 0)
        workers = most;
    std::vector<std::thread> threads;
    const auto spawn = [&](unsigned upTo) {
        while (threads.size() + 1 < upTo && threads.size() + 1 < files.size())
            threads.emplace_back(work);
    };
    spawn(workers);
    if (widen && workers < most) {
        using Clock = std::chrono::steady_clock;
        auto ask = Clock::now();
        bool widened = false;
        for (std::size_t i = next++; i < files.size(); i = next++) {
            hashOne(i);
            if (!widened && Clock::now() >= ask) {
                ask = Clock::now() + std::chrono::milliseconds(10);
                if (widen()) {
                    widened = true;
                    spawn(most);
                }
            }
        }
    } else {
        work();
    }
    for (std::thread& thread : threads)
        thread.join();
    failed.sort();
    return failed;
}

} // namespace

DiskTree DiskTree::scan(const QString& root, QString* error)
{
    DiskTree tree;
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable()) {
        *error = QStringLiteral("%1 is not a folder that can be read").arg(root);
        return tree;
    }
    tree.root_ = QDir::cleanPath(info.absoluteFilePath());

    // One listing of each folder and one lstat of each name, read from the file system itself: a name that is
    // not valid UTF-8 has no entry (none can be made for it) and is kept as bytes, yet xorriso would put it on
    // the disc. A symbolic link is not followed; a folder that cannot be read holds nothing.
    std::map<QByteArray, std::vector<QByteArray>> undecodable; // by folder, the folders in the tree's order
    const QByteArray hostRoot = QFile::encodeName(tree.root_);
    const auto walk = [&](const auto& self, const QByteArray& folder, const QString& folderPath) -> void {
        const QByteArray host = folder.isEmpty() ? hostRoot : hostRoot + '/' + folder;
        DIR* dir = ::opendir(host.constData());
        if (!dir)
            return;
        const int dirFd = ::dirfd(dir);
        std::vector<std::pair<QByteArray, QString>> folders;
        while (const dirent* item = ::readdir(dir)) {
            const QByteArray name(item->d_name);
            if (name == "." || name == "..")
                continue;
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QString decoded = decoder(name);
            if (decoder.hasError()) {
                undecodable[folder].push_back((folder.isEmpty() ? QByteArray() : folder + '/') + name);
                continue;
            }
            DiskEntry entry;
            entry.path = folderPath.isEmpty() ? decoded : folderPath + QLatin1Char('/') + decoded;
            entry.hostPath = tree.root_ + QLatin1Char('/') + entry.path;
            struct stat st {};
            if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                entry.kind = DiskEntry::Kind::Special; // NOLINT(bugprone-branch-clone): unseen, it counts as a device
            else if (S_ISLNK(st.st_mode))
                entry.kind = DiskEntry::Kind::Link;
            else if (S_ISDIR(st.st_mode))
                entry.kind = DiskEntry::Kind::Folder;
            else if (S_ISREG(st.st_mode))
                entry.kind = DiskEntry::Kind::File;
            else
                entry.kind = DiskEntry::Kind::Special;
            if (entry.kind == DiskEntry::Kind::File) {
                entry.size = st.st_size;
                entry.stamp = stampOf(st);
            }
            if (entry.kind == DiskEntry::Kind::Folder)
                folders.emplace_back(folder.isEmpty() ? name : folder + '/' + name, entry.path);
            tree.entries_.push_back(std::move(entry));
        }
        ::closedir(dir);
        for (const auto& [bytes, path] : folders)
            self(self, bytes, path);
    };
    walk(walk, QByteArray(), QString());
    tree.sort();
    for (auto& [folder, names] : undecodable)
        for (QByteArray& name : names)
            tree.undecodable_.push_back(std::move(name));
    return tree;
}

void DiskTree::sort()
{
    // By the paths' UTF-8 bytes, each path encoded once rather than at every comparison.
    std::vector<std::pair<QByteArray, std::size_t>> keys;
    keys.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        keys.emplace_back(entries_[i].path.toUtf8(), i);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DiskEntry> sorted;
    sorted.reserve(entries_.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(entries_[key.second]));
    entries_ = std::move(sorted);
    reindex();
}

void DiskTree::reindex()
{
    index_.clear();
    index_.reserve(static_cast<qsizetype>(entries_.size()));
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_.insert(entries_[i].path, i);
}

const DiskEntry* DiskTree::find(const QString& path) const
{
    const auto it = index_.constFind(path);
    return it == index_.constEnd() ? nullptr : &entries_[*it];
}

const DiskEntry* DiskTree::findIgnoringCase(const QString& path) const
{
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const DiskEntry* found = nullptr;
    QString folder;
    for (const QString& name : names) {
        const QString exact = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
        found = find(exact);
        if (!found) {
            for (const DiskEntry& entry : entries_) {
                if (parentOf(entry.path) == folder && nameOf(entry.path).compare(name, Qt::CaseInsensitive) == 0) {
                    found = &entry;
                    break;
                }
            }
        }
        if (!found)
            return nullptr;
        folder = found->path;
    }
    return found;
}

QStringList DiskTree::foldersHolding(const QString& fileName) const
{
    QStringList folders;
    for (const DiskEntry& entry : entries_) {
        if (entry.kind != DiskEntry::Kind::File || nameOf(entry.path).compare(fileName, Qt::CaseInsensitive) != 0)
            continue;
        const QString folder = parentOf(entry.path);
        if (!folders.contains(folder))
            folders << folder;
    }
    std::stable_sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        return (a.isEmpty() ? 0 : a.count(QLatin1Char('/')) + 1) < (b.isEmpty() ? 0 : b.count(QLatin1Char('/')) + 1);
    });
    return folders;
}

std::optional<QByteArray> DiskTree::checkedBytes(const QString& path, qint64 limit, QString* error)
{
    const auto refuse = [&](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (const auto it = checked_.constFind(path); it != checked_.constEnd())
        return *it;
    const auto at = index_.constFind(path);
    if (at == index_.constEnd() || entries_[*at].kind != DiskEntry::Kind::File)
        return refuse(QStringLiteral("not a file"));
    DiskEntry& entry = entries_[*at];
    const platform::Descriptor file(
        ::open(QFile::encodeName(entry.hostPath).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid())
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    const int fd = file.get();
    // The stamp is taken before the first byte is read: a write while it is read moves it.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        return refuse(QStringLiteral("not a regular file"));
    if (limit >= 0 && st.st_size > limit)
        return refuse(QStringLiteral("%1 bytes, more than %2").arg(st.st_size).arg(limit));
    // No more than the file held when it was opened: bytes written on meanwhile are a change the verification
    // finds, not more memory.
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + total, static_cast<std::size_t>(bytes.size() - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refuse(QString::fromLocal8Bit(std::strerror(errno)));
        if (n == 0)
            break;
        total += n;
    }
    bytes.truncate(total);
    entry.size = bytes.size();
    entry.sha256 = Digest::hex(Digest::Algorithm::Sha256, bytes);
    entry.stamp = stampOf(st);
    checked_.insert(path, bytes);
    return bytes;
}

void DiskTree::removeFile(const QString& path)
{
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(),
                       [&](const DiskEntry& e) { return e.path == path && e.kind == DiskEntry::Kind::File; }),
        entries_.end());
    checked_.remove(path);
    reindex(); // still in order
}

void DiskTree::removeTree(const QString& path)
{
    const QString below = path + QLatin1Char('/');
    const QByteArray bytesBelow = below.toUtf8();
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const DiskEntry& e) { return e.path == path || e.path.startsWith(below); }),
                   entries_.end());
    undecodable_.erase(std::remove_if(undecodable_.begin(), undecodable_.end(),
                                      [&](const QByteArray& name) { return name.startsWith(bytesBelow); }),
                       undecodable_.end());
    for (auto it = checked_.begin(); it != checked_.end();)
        it = it.key() == path || it.key().startsWith(below) ? checked_.erase(it) : std::next(it);
    reindex(); // still in order
}

void DiskTree::addFile(const QString& path, const QString& hostPath, const QByteArray& bytes)
{
    DiskEntry entry;
    entry.path = path;
    entry.hostPath = hostPath;
    entry.size = bytes.size();
    entry.sha256 = Digest::hex(Digest::Algorithm::Sha256, bytes);
    // Into its place in the order sort() keeps.
    const QByteArray key = path.toUtf8();
    const auto at = std::partition_point(entries_.begin(), entries_.end(),
                                         [&](const DiskEntry& e) { return e.path.toUtf8() < key; });
    entries_.insert(at, std::move(entry));
    reindex();
}

unsigned DiskTree::usableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

bool DiskTree::hash(QStringList* failures, unsigned workers, const std::function<bool()>& widen)
{
    std::vector<DiskEntry*> files;
    for (DiskEntry& entry : entries_)
        if (entry.kind == DiskEntry::Kind::File && entry.sha256.isEmpty())
            files.push_back(&entry);
    const QStringList failed = hashAll(std::move(files), workers, widen);
    if (failures)
        *failures = failed;
    return failed.isEmpty();
}

bool DiskTree::hashChangedSince(const DiskTree& earlier, QStringList* failures)
{
    std::vector<DiskEntry*> files;
    for (DiskEntry& entry : entries_) {
        if (entry.kind != DiskEntry::Kind::File || !entry.sha256.isEmpty())
            continue;
        const DiskEntry* before = earlier.find(entry.path);
        // The stamp the scan took.
        if (before && before->kind == DiskEntry::Kind::File && !before->sha256.isEmpty() &&
            before->hostPath == entry.hostPath && entry.stamp.sameFile(before->stamp)) {
            entry.size = before->size;
            entry.sha256 = before->sha256;
            entry.stamp = before->stamp;
            continue;
        }
        files.push_back(&entry);
    }
    const QStringList failed = hashAll(std::move(files));
    if (failures)
        *failures = failed;
    return failed.isEmpty();
}

QByteArray DiskTree::md5Of(const QString& hostPath)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Digest md5(Digest::Algorithm::Md5);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (n == 0)
            break;
        md5.add(QByteArrayView(buffer.constData(), n));
    }
    return md5.hex();
}

} // namespace quillora::disc
