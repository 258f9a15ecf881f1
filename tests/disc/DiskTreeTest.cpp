// The CD folder's scan against the toolkit's own listing of the same folder, the way quildisc listed it before
// it read the file system itself.

#include "disc/DiskTree.h"

#include "DiscTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cstdio>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillora::disc;
using quillora::testing::put;

namespace {

// "kind size path" for each entry, in the order given.
QStringList described(const std::vector<DiskEntry>& entries)
{
    // The host path is a fourth field, so two listings agree only if both paths do. Both go into
    // one arg call, which fills them in together: a file name containing "%4" is not taken for a
    // placeholder.
    QStringList lines;
    for (const DiskEntry& entry : entries)
        lines << QStringLiteral("%1 %2 %3 %4").arg(int(entry.kind)).arg(entry.size).arg(entry.path, entry.hostPath);
    return lines;
}

// The listing by QDirIterator and QFileInfo, sorted by UTF-8 bytes, and the undecodable names found by readdir
// in the root and then in each folder in that order.
std::pair<QStringList, std::vector<QByteArray>> reference(const QString& root)
{
    std::vector<DiskEntry> entries;
    const QDir base(root);
    // System is needed for the broken link and the pipe, which would otherwise be left out.
    // Without FollowSymlinks a link to a folder is an entry of its own and its contents are not
    // listed again.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        DiskEntry entry;
        entry.path = base.relativeFilePath(info.filePath());
        entry.hostPath = info.filePath();
        // The link test comes first because isDir and isFile look through a link: docs-link would
        // count as a folder, and the broken link as special.
        entry.kind = info.isSymLink() ? DiskEntry::Kind::Link
                     : info.isDir()   ? DiskEntry::Kind::Folder
                     : info.isFile()  ? DiskEntry::Kind::File
                                      : DiskEntry::Kind::Special;
        // Only regular files carry a size; what the file system reports for a folder or a link
        // differs between systems.
        entry.size = entry.kind == DiskEntry::Kind::File ? info.size() : 0;
        entries.push_back(entry);
    }
    // Whole paths are compared as bytes, so a folder's contents need not follow it directly:
    // "docs", "docs-link", "docs/Guide.txt", since '-' (2D) sorts before '/' (2F). Capitals come
    // before small letters.
    std::sort(entries.begin(), entries.end(),
              [](const DiskEntry& a, const DiskEntry& b) { return a.path.toUtf8() < b.path.toUtf8(); });
    std::vector<QByteArray> undecodable;
    // The empty string stands for the root, which is not among the entries but has to be searched
    // too, and first.
    QStringList folders{QString()};
    for (const DiskEntry& entry : entries)
        if (entry.kind == DiskEntry::Kind::Folder)
            folders << entry.path;
    for (const QString& folder : folders) {
        DIR* dir = ::opendir(QFile::encodeName(folder.isEmpty() ? root : root + QLatin1Char('/') + folder).constData());
        if (!dir)
            continue;
        // Names within one folder stay in readdir's order, unsorted. The test compares the lists
        // element by element, so the scan has to report them in that order as well.
        while (const dirent* item = ::readdir(dir)) {
            const QByteArray name(item->d_name);
            // A new decoder for each name, so that an error in one does not carry over to the
            // next. The call returns a lazy result; turning it into a QString does the decoding,
            // and before that hasError has nothing to report.
            QStringDecoder decoder(QStringDecoder::Utf8);
            (void)QString(decoder(name));
            // Reported as raw bytes relative to the root, because a QString could not give the
            // name back unchanged.
            if (decoder.hasError())
                undecodable.push_back((folder.isEmpty() ? QByteArray() : QFile::encodeName(folder) + '/') + name);
        }
        ::closedir(dir);
    }
    return {described(entries), undecodable};
}

} // namespace

// Builds a folder with one of each awkward kind of entry, then expects the scan and the reference
// to agree on entries, order and undecodable names.
TEST(DiskTree, ScansAFolderAsTheToolkitListsIt)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("cd"));
    put(root + QStringLiteral("/Autorun.inf"), "[autorun]");
    put(root + QStringLiteral("/.hidden"), "h");
    put(root + QStringLiteral("/docs/Guide.txt"), QByteArray(5000, 'g'));
    put(root + QStringLiteral("/docs/caf\u00e9 \u65e5\u672c.txt"), "utf-8");
    // A line break is legal in a Unix file name, so the scan must not treat it as the end of one.
    put(root + QStringLiteral("/docs/line\nbreak.txt"), "lf");
    put(root + QStringLiteral("/docs/deep/er/still.bin"), "deep");
    // Two folders that differ only in case must stay apart, so this test needs a case-sensitive
    // file system.
    put(root + QStringLiteral("/Zeta/a"), "a");
    put(root + QStringLiteral("/zeta/b"), "b");
    // Made by itself, since put creates folders only on the way to a file. An empty folder must
    // still be listed.
    QDir().mkpath(root + QStringLiteral("/empty"));
    // A scan that followed this link would list everything in docs twice.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/docs"), root + QStringLiteral("/docs-link")));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), root + QStringLiteral("/broken")));
    // A pipe is neither file, folder nor link, so it is expected as Special with size 0.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/docs/pipe")).constData(), 0600), 0);
    // None of these is valid UTF-8: E9 and EF each announce two continuation bytes, but a dot or a
    // letter follows, and FF never occurs in UTF-8. They lie at three depths: two in the root, one
    // in docs and one in docs/deep.
    for (const QByteArray& undecodable : {QByteArray("/caf\xe9.txt"), QByteArray("/docs/na\xefve"),
                                          QByteArray("/docs/deep/\xff\xfe"), QByteArray("/fold\xe9r")}) {
        const QByteArray path = QFile::encodeName(root) + undecodable;
        if (undecodable.startsWith("/fold")) {
            ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
            put(QFile::decodeName(path + "/inside.txt"), "in");
        } else {
            // The C library takes the path as bytes; QFile would need a QString, which cannot hold
            // this name.
            FILE* out = std::fopen(path.constData(), "w");
            ASSERT_NE(out, nullptr);
            std::fclose(out);
        }
    }

    QString error;
    const DiskTree tree = DiskTree::scan(root, &error);
    EXPECT_EQ(error, QString());
    const auto [entries, undecodable] = reference(root);
    EXPECT_EQ(described(tree.entries()), entries);
    EXPECT_EQ(tree.undecodable(), undecodable);
    // Guards against both sides agreeing on an empty or short list: four names were made above, so
    // four must be found.
    EXPECT_EQ(tree.undecodable().size(), 4u);
    // Names the toolkit cannot remove.
    const QByteArray host = QFile::encodeName(root);
    // These are removed by their bytes before the temporary folder is, since a folder that still
    // holds something cannot be deleted.
    for (const char* name : {"/caf\xe9.txt", "/docs/na\xefve", "/docs/deep/\xff\xfe", "/fold\xe9r/inside.txt"})
        ::unlink((host + name).constData());
    ::rmdir((host + "/fold\xe9r").constData());
}

// The bytes the checks read are read once: a file changed afterwards gives the same bytes again, and its checksum
// stays the one of what was read. A pipe swapped in is refused at once (no hang), as is a file above the limit.
TEST(DiskTree, GivesTheBytesItReadFirstAndRefusesWhatIsNoFile)
{
    QTemporaryDir dir;
    // Truncate matters for the second write to menu.ini, which must replace the old contents
    // completely.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    write(QStringLiteral("menu.ini"), "first");
    write(QStringLiteral("pipe.ini"), "a file when scanned");
    // 101 bytes, so that limits of 100 and 101 fall on either side of the boundary.
    write(QStringLiteral("big.inf"), QByteArray(101, 'x'));
    QString error;
    DiskTree tree = DiskTree::scan(dir.path(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    // This first read has to come before the rewrite: it fixes the bytes that the later calls are
    // expected to return.
    EXPECT_EQ(tree.checkedBytes(QStringLiteral("menu.ini")), QByteArray("first"));
    write(QStringLiteral("menu.ini"), "second, and longer");
    EXPECT_EQ(tree.checkedBytes(QStringLiteral("menu.ini")), QByteArray("first"));
    QStringList failures;
    // Runs while pipe.ini is still a regular file, so the hashing is expected to succeed for the
    // whole tree.
    ASSERT_TRUE(tree.hash(&failures));
    EXPECT_EQ(tree.find(QStringLiteral("menu.ini"))->sha256,
              QByteArray("a7937b64b8caa58f03721bb6bacf5c78cb235febe0e70b1b84cd99541461a08e")); // of "first"
    // Five bytes for "first"; the file on disk now has 18, so size and checksum both describe what
    // was read.
    EXPECT_EQ(tree.find(QStringLiteral("menu.ini"))->size, 5);

    // The old file goes first because mkfifo fails on a name that exists. The tree still has
    // pipe.ini as the regular file it scanned, so only a check at the time of reading can notice
    // the change.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("pipe.ini"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.ini"))).constData(), 0600), 0);
    // The -1 fills the limit's place so that the error can be passed. An ordinary blocking open
    // would wait here for a writer that never comes.
    EXPECT_EQ(tree.checkedBytes(QStringLiteral("pipe.ini"), -1, &error), std::nullopt);
    EXPECT_EQ(error, QStringLiteral("not a regular file"));

    EXPECT_EQ(tree.checkedBytes(QStringLiteral("big.inf"), 100, &error), std::nullopt);
    EXPECT_EQ(error, QStringLiteral("101 bytes, more than 100"));
    // The limit is inclusive: 101 bytes pass a limit of 101. The refusal just before must not
    // stick to the file.
    EXPECT_EQ(tree.checkedBytes(QStringLiteral("big.inf"), 101), QByteArray(101, 'x'));
    // A name the scan did not find gives no value, and the call must manage without an error
    // string to fill.
    EXPECT_EQ(tree.checkedBytes(QStringLiteral("nothing.ini")), std::nullopt);
}
