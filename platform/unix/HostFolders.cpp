#include "platform/HostFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QFile>
#include <dirent.h>
#include <unistd.h>

namespace quillora::platform::detail {

bool fileArgumentsAreHostPaths()
{
    return true;
}

bool ownFolderIsUsable(const QString& hostFolder)
{
    // Where packages and installs put programs; a menu folder never lives there.
    static const QStringList systemTrees = {
        QStringLiteral("/usr"), QStringLiteral("/bin"),  QStringLiteral("/sbin"), QStringLiteral("/lib"),
        QStringLiteral("/opt"), QStringLiteral("/snap"), QStringLiteral("/app"),  QStringLiteral("/nix"),
    };
    const QString folder = QDir::cleanPath(QFileInfo(hostFolder).absoluteFilePath());
    for (const QString& tree : systemTrees)
        if (folder == tree || folder.startsWith(tree + QLatin1Char('/')))
            return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool standardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

std::vector<std::string> undecodableNames(const QString& hostFolder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(QFile::encodeName(hostFolder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (QFile::encodeName(QFile::decodeName(raw)) != raw)
            names.push_back(raw.toStdString());
    }
    ::closedir(dir);
    return names;
}

} // namespace quillora::platform::detail
