/*
 * Answers questions about Windows paths, from the scanned CD tree when a path is on the CD's drive
 * letter and from the platform functions when it is not. The lookups first pass their path through
 * discPath, whose result picks the branch: nothing means another drive, an empty string the CD's
 * root, anything else a path below that root. entry then finds it in the tree without regard to
 * letter case. The root has no entry of its own, so callers deal with the empty path separately.
 * File contents on the CD come through checkedBytes, so the bytes handed out are those whose
 * checksum the tree records.
 */
#include "disc/DiskTreeLookup.h"

#include "menudef/FileLimits.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>

namespace quillora::disc {

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

char DiskTreeLookup::driveFor(const QString& cdRoot)
{
    return platform::driveLetterFor(cdRoot).toLatin1();
}

std::optional<QString> DiskTreeLookup::discPath(std::string_view windowsPath) const
{
    // Clearing bit 0x20 turns 'd' (0x64) into 'D' (0x44), so either case of the letter matches an
    // upper-case drive_.
    if (windowsPath.size() < 2 || windowsPath[1] != ':' || (windowsPath[0] & ~0x20) != drive_)
        return std::nullopt;
    QString rest = qs(windowsPath.substr(2));
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList names;
    for (const QString& name : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name == QStringLiteral("."))
            continue;
        // A ".." at the root is dropped, so a path cannot climb out of the CD:
        // "D:\Docs\..\..\Setup.exe" becomes "Setup.exe".
        if (name == QStringLiteral("..")) {
            if (!names.isEmpty())
                names.removeLast();
            continue;
        }
        names << name;
    }
    return names.join(QLatin1Char('/'));
}

const DiskEntry* DiskTreeLookup::entry(const QString& discPath) const
{
    const DiskEntry* found = cd_.findIgnoringCase(discPath);
    // Special files and links to nothing are nothing a menu can name; a link to a file or folder is found,
    // and the checker says that Windows will not see it.
    if (!found || found->kind == DiskEntry::Kind::Special ||
        (found->kind == DiskEntry::Kind::Link && !QFileInfo::exists(found->hostPath)))
        return nullptr;
    return found;
}

std::optional<menudef::FileLookup::Entry> DiskTreeLookup::find(std::string_view windowsPath) const
{
    const auto path = discPath(windowsPath);
    if (!path) {
        const QString windows = qs(windowsPath);
        if (const QString folder = platform::findFolder(windows); !folder.isEmpty())
            return Entry{Kind::Folder, utf8(folder)};
        if (platform::fileExists(windows))
            return Entry{Kind::File, std::string(windowsPath)};
        return std::nullopt;
    }
    const std::string root = std::string(1, drive_) + ":\\";
    if (path->isEmpty())
        return Entry{Kind::Folder, root};
    const DiskEntry* found = entry(*path);
    if (!found)
        return std::nullopt;
    // The answer carries the spelling on disk, not the one asked for: "d:\docs\readme.txt" may
    // come back as "D:\Docs\ReadMe.txt".
    QString spelled = found->path;
    spelled.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // QFileInfo follows a link, so the kind is that of the target; the link itself is reported
    // apart, in result.link.
    const QFileInfo info(found->hostPath);
    Entry result{info.isDir() ? Kind::Folder : Kind::File, root + utf8(spelled)};
    result.link = found->kind == DiskEntry::Kind::Link;
    // Listing a folder takes read permission, reaching what is in it takes execute permission as
    // well.
    result.readable = info.isReadable() && (!info.isDir() || info.isExecutable());
    return result;
}

std::optional<std::string> DiskTreeLookup::read(std::string_view windowsPath) const
{
    const auto path = discPath(windowsPath);
    if (!path) {
        auto bytes = platform::readFile(qs(windowsPath));
        return bytes ? std::optional<std::string>(std::move(*bytes)) : std::nullopt;
    }
    const DiskEntry* found = entry(*path);
    if (!found || found->kind != DiskEntry::Kind::File)
        return std::nullopt;
    // No more than Windows reads of that kind of file, however it has grown since its size was asked.
    const std::uint64_t limit =
        menudef::readLimit(menudef::fileKindOf(found->path.section(QLatin1Char('/'), -1).toStdString()));
    // The cap keeps the cast from turning negative, which checkedBytes would take as no limit at
    // all. The call also stores the bytes and their checksum in the tree, so a later hash() skips
    // this file.
    const auto bytes = cd_.checkedBytes(found->path, static_cast<qint64>(std::min<std::uint64_t>(limit, INT64_MAX)));
    return bytes ? std::optional<std::string>(bytes->toStdString()) : std::nullopt;
}

std::optional<std::uint64_t> DiskTreeLookup::fileSize(std::string_view windowsPath) const
{
    const auto path = discPath(windowsPath);
    QString host;
    if (!path) {
        host = platform::findHostFile(qs(windowsPath));
    } else if (const DiskEntry* found = path->isEmpty() ? nullptr : entry(*path);
               found && found->kind == DiskEntry::Kind::File) {
        host = found->hostPath;
    }
    if (host.isEmpty())
        return std::nullopt;
    // Asked of the file system now, so it can differ from the size the scan recorded.
    return static_cast<std::uint64_t>(QFileInfo(host).size());
}

std::vector<std::string> DiskTreeLookup::fileNames(std::string_view windowsFolder) const
{
    std::vector<std::string> names;
    const auto path = discPath(windowsFolder);
    if (!path) {
        for (const QString& name : platform::fileNames(qs(windowsFolder)))
            names.push_back(utf8(name));
        return names;
    }
    QString folder;
    if (!path->isEmpty()) {
        const DiskEntry* found = entry(*path);
        if (!found || found->kind != DiskEntry::Kind::Folder)
            return names;
        // The tree's own spelling, because the comparison below is exact; for the root it stays
        // empty, which matches names without a slash.
        folder = found->path;
    }
    for (const DiskEntry& e : cd_.entries()) {
        if (e.kind != DiskEntry::Kind::File)
            continue;
        const qsizetype slash = e.path.lastIndexOf(QLatin1Char('/'));
        // Direct children only: for "Docs", "Docs/a.txt" gives "a.txt" while "Docs/Sub/b.txt" is
        // passed over.
        if ((slash < 0 ? QString() : e.path.left(slash)) == folder)
            names.push_back(utf8(e.path.mid(slash + 1)));
    }
    return names;
}

std::string DiskTreeLookup::hostPath(std::string_view windowsPath) const
{
    const auto path = discPath(windowsPath);
    if (!path)
        return utf8(platform::toHostPath(qs(windowsPath)));
    if (const DiskEntry* found = path->isEmpty() ? nullptr : entry(*path))
        return utf8(found->hostPath);
    // A path without a usable entry still gets a host path, spelled as asked, so a result does not
    // mean that the file exists.
    return utf8(path->isEmpty() ? cd_.root() : cd_.root() + QLatin1Char('/') + *path);
}

std::string DiskTreeLookup::composed(std::string_view name) const
{
    // Joins a letter and its combining mark into one character where Unicode has one: "e" followed
    // by U+0301 becomes U+00E9.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
}

} // namespace quillora::disc
