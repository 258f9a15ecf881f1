#include "disc/IsoImage.h"

#include "disc/Digest.h"
#include "platform/unix/Descriptor.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quillora::disc {

namespace {

// Block numbers in the image are multiplied by this to get byte offsets; read() turns away an
// image whose descriptor gives another block size.
constexpr qint64 kBlock = 2048;
constexpr int kMaxDepth = 255;        // deeper than any path a disc can hold
constexpr int kMaxContinuations = 64; // Rock Ridge continuation areas of one directory record
constexpr qsizetype kMaxNameBytes = 4096;

// Put together byte by byte, so neither the host's byte order nor the alignment of p matters. ISO
// 9660 stores many numbers in both byte orders, little-endian first, which is the half read here.
quint32 le32(const unsigned char* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const unsigned char* p)
{
    return quint16(p[0] | p[1] << 8);
}

} // namespace

// The image's bytes, every read held to its size. A read the system refuses keeps its reason, so that a disc that
// cannot be read is told from one that holds the wrong bytes.
class ImageBytes {
public:
    ImageBytes(int fd, qint64 size) : fd_(fd), size_(size) {}
    qint64 size() const { return size_; }
    bool read(qint64 offset, qint64 length, QByteArray* out) const
    {
        if (offset < 0 || length < 0 || offset > size_ || length > size_ - offset) {
            why_ = QStringLiteral("it ends at byte %1").arg(size_);
            return false;
        }
        out->resize(length);
        qint64 done = 0;
        while (done < length) {
            const ssize_t n = ::pread(fd_, out->data() + done, static_cast<size_t>(length - done), offset + done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                why_ = n < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                             : QStringLiteral("it ends at byte %1").arg(offset + done);
                if (n < 0)
                    ioErrorAt_ = offset + done;
                return false;
            }
            done += n;
        }
        return true;
    }
    // Why the last read failed, and where the system refused one (-1: never).
    const QString& why() const { return why_; }
    qint64 ioErrorAt() const { return ioErrorAt_; }

private:
    int fd_;
    qint64 size_;
    mutable QString why_;
    mutable qint64 ioErrorAt_ = -1;
};

namespace {

struct Reading {
    explicit Reading(const ImageBytes& from) : bytes(from) {}
    const ImageBytes& bytes;
    bool joliet = false;
    bool rockRidge = false;
    int suspSkip = 0;    // bytes before the first System Use entry, from the root's SP entry
    QSet<qint64> walked; // directories' first blocks
    std::vector<ImageEntry>* out = nullptr;
    QString error;
    bool fail(const QString& why)
    {
        if (error.isEmpty())
            error = why;
        return false;
    }
};

// What a directory record's Rock Ridge entries say.
struct RockRidge {
    QByteArray name;
    bool hasName = false;
    quint32 mode = 0;
    bool hasMode = false;
    bool symlink = false;
    bool relocated = false; // RE: shown where its CL entry stands, not here
    qint64 childLink = -1;  // CL: the block of a relocated directory
};

// Walks the System Use entries from area, following continuation areas.
bool readSystemUse(Reading& reading, QByteArray area, RockRidge* rr)
{
    // Each round reads one area. A CE entry found in it names the next one, which replaces area
    // once this one has been gone through, and p is then fetched anew because the buffer may have
    // moved.
    for (int continuation = 0;; ++continuation) {
        qint64 nextBlock = -1, nextOffset = 0, nextLength = 0;
        const auto* p = reinterpret_cast<const unsigned char*>(area.constData());
        qsizetype at = 0;
        // Every entry starts with four bytes: two letters, its length and a version. A length
        // below 4 would keep the loop from moving on.
        while (at + 4 <= area.size()) {
            const int length = p[at + 2];
            if (length < 4 || at + length > area.size())
                break; // padding, or the end of the entries
            const unsigned char* e = p + at;
            const char a = static_cast<char>(e[0]), b = static_cast<char>(e[1]);
            // ST ends this area only; a CE entry met before it is still followed.
            if (a == 'S' && b == 'T')
                break;
            if (a == 'C' && b == 'E' && length >= 28) {
                nextBlock = le32(e + 4);
                nextOffset = le32(e + 12);
                nextLength = le32(e + 20);
            } else if (a == 'N' && b == 'M' && length >= 5) {
                if ((e[4] & 0x06) == 0) { // not "." or ".."
                    // A long name is split over several NM entries, possibly in different areas,
                    // so the pieces are appended. The limit keeps a damaged image from growing it
                    // without end.
                    rr->name.append(reinterpret_cast<const char*>(e + 5), length - 5);
                    rr->hasName = true;
                    if (rr->name.size() > kMaxNameBytes)
                        return reading.fail(QStringLiteral("a Rock Ridge name is longer than any name can be"));
                }
            } else if (a == 'P' && b == 'X' && length >= 12) {
                rr->mode = le32(e + 4);
                rr->hasMode = true;
            } else if (a == 'S' && b == 'L') {
                rr->symlink = true;
            } else if (a == 'R' && b == 'E') {
                rr->relocated = true;
            } else if (a == 'C' && b == 'L' && length >= 12) {
                rr->childLink = le32(e + 4);
            }
            at += length;
        }
        if (nextBlock < 0)
            return true;
        // At most 64 further areas of up to 64 * 2048 = 131072 bytes each are read, so areas that
        // point at each other cannot loop for ever.
        if (continuation >= kMaxContinuations || nextLength > 64 * kBlock)
            return reading.fail(QStringLiteral("a directory record's Rock Ridge entries do not end"));
        if (!reading.bytes.read(nextBlock * kBlock + nextOffset, nextLength, &area))
            return reading.fail(QStringLiteral("a Rock Ridge continuation area lies outside the image"));
    }
}

QString isoName(const QByteArray& id)
{
    // "NAME.EXT;1": the version goes, and the dot of a name without extension.
    QByteArray name = id;
    // "README.;1" loses ";1" and then the dot, leaving "README".
    if (const qsizetype semicolon = name.lastIndexOf(';'); semicolon >= 0)
        name.truncate(semicolon);
    if (name.endsWith('.'))
        name.chop(1);
    return QString::fromLatin1(name);
}

QString jolietName(const QByteArray& id)
{
    QString name;
    name.reserve(id.size() / 2);
    // Two bytes make one character, the high one first: 0x00 0x41 is "A". An odd byte at the end
    // is ignored.
    for (qsizetype i = 0; i + 1 < id.size(); i += 2)
        name += QChar(char16_t((static_cast<unsigned char>(id.at(i)) << 8) | static_cast<unsigned char>(id.at(i + 1))));
    if (const qsizetype semicolon = name.lastIndexOf(QLatin1Char(';')); semicolon >= 0) {
        // Joliet names may hold a semicolon of their own, so only one followed by nothing but
        // digits is cut: "a.txt;1" becomes "a.txt", while "a;b.txt" stays whole.
        bool digits = semicolon + 1 < name.size();
        for (qsizetype i = semicolon + 1; i < name.size(); ++i)
            digits = digits && name.at(i).isDigit();
        if (digits)
            name.truncate(semicolon);
    }
    return name;
}

char kindOf(const RockRidge& rr, bool directory)
{
    // Without a PX entry there is no mode, and the kind comes from the SL entry or the record's
    // directory flag.
    if (!rr.hasMode)
        return rr.symlink ? 'l' : directory ? 'd' : '-';
    // The mask leaves the file type bits of a POSIX mode: 0100644 becomes 0100000, a plain file.
    switch (rr.mode & 0170000) {
    case 0040000:
        return 'd';
    case 0100000:
        return '-';
    case 0120000:
        return 'l';
    case 0020000:
        return 'c';
    case 0060000:
        return 'b';
    case 0010000:
        return 'p';
    case 0140000:
        return 's';
    default:
        return '?';
    }
}

bool walk(Reading& reading, qint64 block, qint64 size, const QString& folder, int depth);

// One directory record's fields.
struct Record {
    QByteArray id;
    bool directory = false;
    bool moreExtents = false; // not the last record of its file
    qint64 extent = 0;
    qint64 dataLength = 0;
    RockRidge rr;
};

// A folder met in a directory, walked once the directory's records are done.
struct Folder {
    QString path;
    qint64 block;
    qint64 size;
};

int damaged(Reading& reading)
{
    reading.fail(QStringLiteral("a directory record of the image is damaged"));
    return -1;
}

// The record at `at` in a directory's data, moving `at` past it: 1 for a record, 0 at the end, -1 when the
// data is damaged or its Rock Ridge entries cannot be read (the reason in reading).
int nextRecord(Reading& reading, const QByteArray& data, qint64& at, Record& record)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    for (;;) {
        if (at >= data.size())
            return 0;
        const int length = p[at];
        if (length == 0) { // no record crosses a block: the rest of this one is padding
            at = (at / kBlock + 1) * kBlock;
            continue;
        }
        if (length < 34 || at + length > data.size() || (at % kBlock) + length > kBlock)
            return damaged(reading);
        const unsigned char* r = p + at;
        at += length;
        const int idLength = r[32];
        if (33 + idLength > length)
            return damaged(reading);
        record = Record();
        record.id = QByteArray(reinterpret_cast<const char*>(r + 33), idLength);
        record.directory = r[25] & 0x02;
        record.moreExtents = r[25] & 0x80;
        record.extent = qint64(le32(r + 2)) + r[1];
        record.dataLength = le32(r + 10);
        if (idLength == 1 && (record.id.at(0) == 0 || record.id.at(0) == 1))
            continue; // "." and ".."
        if (reading.rockRidge) {
            const int systemUse = 33 + idLength + ((idLength % 2) == 0 ? 1 : 0) + reading.suspSkip;
            if (systemUse < length &&
                !readSystemUse(reading, QByteArray(reinterpret_cast<const char*>(r + systemUse), length - systemUse),
                               &record.rr))
                return -1;
        }
        if (!record.rr.relocated)
            return 1;
    }
}

// The record's part of its entry, which is pending until its file's last record; a folder is put in folders.
bool addRecord(Reading& reading, const Record& record, const QString& path, ImageEntry& entry,
               std::vector<Folder>& folders)
{
    const RockRidge& rr = record.rr;
    if (rr.childLink >= 0) { // the folder itself stands elsewhere, its "." record says how large it is
        QByteArray dot;
        if (!reading.bytes.read(rr.childLink * kBlock, 34, &dot))
            return reading.fail(QStringLiteral("a relocated folder of the image lies outside it"));
        folders.push_back({path, rr.childLink, le32(reinterpret_cast<const unsigned char*>(dot.constData()) + 10)});
    } else if (record.directory) {
        folders.push_back({path, record.extent, record.dataLength});
    } else if (entry.kind == '-') {
        const qint64 imageSize = reading.bytes.size();
        if (record.dataLength > 0 &&
            (record.extent * kBlock > imageSize || record.dataLength > imageSize - record.extent * kBlock))
            return reading.fail(
                QStringLiteral("the image ends at byte %1, before the bytes of %2 in it").arg(imageSize).arg(path));
        if (record.dataLength > 0)
            entry.extents.push_back({record.extent * kBlock, record.dataLength});
        entry.size += record.dataLength;
    }
    return true;
}

// One directory's records: its entries added, its folders walked in turn.
bool walk(Reading& reading, qint64 block, qint64 size, const QString& folder, int depth)
{
    if (depth > kMaxDepth)
        return reading.fail(QStringLiteral("the image's folders lie deeper than any disc's can"));
    if (reading.walked.contains(block))
        return reading.fail(QStringLiteral("a folder of the image holds itself"));
    reading.walked.insert(block);
    QByteArray data;
    if (size <= 0 || !reading.bytes.read(block * kBlock, size, &data))
        return reading.fail(QStringLiteral("a folder of the image lies outside it"));

    std::vector<Folder> folders;
    ImageEntry pending; // a file in several extents, until its last record
    bool inPieces = false;
    qint64 at = 0;
    Record record;
    for (int next; (next = nextRecord(reading, data, at, record)) != 0;) {
        if (next < 0)
            return false;
        const RockRidge& rr = record.rr;
        const QString name = reading.joliet ? jolietName(record.id)
                             : rr.hasName   ? QString::fromUtf8(rr.name)
                                            : isoName(record.id);
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
            name.contains(QLatin1Char('/')))
            return reading.fail(QStringLiteral("a directory record of the image has no usable name"));
        const QString path = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
        if (inPieces && pending.path != path)
            return reading.fail(QStringLiteral("a file of the image in several extents is broken off"));
        if (!inPieces) {
            pending.path = path;
            pending.kind =
                reading.joliet ? (record.directory ? 'd' : '-') : kindOf(rr, record.directory || rr.childLink >= 0);
        }
        if (!addRecord(reading, record, path, pending, folders))
            return false;
        inPieces = record.moreExtents && !record.directory;
        if (!inPieces)
            reading.out->push_back(std::exchange(pending, ImageEntry()));
    }
    if (inPieces)
        return reading.fail(QStringLiteral("a file of the image in several extents is broken off"));
    for (const Folder& child : folders)
        if (!walk(reading, child.block, child.size, child.path, depth + 1))
            return false;
    return true;
}

// The volume descriptors, from block 16 to the terminator: the primary one and the Joliet one (empty without).
QString readDescriptors(const ImageBytes& bytes, QByteArray& primary, QByteArray& joliet)
{
    for (qint64 block = 16;; ++block) {
        QByteArray vd;
        if (block > 16 + 256 || !bytes.read(block * kBlock, kBlock, &vd))
            return QStringLiteral("the image holds no complete set of volume descriptors");
        if (vd.mid(1, 5) != "CD001")
            return QStringLiteral("the image holds no ISO 9660 volume descriptor at block %1").arg(block);
        const auto type = static_cast<unsigned char>(vd.at(0));
        if (type == 255)
            break;
        if (type == 1 && primary.isEmpty())
            primary = vd;
        // Joliet: a supplementary descriptor whose escape sequences name UCS-2, levels 1 to 3.
        const QByteArray escape = vd.mid(88, 3);
        if (type == 2 && joliet.isEmpty() && (escape == "%/@" || escape == "%/C" || escape == "%/E"))
            joliet = vd;
    }
    if (primary.isEmpty())
        return QStringLiteral("the image has no primary volume descriptor");
    if (le16(reinterpret_cast<const unsigned char*>(primary.constData()) + 128) != kBlock)
        return QStringLiteral("the image's blocks are not of 2048 bytes");
    return {};
}

} // namespace

platform::Result<IsoImage> IsoImage::read(const QString& path)
{
    const platform::Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return platform::failure(
            QStringLiteral("cannot open the image: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    const bool sized = ::fstat(fd.get(), &st) == 0;
    const ImageBytes bytes(fd.get(), sized ? st.st_size : 0);
    IsoImage image;
    const QString why = image.readTrees(bytes);
    if (why.isEmpty())
        return image;
    // A sector the system could not read is that, whatever the record that led there.
    return platform::failure(
        bytes.ioErrorAt() < 0
            ? why
            : QStringLiteral("the image cannot be read at byte %1: %2").arg(bytes.ioErrorAt()).arg(bytes.why()));
}

QString IsoImage::readTrees(const ImageBytes& bytes)
{
    QByteArray primary, joliet;
    if (QString why = readDescriptors(bytes, primary, joliet); !why.isEmpty())
        return why;
    const auto* pvd = reinterpret_cast<const unsigned char*>(primary.constData());
    volumeId_ = QString::fromLatin1(primary.mid(40, 32)).trimmed();

    // Rock Ridge: the root's "." record starts its System Use area with an SP entry.
    const unsigned char* root = pvd + 156;
    const qint64 rootBlock = qint64(le32(root + 2)) + root[1];
    const qint64 rootSize = le32(root + 10);
    QByteArray dot;
    if (!bytes.read(rootBlock * kBlock, 34 + 7, &dot))
        return QStringLiteral("the image's root folder lies outside it");
    const auto* d = reinterpret_cast<const unsigned char*>(dot.constData());
    hasRockRidge_ =
        d[0] >= 34 + 7 && d[32] == 1 && d[34] == 'S' && d[35] == 'P' && d[36] >= 7 && d[38] == 0xBE && d[39] == 0xEF;

    Reading rock(bytes);
    rock.rockRidge = hasRockRidge_;
    rock.suspSkip = hasRockRidge_ ? d[40] : 0;
    rock.out = &rock_;
    rock_.push_back(ImageEntry{QString(), 'd', 0, {}, {}});
    if (!walk(rock, rootBlock, rootSize, QString(), 0))
        return rock.error;

    hasJoliet_ = !joliet.isEmpty();
    if (!hasJoliet_)
        return {};
    const auto* svd = reinterpret_cast<const unsigned char*>(joliet.constData());
    jolietVolumeId_ = jolietName(joliet.mid(40, 32)).trimmed();
    Reading windows(bytes);
    windows.joliet = true;
    windows.out = &joliet_;
    joliet_.push_back(ImageEntry{QString(), 'd', 0, {}, {}});
    const unsigned char* jroot = svd + 156;
    if (!walk(windows, qint64(le32(jroot + 2)) + jroot[1], le32(jroot + 10), QString(), 0))
        return windows.error;
    return {};
}

bool IsoImage::hashExtents(int fd, qint64 imageSize, const std::vector<ImageExtent>& extents, bool md5, QByteArray* hex,
                           QString* error, const StopFlag* stop, std::atomic<qint64>* bytesRead)
{
    const ImageBytes bytes(fd, imageSize);
    Digest digest(md5 ? Digest::Algorithm::Md5 : Digest::Algorithm::Sha256);
    thread_local QByteArray buffer; // one for each worker, not one for each of many small files
    constexpr qint64 kChunk = 1 << 20;
    for (const ImageExtent& extent : extents) {
        for (qint64 done = 0; done < extent.length; done += kChunk) {
            if (stop && *stop)
                return false;
            if (!bytes.read(extent.offset + done, std::min(kChunk, extent.length - done), &buffer)) {
                *error = QStringLiteral("the image cannot be read at byte %1: %2")
                             .arg(bytes.ioErrorAt() < 0 ? extent.offset + done : bytes.ioErrorAt())
                             .arg(bytes.why());
                return false;
            }
            digest.add(buffer);
            if (bytesRead)
                *bytesRead += buffer.size();
        }
    }
    *hex = digest.hex();
    return true;
}

} // namespace quillora::disc
