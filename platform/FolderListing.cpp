#include "platform/FolderListing.h"

#include "platform/HostFolders.h"

#include <QDir>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <list>
#include <mutex>
#include <optional>

namespace quillora::platform {

namespace {

using FileTime = std::filesystem::file_time_type;

// A change within this long of a listing may share its modification time with the listing's own (coarse
// file system clocks, FAT's two seconds): such a listing is not kept.
constexpr auto kTrustAfter = std::chrono::seconds(3);
constexpr std::size_t kFolders = 16;

bool isAscii(QStringView name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Case folded the way QString::compare(Qt::CaseInsensitive) folds, one code point at a time; ASCII, most
// names' every character, folds A-Z to a-z alone.
QString foldKey(QStringView name)
{
    if (isAscii(name)) {
        QString key = name.toString();
        for (QChar& c : key)
            if (c.unicode() >= 'A' && c.unicode() <= 'Z')
                c = QChar(c.unicode() - 'A' + 'a');
        return key;
    }
    QList<uint> folded = name.toUcs4();
    for (uint& c : folded)
        c = QChar::toCaseFolded(static_cast<char32_t>(c));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(folded.constData()), folded.size());
}

// A hash of the folded name (FNV-1a over its UTF-16 units), for ASCII without building the folded name.
std::uint32_t foldedHash(QStringView name)
{
    const auto hash = [](QStringView units, bool lower) {
        std::uint32_t h = 2166136261u;
        for (const QChar c : units) {
            char16_t u = c.unicode();
            if (lower && u >= 'A' && u <= 'Z')
                u = static_cast<char16_t>(u - 'A' + 'a');
            h = (h ^ u) * 16777619u;
        }
        return h;
    };
    return isAscii(name) ? hash(name, true) : hash(foldKey(name), false);
}

struct Listing {
    QString folder;
    FileTime modified;
    QString names;                     // every entry's name, one after another
    std::vector<qsizetype> starts;     // where each begins, and where the last ends
    std::vector<std::uint32_t> hashes; // each entry's foldedHash
    std::vector<std::uint32_t> table;  // open addressing by foldedHash: an entry's index + 1, 0 for none

    QStringView entry(std::size_t i) const { return QStringView(names).mid(starts[i], starts[i + 1] - starts[i]); }
};

std::mutex guard;
std::list<Listing> listings; // most recently used first

std::optional<FileTime> modificationTime(const QString& hostFolder)
{
    std::error_code error;
    const FileTime time = std::filesystem::last_write_time(std::filesystem::path(hostFolder.toStdU16String()), error);
    if (error)
        return std::nullopt;
    return time;
}

Listing read(const QString& hostFolder, FileTime modified)
{
    Listing listing{hostFolder, modified, {}, {}, {}, {}};
    detail::allEntries(hostFolder, listing.names, listing.starts);
    const std::size_t count = listing.starts.size();
    listing.starts.push_back(listing.names.size());
    std::size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    listing.table.assign(size, 0);
    listing.hashes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t h = foldedHash(listing.entry(i));
        listing.hashes.push_back(h);
        std::size_t slot = h & (size - 1);
        while (listing.table[slot] != 0)
            slot = (slot + 1) & (size - 1);
        listing.table[slot] = static_cast<std::uint32_t>(i + 1);
    }
    return listing;
}

// The entries whose folded name is the name's (the names QString::compare also takes for equal), plainly sorted.
QStringList matchesIn(const Listing& listing, const QString& name)
{
    QStringList matches;
    const std::uint32_t h = foldedHash(name);
    const std::size_t mask = listing.table.size() - 1;
    const bool asciiName = isAscii(name);
    for (std::size_t slot = h & mask; listing.table[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t i = listing.table[slot] - 1;
        if (listing.hashes[i] != h)
            continue;
        const QStringView entry = listing.entry(i);
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!(asciiName && isAscii(entry)) && foldKey(entry) != foldKey(name))
            continue;
        matches.append(entry.toString());
    }
    if (matches.size() > 1)
        std::sort(matches.begin(), matches.end());
    return matches;
}

} // namespace

QStringList FolderListing::matchesIgnoringCase(const QString& hostFolder, const QString& name)
{
    // The time is read before the listing, so a change while the folder is listed moves it past the kept one.
    const auto modified = modificationTime(hostFolder);
    const std::lock_guard<std::mutex> lock(guard);
    const auto kept =
        std::find_if(listings.begin(), listings.end(), [&](const Listing& l) { return l.folder == hostFolder; });
    if (kept != listings.end() && modified && kept->modified == *modified) {
        listings.splice(listings.begin(), listings, kept);
        return matchesIn(listings.front(), name);
    }
    if (kept != listings.end())
        listings.erase(kept);
    Listing fresh = read(hostFolder, modified.value_or(FileTime::min()));
    QStringList matches = matchesIn(fresh, name);
    if (modified && FileTime::clock::now() - *modified > kTrustAfter) {
        listings.push_front(std::move(fresh));
        if (listings.size() > kFolders)
            listings.pop_back();
    }
    return matches;
}

} // namespace quillora::platform
