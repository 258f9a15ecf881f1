/*
 * Answers questions about files, asked with UTF-8 Windows paths, by converting each path to a
 * QString, calling the platform layer and converting the answer back. The object holds no state of
 * its own, so the methods can be called in any order.
 */
#include "checker/PlatformLookup.h"

#include "platform/Files.h"
#include "platform/Paths.h"

namespace quillora::checker {

namespace {

// The length is passed because a string_view need not end in a null character.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// A file is tried before a folder, and nullopt means neither was found.
std::optional<PlatformLookup::Entry> PlatformLookup::find(std::string_view windowsPath) const
{
    const QString path = fromUtf8(windowsPath);
    const QString host = platform::findHostFile(path);
    if (!host.isEmpty()) {
        // The folder's spelling from the look-up keeps the drive letter asked for; the name is the file's own.
        const QString folder = platform::findFolder(platform::parentFolder(path));
        // From "/srv/cd/Main.ini" this takes "Main.ini"; without a slash lastIndexOf gives -1 and
        // the whole string is kept.
        const QString name = host.mid(host.lastIndexOf(QLatin1Char('/')) + 1);
        return Entry{Kind::File, platform::joinPath(folder, name).toStdString()};
    }
    const QString folder = platform::findFolder(path);
    if (!folder.isEmpty())
        return Entry{Kind::Folder, folder.toStdString()};
    return std::nullopt;
}

std::optional<std::string> PlatformLookup::read(std::string_view windowsPath) const
{
    const auto bytes = platform::readFile(fromUtf8(windowsPath));
    // Keeps a failed read apart from an empty file, which gives an empty string.
    if (!bytes)
        return std::nullopt;
    return bytes->toStdString();
}

std::vector<std::string> PlatformLookup::fileNames(std::string_view windowsFolder) const
{
    std::vector<std::string> names;
    for (const QString& name : platform::fileNames(fromUtf8(windowsFolder)))
        names.push_back(name.toStdString());
    return names;
}

std::string PlatformLookup::hostPath(std::string_view windowsPath) const
{
    const QString path = fromUtf8(windowsPath);
    const QString found = platform::findHostFile(path);
    return (found.isEmpty() ? platform::toHostPath(path) : found).toStdString();
}

} // namespace quillora::checker
