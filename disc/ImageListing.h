#pragma once
// What an image holds, one of its trees: every entry with its kind, its size and where its bytes lie;
// read from the image itself (IsoImage), or from xorriso's listing of it.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace quillora::disc {

// A run of bytes of a file in the image: from offset, length bytes.
struct ImageExtent {
    qint64 offset = 0;
    qint64 length = 0;
    bool operator==(const ImageExtent&) const = default;
};

struct ImageEntry {
    QString path;    // from the root, "/" between names, no leading "/"; "" is the root
    char kind = '-'; // as ls shows it: '-' file, 'd' folder, 'l' link, others
    qint64 size = 0;
    QByteArray md5;                   // hex, when recorded
    std::vector<ImageExtent> extents; // a file's, in order, when read from the image
};

class ImageListing {
public:
    // Reads the result lines of "-find / -exec lsdl" and "-find / -exec get_md5" (with -backslash_codes
    // encode_results). Lines of another form are passed over.
    static ImageListing fromResults(const QStringList& results);
    static ImageListing fromEntries(std::vector<ImageEntry> entries);

    const std::vector<ImageEntry>& entries() const { return entries_; }
    const ImageEntry* find(const QString& path) const;
    // Each name as spelled first, else the first entry of its folder that matches without regard to case.
    const ImageEntry* findIgnoringCase(const QString& path) const;

    // The text of a quoted or backslash-coded name as xorriso prints it, decoded.
    static QString decodeName(QStringView printed);

private:
    void add(ImageEntry entry);
    std::vector<ImageEntry> entries_;
    QHash<QString, std::size_t> index_;
    QHash<QString, QStringList> children_;
};

} // namespace quillora::disc
