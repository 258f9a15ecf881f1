/*
 * Builds a searchable list of an image's entries, either from xorriso's printed lines or from
 * entries already read. Both ways go through add(), which keeps three things in step: the entries
 * in order of arrival, an index from path to position, and the paths directly in each folder. The
 * exact search uses the index alone; the one that ignores case goes down name by name and falls
 * back on the folder's children.
 */
#include "disc/ImageListing.h"

#include <QRegularExpression>

namespace quillora::disc {

namespace {

// Backslash codes as xorriso writes them: \\ \a \b \e \f \n \r \t \v, \ooo octal and \xhh hex.
QByteArray unescape(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // A backslash with nothing after it stands for itself.
        if (c != '\\' || i + 1 >= in.size()) {
            out += c;
            continue;
        }
        const char n = in.at(++i);
        switch (n) {
        case 'a':
            out += '\a';
            break;
        case 'b':
            out += '\b';
            break;
        case 'e':
            out += '\x1b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'v':
            out += '\v';
            break;
        case 'x':
            // Both hex digits have to be there; otherwise the backslash is dropped and the 'x'
            // stays as an ordinary character.
            if (i + 2 < in.size()) {
                bool ok = false;
                const int value = in.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    out += static_cast<char>(value);
                    i += 2;
                    break;
                }
            }
            out += n;
            break;
        default:
            if (n >= '0' && n <= '7' && i + 2 < in.size() && in.at(i + 1) >= '0' && in.at(i + 1) <= '7' &&
                in.at(i + 2) >= '0' && in.at(i + 2) <= '7') {
                // Three octal digits make one byte: \040 gives (0 << 6) | (4 << 3) | 0 = 32, a
                // blank.
                out += static_cast<char>(((n - '0') << 6) | ((in.at(i + 1) - '0') << 3) | (in.at(i + 2) - '0'));
                i += 2;
            } else {
                // An unknown code keeps its character and loses the backslash, which also makes a
                // double backslash a single one.
                out += n;
            }
        }
    }
    return out;
}

QString withoutLeadingSlash(const QString& path)
{
    // "/" itself becomes "", the path of the root.
    QString p = path;
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return p;
}

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

} // namespace

QString ImageListing::decodeName(QStringView printed)
{
    // Shell-like quoting: '...' and "..." pieces joined, "'" written as '"'"'; it ends at a blank outside quotes.
    QByteArray raw;
    const QByteArray bytes = printed.toUtf8();
    char quote = 0;
    for (const char c : bytes) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                raw += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ' ') {
            break;
        } else {
            raw += c;
        }
    }
    // Codes are resolved after the quotes are gone, so a coded quote cannot end a piece, and
    // before UTF-8 is decoded, since one character may be coded as several bytes.
    return QString::fromUtf8(unescape(raw));
}

ImageListing ImageListing::fromResults(const QStringList& results)
{
    // "-r--r--r--    1 0        0              11 Dec 20 08:21 '/AUTORUN.INF'"
    static const QRegularExpression lsdl(
        QStringLiteral("^(\\S)\\S*\\s+\\d+\\s+\\S+\\s+\\S+\\s+(\\d+)\\s+\\S+\\s+\\S+\\s+\\S+\\s+(['\"].*)$"));
    // "cf1ec33e6120d645552359c571a662cb  /Q\040u/it\047s.txt"
    static const QRegularExpression md5(QStringLiteral("^([0-9a-f]{32})  (/.*)$"));

    ImageListing listing;
    QHash<QString, QByteArray> sums;
    for (const QString& line : results) {
        if (const auto m = md5.match(line); m.hasMatch()) {
            // Checksum lines carry the name without quotes, so it is only unescaped; decodeName()
            // would take a quote in it for quoting.
            sums.insert(withoutLeadingSlash(QString::fromUtf8(unescape(m.captured(2).toUtf8()))),
                        m.captured(1).toLatin1());
            continue;
        }
        if (const auto m = lsdl.match(line); m.hasMatch()) {
            ImageEntry entry;
            entry.kind = m.captured(1).at(0).toLatin1();
            entry.size = m.captured(2).toLongLong();
            // For a link, decodeName() stops at the blank after the quoted name, so the " ->
            // target" that follows is not taken into the path.
            entry.path = withoutLeadingSlash(decodeName(m.capturedView(3)));
            listing.add(std::move(entry));
        }
    }
    // Checksums are joined on only now, so it does not matter whether they came before or after
    // the listing lines.
    for (ImageEntry& entry : listing.entries_) {
        const auto it = sums.constFind(entry.path);
        if (it != sums.constEnd())
            entry.md5 = *it;
    }
    return listing;
}

ImageListing ImageListing::fromEntries(std::vector<ImageEntry> entries)
{
    ImageListing listing;
    for (ImageEntry& entry : entries)
        listing.add(std::move(entry));
    return listing;
}

void ImageListing::add(ImageEntry entry)
{
    // The first entry of a path wins; a later one with the same path is dropped.
    if (index_.contains(entry.path))
        return;
    // The index holds positions, not pointers, because the vector may move its entries as it
    // grows. The position is the size before the push below.
    index_.insert(entry.path, entries_.size());
    // The root is left out, as its parent would also be "" and it would be listed as its own
    // child.
    if (!entry.path.isEmpty())
        children_[parentOf(entry.path)] << entry.path;
    entries_.push_back(std::move(entry));
}

const ImageEntry* ImageListing::find(const QString& path) const
{
    const auto it = index_.constFind(path);
    return it == index_.constEnd() ? nullptr : &entries_[*it];
}

const ImageEntry* ImageListing::findIgnoringCase(const QString& path) const
{
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder;
    const ImageEntry* found = find(QString());
    for (const QString& name : names) {
        const QString exact = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
        found = find(exact);
        if (!found) {
            QStringList candidates = children_.value(folder);
            // Sorting makes the choice independent of listing order: for "readme", "README" is
            // taken before "Readme".
            candidates.sort();
            for (const QString& candidate : candidates) {
                if (candidate.mid(candidate.lastIndexOf(QLatin1Char('/')) + 1).compare(name, Qt::CaseInsensitive) ==
                    0) {
                    found = find(candidate);
                    break;
                }
            }
        }
        if (!found)
            return nullptr;
        // Going on from the path as spelled in the image, since the keys of index_ and children_
        // are case-sensitive.
        folder = found->path;
    }
    return found;
}

} // namespace quillora::disc
