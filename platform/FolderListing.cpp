#include "platform/FolderListing.h"

#include "platform/HostFolders.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <chrono>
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

// Case folded the way QString::compare(Qt::CaseInsensitive) folds, one code point at a time; ASCII, most
// names' every character, folds A-Z to a-z alone.
QString foldKey(const QString& name)
{
    if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QString key = name;
        for (QChar& c : key)
            if (c.unicode() >= 'A' && c.unicode() <= 'Z')
                c = QChar(c.unicode() - 'A' + 'a');
        return key;
    }
    QString key;
    key.reserve(name.size());
    for (const char32_t c : name.toUcs4()) {
        const char32_t folded = QChar::toCaseFolded(c);
        key.append(QString::fromUcs4(&folded, 1));
    }
    return key;
}

struct Listing {
    QString folder;
    FileTime modified;
    QHash<QString, QStringList> byKey; // folded name -> entries, sorted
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
    Listing listing{hostFolder, modified, {}};
    const QStringList entries = detail::allEntries(hostFolder);
    listing.byKey.reserve(entries.size());
    for (const QString& entry : entries)
        listing.byKey[foldKey(entry)].append(entry);
    // Each name's entries in the order of a plain sort; the whole folder needs no order.
    for (QStringList& same : listing.byKey)
        if (same.size() > 1)
            std::sort(same.begin(), same.end());
    return listing;
}

} // namespace

QStringList FolderListing::matchesIgnoringCase(const QString& hostFolder, const QString& name)
{
    const auto matchesIn = [&name](const Listing& listing) {
        QStringList matches = listing.byKey.value(foldKey(name));
        matches.removeIf([&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) != 0; });
        return matches;
    };
    // The time is read before the listing, so a change while the folder is listed moves it past the kept one.
    const auto modified = modificationTime(hostFolder);
    const std::lock_guard<std::mutex> lock(guard);
    const auto kept =
        std::find_if(listings.begin(), listings.end(), [&](const Listing& l) { return l.folder == hostFolder; });
    if (kept != listings.end() && modified && kept->modified == *modified) {
        listings.splice(listings.begin(), listings, kept);
        return matchesIn(listings.front());
    }
    if (kept != listings.end())
        listings.erase(kept);
    Listing fresh = read(hostFolder, modified.value_or(FileTime::min()));
    const QStringList matches = matchesIn(fresh);
    if (modified && FileTime::clock::now() - *modified > kTrustAfter) {
        listings.push_front(std::move(fresh));
        if (listings.size() > kFolders)
            listings.pop_back();
    }
    return matches;
}

} // namespace quillora::platform
