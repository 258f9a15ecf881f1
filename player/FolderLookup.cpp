/*
 * Answers lookups by Windows path through the platform functions, taking UTF-8 in and giving UTF-8
 * back. find() and read() return an empty optional when there is nothing to give, while hostPath()
 * falls back to a plain translation.
 */
#include "player/FolderLookup.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QString>

namespace quillora::player {

namespace {

QString qt(std::string_view utf8)
{
    // The size is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

std::optional<menudef::FileLookup::Entry> FolderLookup::find(std::string_view windowsPath) const
{
    const QString path = qt(windowsPath);
    // Folders are tried first, so a path that names one is not searched for as a file.
    const QString folder = platform::findFolder(path);
    if (!folder.isEmpty())
        return Entry{Kind::Folder, folder.toStdString()};
    const QString host = platform::findHostFile(path);
    if (host.isEmpty())
        return std::nullopt;
    // The names as spelled on disk, under the drive letter that was asked for.
    const QString parent = platform::findFolder(platform::parentFolder(path));
    // Asked for "D:\docs\GUIDE.TXT" with Guide.txt on disk, this ends in "Guide.txt"; without a
    // parent folder the path stays as asked.
    const QString spelled = parent.isEmpty() ? path : platform::joinPath(parent, QFileInfo(host).fileName());
    return Entry{Kind::File, spelled.toStdString()};
}

std::optional<std::string> FolderLookup::read(std::string_view windowsPath) const
{
    const auto bytes = platform::readFile(qt(windowsPath));
    if (!bytes)
        return std::nullopt;
    return bytes->toStdString();
}

std::vector<std::string> FolderLookup::fileNames(std::string_view windowsFolder) const
{
    std::vector<std::string> out;
    for (const QString& name : platform::fileNames(qt(windowsFolder)))
        out.push_back(name.toStdString());
    return out;
}

std::string FolderLookup::hostPath(std::string_view windowsPath) const
{
    const QString path = qt(windowsPath);
    QString host = platform::findHostFile(path);
    if (host.isEmpty())
        host = platform::toHostPath(path);
    return host.toStdString();
}

} // namespace quillora::player
