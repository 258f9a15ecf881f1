#include "platform/MenuFileLookup.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace quillora::platform {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

namespace {

// What a disc would make of the entry: a link does not reach Windows, and what cannot be read is not written.
// A file keeps where the look-up found it and its size, so neither is walked for again.
MenuFileLookup::Entry described(MenuFileLookup::Entry entry, const QString& foundHost = QString())
{
    const QFileInfo info(toHostPath(QString::fromStdString(entry.path)));
    entry.link = info.isSymLink();
    entry.readable = info.isReadable() && (entry.kind == MenuFileLookup::Kind::File || info.isExecutable());
    if (entry.kind == MenuFileLookup::Kind::File && !foundHost.isEmpty()) {
        entry.host = foundHost.toStdString();
        if (info.exists())
            entry.size = static_cast<std::uint64_t>(info.size());
    }
    return entry;
}

} // namespace

std::optional<MenuFileLookup::Entry> MenuFileLookup::find(std::string_view windowsPath) const
{
    const QString path = fromUtf8(windowsPath);
    const auto found = findFile(path);
    const QString host = found ? found->host : QString();
    // A file spelled exactly as asked wins over any folder, so no folder is looked for (that would list the
    // folder for a name that differs only in case).
    const bool exact = !host.isEmpty() && QFileInfo(host).fileName() == QFileInfo(toHostPath(path)).fileName();
    const QString folder = exact ? QString() : findFolder(path);
    if (host.isEmpty() && folder.isEmpty())
        return std::nullopt;
    if (!host.isEmpty() && !folder.isEmpty()) {
        // A file and a folder whose names differ only in case (a host that tells them apart): the name
        // spelled exactly as asked wins, as in every other look-up, else the one that sorts first.
        const QString asked = QFileInfo(toHostPath(path)).fileName();
        const QString fileName = QFileInfo(host).fileName();
        const QString folderName = fileNamePart(folder);
        const bool folderWins = folderName == asked || (fileName != asked && folderName < fileName);
        if (folderWins)
            return described(Entry{Kind::Folder, folder.toStdString()});
    } else if (host.isEmpty()) {
        return described(Entry{Kind::Folder, folder.toStdString()});
    }
    // Spelled as the look-up found each name, the drive letter as a folder's look-up gives it.
    return described(Entry{Kind::File, found->windows.toStdString()}, host);
}

std::optional<std::string> MenuFileLookup::read(std::string_view windowsPath) const
{
    auto bytes = readFile(fromUtf8(windowsPath));
    if (!bytes)
        return std::nullopt;
    return std::move(*bytes);
}

std::optional<std::string> MenuFileLookup::readFound(const Entry& entry) const
{
    if (entry.kind != Kind::File || entry.host.empty())
        return read(entry.path);
    auto bytes = readHostFile(QString::fromStdString(entry.host));
    if (!bytes)
        return std::nullopt;
    return std::move(*bytes);
}

std::optional<std::uint64_t> MenuFileLookup::fileSize(std::string_view windowsPath) const
{
    const QString host = findHostFile(fromUtf8(windowsPath));
    if (host.isEmpty())
        return std::nullopt;
    return static_cast<std::uint64_t>(QFileInfo(host).size());
}

bool MenuFileLookup::isSpecialFile(std::string_view windowsPath) const
{
    const QString host = findHostEntry(fromUtf8(windowsPath));
    if (host.isEmpty())
        return false;
    const QFileInfo info(host);
    return info.exists() && !info.isFile() && !info.isDir();
}

std::vector<std::string> MenuFileLookup::fileNames(std::string_view windowsFolder) const
{
    return platform::fileNamesUtf8(fromUtf8(windowsFolder));
}

std::string MenuFileLookup::hostPath(std::string_view windowsPath) const
{
    const QString path = fromUtf8(windowsPath);
    const QString found = findHostFile(path);
    return (found.isEmpty() ? toHostPath(path) : found).toStdString();
}

std::string MenuFileLookup::composed(std::string_view name) const
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
}

} // namespace quillora::platform
