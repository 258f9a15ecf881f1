#include "platform/Files.h"

#include "platform/DriveTable.h"
#include "platform/FileReplacement.h"
#include "platform/FolderListing.h"
#include "platform/HostFolders.h"
#include "platform/Paths.h"

#include "menudef/FileLimits.h"
#include "menudef/MenuFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>

namespace quillora::platform {

namespace {

enum class Kind { Any, File, Folder };

bool isKind(const QString& hostPath, Kind kind)
{
    const detail::EntryKind found = detail::entryKind(hostPath);
    switch (kind) {
    case Kind::File:
        return found == detail::EntryKind::File;
    case Kind::Folder:
        return found == detail::EntryKind::Folder;
    case Kind::Any:
        break;
    }
    return found != detail::EntryKind::None;
}

struct Found {
    QString host;
    QString windows;
};

bool isWithin(const QString& hostPath, const QString& folder)
{
    const Qt::CaseSensitivity cs = detail::hostPathsIgnoreCase() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (hostPath.compare(folder, cs) == 0)
        return true;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return hostPath.startsWith(prefix, cs);
}

// Where a file really lies, links followed. Empty when that cannot be told: a chain of links that ends in
// nothing or goes round, so such a name counts as outside the program folder.
QString realPath(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    if (info.isSymLink())
        return info.exists() ? info.canonicalFilePath() : QString();
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QString() : detail::hostJoin(folder, info.fileName());
}

// A name in the program folder whose real place is outside it (through a link) is neither read nor
// written: the menus, the flag file and the title bitmap belong to the folder that becomes the CD.
bool leavesProgramFolder(const QString& hostPath)
{
    const QString folder = detail::programFolderHost();
    const QString clean = QDir::cleanPath(hostPath);
    if (folder.isEmpty() || !isWithin(clean, folder))
        return false;
    // Below the folder by names that are all there and none a link, the real place is the folder's real place
    // and those names: inside, however the folder itself is reached. Only a link needs the whole resolution.
    const qsizetype below = folder.endsWith(QLatin1Char('/')) ? folder.size() : folder.size() + 1;
    if (clean == hostPath && clean.size() > below && detail::noLinksBelow(clean, below))
        return false;
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString real = realPath(hostPath);
    return realFolder.isEmpty() || real.isEmpty() || !isWithin(real, realFolder);
}

// Walks the path one name at a time; each name is taken as spelled when that exists, otherwise the
// first entry of its folder that matches it without regard to case.
std::optional<Found> lookUp(const QString& windowsPath, Kind kind)
{
    const auto parts = detail::splitWindowsPath(windowsPath);
    if (!parts)
        return std::nullopt;
    QString host = detail::driveHostRoot(parts->drive);
    if (host.isEmpty())
        return std::nullopt;
    QString windows = QString(parts->drive) + QStringLiteral(":\\");
    // Below a root that is no folder nothing is found either, so the root is asked about only when it is all.
    if (parts->names.isEmpty())
        return kind == Kind::File || !isKind(host, Kind::Folder) ? std::nullopt
                                                                 : std::optional<Found>(Found{host, windows});

    for (qsizetype i = 0; i < parts->names.size(); ++i) {
        const QString& name = parts->names.at(i);
        const Kind want = i + 1 == parts->names.size() ? kind : Kind::Folder;
        QString match;
        if (isKind(detail::hostJoin(host, name), want)) {
            match = name;
        } else {
            for (const QString& entry : FolderListing::matchesIgnoringCase(host, name)) {
                if (isKind(detail::hostJoin(host, entry), want)) {
                    match = entry;
                    break;
                }
            }
        }
        if (match.isEmpty())
            return std::nullopt;
        host = detail::hostJoin(host, match);
        windows = joinPath(windows, match);
    }
    if (kind == Kind::File && leavesProgramFolder(host))
        return std::nullopt;
    return Found{host, windows};
}

// Where a write to a Windows path goes: the existing file of that name in any case, or a new file
// of the name as given in the existing folder.
Result<QString> writeTarget(const QString& windowsPath)
{
    if (const auto file = lookUp(windowsPath, Kind::File))
        return file->host;
    const auto parts = detail::splitWindowsPath(windowsPath);
    if (!parts || parts->names.isEmpty() || detail::driveHostRoot(parts->drive).isEmpty())
        return failure(QStringLiteral("Bad file name"));
    if (const auto other = lookUp(windowsPath, Kind::Any)) {
        const QFileInfo info(other->host);
        return failure(info.isDir() ? QStringLiteral("A folder of that name exists")
                       : !info.isSymLink() && info.exists()
                           ? QStringLiteral("It is not a regular file")
                           : QStringLiteral("The file lies outside the program folder"));
    }
    QStringList folderNames = parts->names;
    const QString name = folderNames.takeLast();
    QString folderPath = QString(parts->drive) + QStringLiteral(":\\") + folderNames.join(QLatin1Char('\\'));
    const auto folder = lookUp(folderPath, Kind::Folder);
    if (!folder)
        return failure(QStringLiteral("Path not found"));
    QString target = detail::hostJoin(folder->host, name);
    if (leavesProgramFolder(target))
        return failure(QStringLiteral("The file lies outside the program folder"));
    return target;
}

bool lessIgnoringCase(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// UTF-8 names in the order of lessIgnoringCase, sorted at a fraction of its cost where every name is ASCII, as in
// most folders: then two names compare as their bytes with A-Z lowered, as Qt folds ASCII.
std::vector<std::string> sortedIgnoringCase(std::vector<std::string> names)
{
    struct Keyed {
        std::string_view lowered;
        std::size_t index;
    };
    const auto isAscii = [](const std::string& name) {
        return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    std::vector<Keyed> keyed(names.size());
    if (!std::all_of(names.begin(), names.end(), isAscii)) {
        std::vector<QString> qt;
        qt.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            qt.push_back(QString::fromStdString(names[i]));
            keyed[i].index = i;
        }
        std::sort(keyed.begin(), keyed.end(),
                  [&](const Keyed& a, const Keyed& b) { return lessIgnoringCase(qt[a.index], qt[b.index]); });
    } else {
        std::string lowered;
        std::size_t total = 0;
        for (const std::string& name : names)
            total += name.size();
        lowered.reserve(total);
        for (const std::string& name : names)
            for (const char c : name)
                lowered += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        // The first sixteen lowered bytes as two numbers that compare as the bytes do (a name holds no NUL, so the
        // zeros after a short name put it first): most names are told apart by them alone.
        struct Prefixed {
            std::uint64_t high;
            std::uint64_t low;
            std::size_t index;
        };
        const auto word = [](std::string_view bytes) {
            std::uint64_t w = 0;
            for (std::size_t k = 0; k < 8; ++k)
                w = (w << 8) | (k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u);
            return w;
        };
        std::vector<Prefixed> prefixed(names.size());
        std::size_t offset = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            keyed[i] = {std::string_view(lowered).substr(offset, names[i].size()), i};
            offset += names[i].size();
            const std::string_view key = keyed[i].lowered;
            prefixed[i] = {word(key), word(key.size() > 8 ? key.substr(8) : std::string_view()), i};
        }
        std::sort(prefixed.begin(), prefixed.end(), [&](const Prefixed& a, const Prefixed& b) {
            if (a.high != b.high)
                return a.high < b.high;
            if (a.low != b.low)
                return a.low < b.low;
            const int c = keyed[a.index].lowered.compare(keyed[b.index].lowered);
            return c != 0 ? c < 0 : names[a.index] < names[b.index];
        });
        for (std::size_t i = 0; i < names.size(); ++i)
            keyed[i].index = prefixed[i].index;
    }
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const Keyed& key : keyed)
        sorted.push_back(std::move(names[key.index]));
    return sorted;
}

QStringList sortedEntries(const QString& windowsFolder, QDir::Filters filters)
{
    const auto folder = lookUp(windowsFolder, Kind::Folder);
    if (!folder)
        return {};
    QStringList names = QDir(folder->host).entryList(filters | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

bool globMatch(QStringView name, QStringView pattern)
{
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('?') || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

// The names from a folder down to one within it.
QStringList namesBelow(const QString& folder, const QString& within)
{
    return within.mid(folder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The drive root fixed at start whose real path holds `realFolder` most closely.
std::optional<detail::FolderIdentity> rootHolding(const QString& realFolder)
{
    std::optional<detail::FolderIdentity> best;
    for (detail::FolderIdentity& root : detail::driveRootsAtStart())
        if (isWithin(realFolder, root.real) && (!best || root.real.size() > best->real.size()))
            best = std::move(root);
    return best;
}

// Where a replacement of target goes, its name resolved once here: the chain from the drive root and the program
// folder fixed at start down to the real folder of the target, or the real folder of a target outside them.
Result<std::pair<detail::FolderChain, QString>> placeOf(const QString& target)
{
    const QString outsideReason = QStringLiteral("The file lies outside the program folder");
    const QString real = realPath(target);
    if (real.isEmpty())
        return failure(outsideReason);
    const QFileInfo info(real);
    const QString parent = info.path();
    const detail::FolderIdentity program = detail::programFolderAtStart();
    detail::FolderChain chain;
    if (!program.real.isEmpty() && isWithin(parent, program.real)) {
        const auto root = rootHolding(program.real);
        chain.root = root ? root->real : program.real;
        chain.rootAtStart = root ? *root : program;
        chain.names = namesBelow(chain.root, program.real);
        chain.programDepth = chain.names.size();
        chain.programAtStart = program;
        chain.names += namesBelow(program.real, parent);
        return std::pair{chain, info.fileName()};
    }
    const QString programFolder = detail::programFolderHost();
    if (!programFolder.isEmpty() && isWithin(QDir::cleanPath(target), programFolder))
        return failure(outsideReason);
    // A name below a drive's folder whose real place is outside that folder (a link on the way, or swapped in) is
    // not written: nothing is written outside the folder a file belongs to.
    const auto named = rootHolding(QDir::cleanPath(QFileInfo(target).absoluteFilePath()));
    if (named && !isWithin(parent, named->real))
        return failure(QStringLiteral("The file lies outside the folder of its drive"));
    const auto root = named ? named : rootHolding(parent);
    chain.root = root ? root->real : parent;
    if (root) {
        chain.rootAtStart = *root;
        chain.names = namesBelow(root->real, parent);
    }
    return std::pair{chain, info.fileName()};
}

Result<void> openReplacement(detail::FileReplacement& out, const QString& target)
{
    const auto place = placeOf(target);
    if (!place)
        return failure(place.reason());
    return out.open(place->first, place->second);
}

} // namespace

QString findHostFile(const QString& windowsPath)
{
    const auto found = lookUp(windowsPath, Kind::File);
    return found ? found->host : QString();
}

std::optional<FoundFile> findFile(const QString& windowsPath)
{
    const auto found = lookUp(windowsPath, Kind::File);
    if (!found)
        return std::nullopt;
    return FoundFile{found->host, found->windows};
}

QString findHostEntry(const QString& windowsPath)
{
    const auto found = lookUp(windowsPath, Kind::Any);
    return found ? found->host : QString();
}

bool fileExists(const QString& windowsPath)
{
    return lookUp(windowsPath, Kind::File).has_value();
}

bool folderExists(const QString& windowsPath)
{
    return lookUp(windowsPath, Kind::Folder).has_value();
}

QString findFolder(const QString& windowsPath)
{
    const auto found = lookUp(windowsPath, Kind::Folder);
    return found ? found->windows : QString();
}

QStringList fileNames(const QString& windowsFolder)
{
    QStringList names;
    for (const std::string& name : fileNamesUtf8(windowsFolder))
        names.append(QString::fromStdString(name));
    return names;
}

std::vector<std::string> fileNamesUtf8(const QString& windowsFolder)
{
    const auto folder = lookUp(windowsFolder, Kind::Folder);
    if (!folder)
        return {};
    return sortedIgnoringCase(detail::fileEntries(folder->host));
}

std::vector<std::string> undecodableNames(const QString& windowsFolder)
{
    const auto folder = lookUp(windowsFolder, Kind::Folder);
    return folder ? detail::undecodableNames(folder->host) : std::vector<std::string>{};
}

QStringList folderNames(const QString& windowsFolder)
{
    return sortedEntries(windowsFolder, QDir::Dirs);
}

bool matchesPattern(const QString& name, const QString& pattern)
{
    // As in the design's file lists, several patterns may be given with ";" between them.
    const QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (patterns.isEmpty())
        return true;
    for (const QString& one : patterns) {
        const QString trimmed = one.trimmed();
        if (trimmed == QLatin1String("*.*") || globMatch(name, trimmed))
            return true;
    }
    return false;
}

namespace {

// The read itself; a failure names the file as `shown`, a Windows path or the host path.
FileBytes readBounded(const QString& hostPath, menudef::FileKind kind, const QString& shown)
{
    if (leavesProgramFolder(hostPath))
        return failure(ReadFailure{shown + QStringLiteral(": The file lies outside the program folder")});
    auto bytes = detail::readBoundedFile(hostPath, menudef::readLimit(kind));
    if (bytes)
        return std::move(*bytes);
    const detail::BoundedRefusal& read = bytes.reason();
    if (read.notRegular)
        return failure(ReadFailure{shown + QStringLiteral(" is not a regular file")});
    if (read.tooLarge)
        return failure(
            ReadFailure{shown + QLatin1Char(' ') + QString::fromStdString(menudef::tooLargeToRead(kind, read.tooLarge)),
                        read.tooLarge});
    return failure(ReadFailure{shown + QStringLiteral(": ") + read.error});
}

menudef::FileKind kindOfName(const QString& path)
{
    return menudef::fileKindOf(QFile::encodeName(path).toStdString());
}

} // namespace

FileBytes readHostFile(const QString& hostPath, menudef::FileKind kind)
{
    return readBounded(hostPath, kind, hostPath);
}

FileBytes readHostFile(const QString& hostPath)
{
    return readHostFile(hostPath, kindOfName(hostPath));
}

FileBytes readFile(const QString& windowsPath, menudef::FileKind kind)
{
    const QString host = findHostFile(windowsPath);
    if (host.isEmpty())
        return failure(ReadFailure{windowsPath + QStringLiteral(": File not found")});
    auto bytes = readBounded(host, kind, windowsPath);
    // The editor and the menus' conversion tell a menu too large in the checker's words.
    if (const std::uint64_t size = bytes ? 0 : bytes.reason().tooLarge; size && kind == menudef::FileKind::Menu)
        return failure(ReadFailure{
            windowsPath + QStringLiteral(": ") + QString::fromStdString(menudef::tooLargeForAMenu(size)), size});
    return bytes;
}

FileBytes readFile(const QString& windowsPath)
{
    return readFile(windowsPath, kindOfName(windowsPath));
}

bool sameFile(const QString& windowsPathA, const QString& windowsPathB)
{
    const auto a = lookUp(windowsPathA, Kind::File);
    const auto b = lookUp(windowsPathB, Kind::File);
    if (!a || !b)
        return false;
    const QString canonicalA = QFileInfo(a->host).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b->host).canonicalFilePath();
}

namespace {

// Qt's reasons name the host's paths; the programs speak Windows paths.
QString inWindowsTerms(QString reason, const QStringList& hostPaths)
{
    for (const QString& host : hostPaths) {
        if (!host.isEmpty())
            reason.replace(host, toWindowsPath(host));
    }
    return reason;
}

// Copies source over target, both host paths; the reason of a folder sync that failed after the copy was put in
// place (empty when it did not fail).
Result<QString> copyHostFile(const QString& source, const QString& target)
{
    // The source is opened as every file of a folder is read: a FIFO or a device is refused, not waited on.
    const menudef::FileKind kind = kindOfName(source);
    const std::uint64_t limit = menudef::readLimit(kind);
    QFile in;
    if (const auto opened = detail::openBoundedFile(in, source, limit); !opened) {
        const detail::BoundedRefusal& why = opened.reason();
        return failure(why.notRegular ? QStringLiteral("It is not a regular file")
                       : why.tooLarge
                           ? QStringLiteral("It ") + QString::fromStdString(menudef::tooLargeToRead(kind, why.tooLarge))
                           : why.error);
    }
    detail::FileReplacement out;
    if (const auto opened = openReplacement(out, target); !opened)
        return failure(opened.reason());
    QByteArray chunk;
    std::uint64_t copied = 0;
    while (!(chunk = in.read(qint64{64} * 1024)).isEmpty()) {
        copied += static_cast<std::uint64_t>(chunk.size());
        if (copied > limit)
            return failure(QStringLiteral("It ") + QString::fromStdString(menudef::tooLargeToRead(kind, copied)));
        if (const auto written = out.write(chunk.constData(), chunk.size()); !written)
            return failure(written.reason());
    }
    if (in.error() != QFileDevice::NoError)
        return failure(in.errorString());
    return out.commit();
}

Written written(const QString& unsynced)
{
    if (unsynced.isEmpty())
        return {};
    return {QStringLiteral("The file was saved, but the disk did not confirm its folder (%1): the file may not "
                           "survive a power cut")
                .arg(unsynced)};
}

} // namespace

Result<Written> copyFile(const QString& fromWindowsPath, const QString& toWindowsPath)
{
    const QString source = findHostFile(fromWindowsPath);
    if (source.isEmpty())
        return failure(QStringLiteral("File not found"));
    if (sameFile(fromWindowsPath, toWindowsPath))
        return failure(QStringLiteral("A file cannot be copied onto itself"));
    const auto target = writeTarget(toWindowsPath);
    if (!target)
        return failure(inWindowsTerms(target.reason(), {source}));
    const auto copied = copyHostFile(source, *target);
    if (!copied)
        return failure(inWindowsTerms(copied.reason(), {*target, source}));
    return written(*copied);
}

Result<Written> writeFileAtomically(const QString& windowsPath, const std::string& bytes)
{
    const auto target = writeTarget(windowsPath);
    if (!target)
        return failure(target.reason());
    detail::FileReplacement file;
    const auto replace = [&]() -> Result<QString> {
        if (const auto opened = openReplacement(file, *target); !opened)
            return failure(opened.reason());
        if (const auto put = file.write(bytes.data(), static_cast<qint64>(bytes.size())); !put)
            return failure(put.reason());
        return file.commit();
    };
    const auto committed = replace();
    if (!committed)
        return failure(inWindowsTerms(committed.reason(), {*target}));
    return written(*committed);
}

} // namespace quillora::platform
