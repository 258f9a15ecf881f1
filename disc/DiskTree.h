#pragma once
// The CD folder as it lies on disk: every entry below it, with sizes and, once hashed, checksums.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace quillora::disc {

// What the file system says of a file when it is hashed: a file whose stamp is the same later has not
// been written since (a write moves ctime, a replacement the inode), unless it was written so recently
// that a change within the same tick of the clock would leave the times as they were ("racy").
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    bool racy = true;
    bool sameFile(const FileStamp& other) const
    {
        return !racy && !other.racy && device == other.device && inode == other.inode && size == other.size &&
               mtimeNs == other.mtimeNs && ctimeNs == other.ctimeNs;
    }
};

struct DiskEntry {
    enum class Kind { File, Folder, Link, Special };
    QString path;     // from the CD's root, "/" between names ("Quillora/logo.bmp")
    QString hostPath; // where the bytes are read from
    Kind kind = Kind::File;
    qint64 size = 0;
    QByteArray sha256; // hex, once hashed
    FileStamp stamp;   // when it was hashed
};

class DiskTree {
public:
    // Every entry below root, sorted by path; symbolic links are not followed. Empty, with the reason in
    // *error, when root cannot be read.
    static DiskTree scan(const QString& root, QString* error);

    const QString& root() const { return root_; }
    const std::vector<DiskEntry>& entries() const { return entries_; }
    // Names below root that are not valid UTF-8, as bytes from the CD's root ("docs/caf\xE9.txt"): no entry
    // can be made for them, yet xorriso would put them on the disc.
    const std::vector<QByteArray>& undecodable() const { return undecodable_; }

    // An entry spelled exactly so, or nullptr.
    const DiskEntry* find(const QString& path) const;
    // The entry the names lead to without regard to letter case, each name as spelled first
    // ("" is the root, which is no entry: nullptr).
    const DiskEntry* findIgnoringCase(const QString& path) const;
    // The folders below the root holding a file of that name (letter case ignored), shallowest first.
    QStringList foldersHolding(const QString& fileName) const;

    // The bytes of a file of the tree as the checks read them: the first ask reads the file, once, and every later
    // ask gets those same bytes. The entry's size, checksum and stamp become those of that read, so the image is
    // held to the bytes that were checked, whatever the file holds later. Nothing when it is no file of the tree or
    // cannot be read (a link, a pipe or a device swapped in is not read) or holds more than limit bytes (-1: any
    // size; what was found when the file was opened is read), the reason in *error.
    std::optional<QByteArray> checkedBytes(const QString& path, qint64 limit = -1, QString* error = nullptr);

    // Takes a file out of the tree: it does not go onto the disc.
    void removeFile(const QString& path);
    // Takes an entry of any kind out of the tree, with everything below it.
    void removeTree(const QString& path);

    // Adds a file that is not in the folder (written elsewhere, placed at path on the disc).
    void addFile(const QString& path, const QString& hostPath, const QByteArray& bytes);

    // Reads every file not read yet (checkedBytes, addFile) and records its SHA-256, several files at a time (workers
    // at once; 0: as many as there are cores to run on, up to 4; more once widen, asked now and then, says so). False,
    // with one line per file that could not be read, when some failed.
    bool hash(QStringList* failures, unsigned workers = 0, const std::function<bool()>& widen = {});
    // The cores this process may run on (taskset and cgroups included).
    static unsigned usableCores();
    // The same, except that a file whose stamp is what it was in earlier keeps the checksum it had there.
    bool hashChangedSince(const DiskTree& earlier, QStringList* failures);

    // The MD5 of a file's bytes as they are now, in hex; empty when it cannot be read.
    static QByteArray md5Of(const QString& hostPath);

private:
    void sort();
    void reindex();
    QString root_;
    std::vector<DiskEntry> entries_;
    std::vector<QByteArray> undecodable_;
    QHash<QString, std::size_t> index_;
    QHash<QString, QByteArray> checked_; // by path, the bytes checkedBytes read
};

} // namespace quillora::disc
