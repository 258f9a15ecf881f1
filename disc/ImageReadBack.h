#pragma once
// The image read back once: both of its trees from its own directory records, then the bytes of every file hashed
// from the extents the records name, several files at a time, telling how far it is.

#include "disc/DiscBuilder.h"
#include "disc/IsoImage.h"
#include "disc/StopFlag.h"
#include "platform/unix/Descriptor.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <atomic>
#include <vector>

namespace quillora::disc {

class ImageReadBack {
public:
    ImageReadBack(const ProgressHandler& progress, const StopFlag* stop) : progress_(progress), stop_(stop) {}

    // False, with the reason in error(), when the image cannot be read; a raised stop flag ends it early.
    bool read(const QString& path);
    const QString& error() const { return error_; }

    const IsoImage& image() const { return image_; }
    // The SHA-256 of each file's bytes, by path, as Linux reads them (Rock Ridge) and, where the Joliet record
    // names other extents, as Windows reads them.
    const QHash<QString, QByteArray>& rockSums() const { return rockSums_; }
    const QHash<QString, QByteArray>& jolietSums() const { return jolietSums_; }
    // The MD5 of an entry's bytes in the image, for messages; empty when they cannot be read.
    QByteArray md5Of(const ImageEntry& entry) const;

private:
    struct Job {
        const ImageEntry* entry;
        QHash<QString, QByteArray>* sums;
        QByteArray sum;
        QString error;
    };
    // Jobs [first, last) whose bytes lie in one run of the image, read in one go.
    struct Batch {
        std::size_t first;
        std::size_t last;
        qint64 bytes;
    };
    std::vector<Job> jobs();
    static std::vector<Batch> batches(const std::vector<Job>& jobs);
    void hashBatch(std::vector<Job>& jobs, const Batch& batch, std::atomic<qint64>& hashed) const;
    void hash(std::vector<Job>& jobs) const;

    const ProgressHandler& progress_;
    const StopFlag* stop_;
    IsoImage image_;
    platform::Descriptor fd_;
    qint64 size_ = 0;
    QString error_;
    QHash<QString, QByteArray> rockSums_, jolietSums_;
};

} // namespace quillora::disc
