#pragma once
// The directory trees of an ISO 9660 image read straight from its bytes: the primary volume with its
// Rock Ridge names (as Linux sees the disc), the Joliet volume (as Windows sees it), each file with the
// extents that hold its bytes. Every read is held to the image's size, and a directory met twice is not
// walked again, so a damaged image is a failure to read, never a crash or a loop.

#include "disc/ImageListing.h"

#include "disc/StopFlag.h"
#include "platform/Result.h"
#include <QString>
#include <vector>

namespace quillora::disc {

class ImageBytes;

class IsoImage {
public:
    // The image at path, read; the reason when it cannot be read as one.
    static platform::Result<IsoImage> read(const QString& path);

    const QString& volumeId() const { return volumeId_; }             // the primary volume's, trailing blanks cut
    const QString& jolietVolumeId() const { return jolietVolumeId_; } // empty without a Joliet volume
    bool hasJoliet() const { return hasJoliet_; }
    bool hasRockRidge() const { return hasRockRidge_; }
    // Every entry of each tree, the root ("") first.
    const std::vector<ImageEntry>& rockEntries() const { return rock_; }
    const std::vector<ImageEntry>& jolietEntries() const { return joliet_; }

    // The SHA-256 (or MD5) of the bytes of these extents, in hex; false with the reason when they cannot be
    // read; a raised stop flag ends it early (false, no reason).
    static bool hashExtents(int fd, qint64 imageSize, const std::vector<ImageExtent>& extents, bool md5,
                            QByteArray* hex, QString* error, const StopFlag* stop = nullptr,
                            std::atomic<qint64>* bytesRead = nullptr);

private:
    QString readTrees(const ImageBytes& bytes); // empty once read, else why not

    QString volumeId_;
    QString jolietVolumeId_;
    bool hasJoliet_ = false;
    bool hasRockRidge_ = false;
    std::vector<ImageEntry> rock_;
    std::vector<ImageEntry> joliet_;
};

} // namespace quillora::disc
