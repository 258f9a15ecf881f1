// The image reader against xorriso's own reading of the same images, and against images spoilt on purpose.

#include "disc/IsoImage.h"
#include "disc/ImageListing.h"
#include "disc/XorrisoRun.h"

#include "DiscTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

using namespace quillora::disc;
using namespace quillora::testing;

namespace {

// xorriso's listing of one tree: "kind size path" lines, sorted.
QStringList xorrisoListing(const QString& image, bool joliet)
{
    QStringList args = XorrisoRun::commonArguments();
    if (joliet)
        args << QStringLiteral("-read_fs") << QStringLiteral("norock");
    args << QStringLiteral("-indev") << QStringLiteral("stdio:") + image << QStringLiteral("-find")
         << QStringLiteral("/") << QStringLiteral("-exec") << QStringLiteral("lsdl") << QStringLiteral("--");
    QProcess process;
    process.start(QStringLiteral("xorriso"), args);
    process.waitForFinished(60000);
    QStringList results;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (line.startsWith("R:1: "))
            results << QString::fromUtf8(line.mid(5));
    QStringList listing;
    const ImageListing read = ImageListing::fromResults(results);
    for (const ImageEntry& entry : read.entries())
        listing << QStringLiteral("%1 %2 %3")
                       .arg(QLatin1Char(entry.kind))
                       .arg(entry.kind == '-' ? entry.size : 0)
                       .arg(entry.path);
    listing.sort();
    return listing;
}

QStringList ownListing(const std::vector<ImageEntry>& entries)
{
    QStringList listing;
    for (const ImageEntry& entry : entries)
        listing << QStringLiteral("%1 %2 %3")
                       .arg(QLatin1Char(entry.kind))
                       .arg(entry.kind == '-' ? entry.size : 0)
                       .arg(entry.path);
    listing.sort();
    return listing;
}

bool writeImage(const QString& folder, const QString& image)
{
    QProcess process;
    process.start(QStringLiteral("xorriso"),
                  {QStringLiteral("-no_rc"), QStringLiteral("-joliet"), QStringLiteral("on"),
                   QStringLiteral("-rockridge"), QStringLiteral("on"), QStringLiteral("-volid"),
                   QStringLiteral("ISO_READER"), QStringLiteral("-outdev"), QStringLiteral("stdio:") + image,
                   QStringLiteral("-map"), folder, QStringLiteral("/")});
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

} // namespace

// Names of every kind xorriso writes: long ones that spill into Rock Ridge continuation areas and that Joliet
// shortens, letters outside ASCII, folders deeper than ISO 9660's eight levels, an empty file, a link.
TEST(IsoImage, ReadsWhatXorrisoReadsFromTheSameImage)
{
    QTemporaryDir dir;
    const QString cd = dir.filePath(QStringLiteral("cd"));
    put(cd + QStringLiteral("/Autorun.inf"), "[autorun]\r\n");
    put(cd + QStringLiteral("/docs/Guide.txt"), QByteArray(5000, 'g'));
    put(cd + QStringLiteral("/docs/empty"), QByteArray());
    put(cd + QStringLiteral("/docs/caf\u00e9 \u65e5\u672c.txt"), "utf-8");
    put(cd + QStringLiteral("/docs/") + QString(200, QLatin1Char('n')) + QStringLiteral(".txt"), "long");
    put(cd + QStringLiteral("/docs/it's [a] \"quoted\" name.txt"), "quoted");
    put(cd + QStringLiteral("/a/b/c/d/e/f/g/h/i/j/deep.bin"), QByteArray(70000, 'd'));
    QByteArray big(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    std::mt19937 random(29);
    for (char& c : big)
        c = static_cast<char>(random());
    put(cd + QStringLiteral("/media/big.bin"), big);
    for (int i = 0; i < 300; ++i) // a folder whose records fill several blocks
        put(cd + QStringLiteral("/many/file number %1 of many.dat").arg(i), QByteArray::number(i));
    ASSERT_TRUE(QFile::link(QStringLiteral("docs/Guide.txt"), cd + QStringLiteral("/guide-link")));
    const QString image = dir.filePath(QStringLiteral("disc.iso"));
    ASSERT_TRUE(writeImage(cd, image));

    const auto read = IsoImage::read(image);
    ASSERT_TRUE(read) << read.reason().toStdString();
    const IsoImage& iso = *read;
    EXPECT_TRUE(iso.hasRockRidge());
    EXPECT_TRUE(iso.hasJoliet());
    EXPECT_EQ(iso.volumeId(), QStringLiteral("ISO_READER"));
    EXPECT_EQ(iso.jolietVolumeId(), QStringLiteral("ISO_READER"));
    EXPECT_EQ(ownListing(iso.rockEntries()), xorrisoListing(image, false));
    EXPECT_EQ(ownListing(iso.jolietEntries()), xorrisoListing(image, true));

    // Every file's extents hold its bytes, in either tree.
    const int fd = ::open(QFile::encodeName(image).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const qint64 size = QFileInfo(image).size();
    int files = 0;
    for (const auto* entries : {&iso.rockEntries(), &iso.jolietEntries()}) {
        for (const ImageEntry& entry : *entries) {
            if (entry.kind != '-')
                continue;
            QByteArray sum;
            QString hashError;
            ASSERT_TRUE(IsoImage::hashExtents(fd, size, entry.extents, false, &sum, &hashError));
            QByteArray md5;
            ASSERT_TRUE(IsoImage::hashExtents(fd, size, entry.extents, true, &md5, &hashError));
            if (entries == &iso.jolietEntries())
                continue; // Joliet's names are shortened; its extents are the Rock Ridge ones, checked below
            QFile source(cd + QLatin1Char('/') + entry.path);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << entry.path.toStdString();
            const QByteArray bytes = source.readAll();
            EXPECT_EQ(sum, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())
                << entry.path.toStdString();
            EXPECT_EQ(md5, QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())
                << entry.path.toStdString();
            ++files;
        }
    }
    ::close(fd);
    EXPECT_EQ(files, 308);
    const ImageListing joliet = ImageListing::fromEntries(iso.jolietEntries());
    const ImageListing rock = ImageListing::fromEntries(iso.rockEntries());
    ASSERT_NE(joliet.find(QStringLiteral("media/big.bin")), nullptr);
    EXPECT_EQ(joliet.find(QStringLiteral("media/big.bin"))->extents,
              rock.find(QStringLiteral("media/big.bin"))->extents);
}

// A damaged image is a failure to read, never a crash or a loop: cut short anywhere, every byte of its
// descriptors and folders set to values that mean most, and random bytes thrown over its first blocks.
TEST(IsoImage, ADamagedImageFailsToReadAndNeverCrashesOrLoops)
{
    QTemporaryDir dir;
    const QString cd = dir.filePath(QStringLiteral("cd"));
    put(cd + QStringLiteral("/docs/Guide.txt"), QByteArray(5000, 'g'));
    put(cd + QStringLiteral("/docs/") + QString(200, QLatin1Char('n')), "long");
    put(cd + QStringLiteral("/a/b/c/d/e/f/g/h/i/deep.bin"), "deep");
    const QString good = dir.filePath(QStringLiteral("good.iso"));
    ASSERT_TRUE(writeImage(cd, good));
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray original = goodFile.readAll();
    goodFile.close();
    const QString bad = dir.filePath(QStringLiteral("bad.iso"));
    const auto readSpoilt = [&](const QByteArray& bytes, QString* error) {
        QFile file(bad);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        file.close();
        const auto iso = IsoImage::read(bad);
        *error = iso.reason();
        if (!iso)
            return false;
        // What it read: its files' extents lie within the image.
        for (const auto* entries : {&iso->rockEntries(), &iso->jolietEntries()})
            for (const ImageEntry& entry : *entries)
                for (const ImageExtent& extent : entry.extents)
                    EXPECT_LE(extent.offset + extent.length, bytes.size());
        return true;
    };

    // Cut short: before the descriptors end, or before the folders' blocks end.
    const qint64 rootBlock = qFromLittleEndian<quint32>(original.constData() + 16 * 2048 + 156 + 2);
    for (const qint64 size :
         {qint64(0), qint64(100), qint64(16 * 2048), qint64(17 * 2048 + 5), rootBlock * 2048, rootBlock * 2048 + 40}) {
        QString error;
        EXPECT_FALSE(readSpoilt(original.left(size), &error)) << size;
        EXPECT_FALSE(error.isEmpty());
    }
    // Not an image at all.
    QString error;
    EXPECT_FALSE(readSpoilt(QByteArray(64 * 2048, 'x'), &error));

    // A folder holding itself: the first folder of the root pointed at the root.
    QByteArray loop = original;
    qint64 at = rootBlock * 2048;
    for (int skip = 0; skip < 2; ++skip)
        at += static_cast<unsigned char>(loop.at(at));
    for (; static_cast<unsigned char>(loop.at(at)) != 0; at += static_cast<unsigned char>(loop.at(at))) {
        if (loop.at(at + 25) & 0x02) {
            qToLittleEndian<quint32>(static_cast<quint32>(rootBlock), loop.data() + at + 2);
            break;
        }
    }
    EXPECT_FALSE(readSpoilt(loop, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("holds itself"))) << error.toStdString();

    // Every byte of the descriptors' block and the root's, set to each of a few telling values; any outcome but
    // a crash, a hang or an extent outside the image will do. The bytes are changed in place and put back.
    ASSERT_TRUE(readSpoilt(original, &error)) << error.toStdString();
    const int fd = ::open(QFile::encodeName(bad).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    const auto readWith = [&](const std::vector<std::pair<qint64, char>>& changes) {
        for (const auto& [offset, value] : changes)
            EXPECT_EQ(::pwrite(fd, &value, 1, offset), 1);
        const auto iso = IsoImage::read(bad);
        const bool ok = iso.ok();
        if (ok) {
            for (const auto* entries : {&iso->rockEntries(), &iso->jolietEntries()})
                for (const ImageEntry& entry : *entries)
                    for (const ImageExtent& extent : entry.extents)
                        EXPECT_LE(extent.offset + extent.length, original.size());
        }
        for (const auto& change : changes)
            EXPECT_EQ(::pwrite(fd, original.constData() + change.first, 1, change.first), 1);
        return ok;
    };
    int failures = 0;
    for (const qint64 block : {qint64(16), qint64(17), rootBlock})
        for (qint64 i = block * 2048; i < (block + 1) * 2048; ++i)
            for (const char value : {'\x00', '\x01', '\x7f', '\xff'})
                failures += readWith({{i, value}}) ? 0 : 1;
    EXPECT_GT(failures, 0);
    std::mt19937 random(29);
    const qint64 span = std::min<qint64>(original.size(), (rootBlock + 40) * 2048);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::pair<qint64, char>> changes;
        for (int k = 0; k < 8; ++k)
            changes.emplace_back(16 * 2048 + static_cast<qint64>(random() % (span - 16 * 2048)),
                                 static_cast<char>(random()));
        readWith(changes);
    }
    ::close(fd);
}

// A file over 4 GiB stands in several directory records of one name, each but the last flagged "more extents":
// it is one file of all their bytes, in order. Two small files made into such a pair show it.
TEST(IsoImage, AFileInSeveralExtentsIsOneFile)
{
    QTemporaryDir dir;
    const QString cd = dir.filePath(QStringLiteral("cd"));
    put(cd + QStringLiteral("/part1.bin"), QByteArray(2048, 'a'));
    put(cd + QStringLiteral("/part2.bin"), QByteArray(100, 'b'));
    const QString image = dir.filePath(QStringLiteral("pieces.iso"));
    ASSERT_TRUE(writeImage(cd, image));
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype first = bytes.indexOf("PART1.BIN;1");
    const qsizetype second = bytes.indexOf("part2.bin"); // its Rock Ridge name
    ASSERT_GT(first, 33);
    ASSERT_GT(second, 0);
    bytes[first - 33 + 25] = char(bytes.at(first - 33 + 25) | 0x80);
    bytes[second + 4] = '1';
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    const auto read = IsoImage::read(image);
    ASSERT_TRUE(read) << read.reason().toStdString();
    const IsoImage& iso = *read;
    EXPECT_EQ(ownListing(iso.rockEntries()), QStringList({QStringLiteral("- 2148 part1.bin"), QStringLiteral("d 0 ")}));
    const ImageListing listing = ImageListing::fromEntries(iso.rockEntries());
    const ImageEntry* joined = listing.find(QStringLiteral("part1.bin"));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->extents.size(), 2u);
    const int fd = ::open(QFile::encodeName(image).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    QByteArray sum;
    QString error;
    EXPECT_TRUE(IsoImage::hashExtents(fd, bytes.size(), joined->extents, false, &sum, &error));
    ::close(fd);
    EXPECT_EQ(
        sum,
        QCryptographicHash::hash(QByteArray(2048, 'a') + QByteArray(100, 'b'), QCryptographicHash::Sha256).toHex());
}
