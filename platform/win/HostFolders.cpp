#include "platform/HostFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <io.h>
#include <stdio.h>

namespace quillora::platform::detail {

bool fileArgumentsAreHostPaths()
{
    return false;
}

// On Windows the program folder stays the program's own, as the programs were designed.
bool ownFolderIsUsable(const QString&)
{
    return true;
}

bool standardErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

std::vector<std::string> undecodableNames(const QString&)
{
    return {}; // names are UTF-16 there, and every one decodes
}

std::vector<std::string> fileEntries(const QString& hostFolder)
{
    std::vector<std::string> names;
    for (const QString& name : QDir(hostFolder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted))
        names.push_back(name.toStdString());
    return names;
}

void allEntries(const QString& hostFolder, QString& names, std::vector<qsizetype>& starts)
{
    for (const QString& name :
         QDir(hostFolder)
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        starts.push_back(names.size());
        names.append(name);
    }
}

EntryKind entryKind(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    return info.isFile()   ? EntryKind::File
           : info.isDir()  ? EntryKind::Folder
           : info.exists() ? EntryKind::Other
                           : EntryKind::None;
}

// Links and junctions are told only by a full resolution there.
bool noLinksBelow(const QString&, qsizetype)
{
    return false;
}

// Windows saves by path (platform/win/FileReplacement.cpp): the real path is all a save needs there.
FolderIdentity folderIdentity(const QString& hostFolder)
{
    FolderIdentity identity;
    const QFileInfo info(hostFolder);
    if (!hostFolder.isEmpty() && info.isDir())
        identity.real = info.canonicalFilePath();
    return identity;
}

// Windows folders hold no FIFOs, and a name there is no link the programs could be led through.
menudef::Result<void, BoundedRefusal> openBoundedFile(QFile& file, const QString& hostPath, std::uint64_t limit)
{
    if (!QFileInfo(hostPath).isFile())
        return menudef::failure(BoundedRefusal{0, QFileInfo(hostPath).exists(), {}});
    file.setFileName(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return menudef::failure(BoundedRefusal{0, false, file.errorString()});
    if (static_cast<std::uint64_t>(file.size()) > limit)
        return menudef::failure(BoundedRefusal{static_cast<std::uint64_t>(file.size()), false, {}});
    return {};
}

menudef::Result<std::string, BoundedRefusal> readBoundedFile(const QString& hostPath, std::uint64_t limit)
{
    QFile file;
    if (const auto opened = openBoundedFile(file, hostPath, limit); !opened)
        return menudef::failure(opened.reason());
    const QByteArray bytes = file.read(static_cast<qint64>(limit) + 1);
    if (file.error() != QFileDevice::NoError)
        return menudef::failure(BoundedRefusal{0, false, file.errorString()});
    if (static_cast<std::uint64_t>(bytes.size()) > limit)
        return menudef::failure(BoundedRefusal{static_cast<std::uint64_t>(bytes.size()), false, {}});
    return bytes.toStdString();
}

} // namespace quillora::platform::detail
