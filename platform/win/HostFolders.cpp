#include "platform/HostFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cwchar>
#include <io.h>
#include <stdio.h>
#include <string>
#include <windows.h>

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

namespace {

// Walks a host folder once with FindFirstFileExW, names and attributes alone fetched in large blocks, and hands
// `each` every entry but "." and ".."; false when the folder cannot be walked that way (a path that needs Qt's
// long-path form, or no such folder), and then nothing was handed.
template <typename Each> bool walkFolder(const QString& hostFolder, Each&& each)
{
    std::wstring pattern = QDir::toNativeSeparators(hostFolder).toStdWString();
    if (pattern.empty() || pattern.size() > 200)
        return false;
    if (pattern.back() != L'\\')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    do {
        const wchar_t* name = data.cFileName;
        if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)))
            continue;
        each(data);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return true;
}

QString nameOf(const WIN32_FIND_DATAW& data)
{
    return QString::fromWCharArray(data.cFileName);
}

// A shortcut (.lnk), which Qt takes for a link to its target.
bool isShortcut(const WIN32_FIND_DATAW& data)
{
    const std::size_t size = std::wcslen(data.cFileName);
    return size >= 4 && _wcsicmp(data.cFileName + size - 4, L".lnk") == 0;
}

} // namespace

std::vector<std::string> fileEntries(const QString& hostFolder)
{
    // A plain file or folder is told by its attributes, as QDir tells it (a hidden file is left out, a folder is no
    // file). A link, a junction or a shortcut is QFileInfo's to tell: a folder holding one is listed the way QDir
    // lists it.
    std::vector<std::string> names;
    bool plain = true;
    const bool walked = walkFolder(hostFolder, [&](const WIN32_FIND_DATAW& data) {
        if (!plain)
            return;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || isShortcut(data)) {
            plain = false;
            return;
        }
        if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) == 0)
            names.push_back(nameOf(data).toStdString());
    });
    if (walked && plain)
        return names;
    names.clear();
    for (const QString& name : QDir(hostFolder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted))
        names.push_back(name.toStdString());
    return names;
}

void allEntries(const QString& hostFolder, QString& names, std::vector<qsizetype>& starts)
{
    const qsizetype size = names.size();
    const std::size_t count = starts.size();
    if (walkFolder(hostFolder, [&](const WIN32_FIND_DATAW& data) {
            starts.push_back(names.size());
            names.append(nameOf(data));
        }))
        return;
    names.truncate(size);
    starts.resize(count);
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
