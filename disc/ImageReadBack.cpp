#include "disc/ImageReadBack.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace quillora::disc {

bool ImageReadBack::read(const QString& path)
{
    platform::Result<IsoImage> image = IsoImage::read(path);
    if (!image) {
        error_ = image.reason();
        return false;
    }
    image_ = std::move(image).value();
    fd_.reset(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    struct stat imageStat {};
    if (!fd_.valid() || ::fstat(fd_.get(), &imageStat) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    size_ = imageStat.st_size;
    std::vector<Job> work = jobs();
    hash(work);
    if (stop_ && *stop_)
        return false;
    for (const Job& job : work) {
        if (!job.error.isEmpty() && error_.isEmpty())
            error_ = job.error;
        job.sums->insert(job.entry->path, job.sum);
    }
    return error_.isEmpty();
}

// Every file of the Rock Ridge tree; Windows reads a file's bytes where its Joliet record says, hashed on its own
// when that is elsewhere. The largest first, so no worker is left with a large file at the end.
std::vector<ImageReadBack::Job> ImageReadBack::jobs()
{
    QHash<QString, const ImageEntry*> rockFiles;
    for (const ImageEntry& entry : image_.rockEntries())
        if (entry.kind == '-')
            rockFiles.insert(entry.path, &entry);
    std::vector<Job> jobs;
    for (const ImageEntry* entry : rockFiles)
        jobs.push_back({entry, &rockSums_, {}, {}});
    for (const ImageEntry& entry : image_.jolietEntries()) {
        const ImageEntry* rock = entry.kind == '-' ? rockFiles.value(entry.path) : nullptr;
        if (entry.kind == '-' && (!rock || rock->extents != entry.extents))
            jobs.push_back({&entry, &jolietSums_, {}, {}});
    }
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.entry->size > b.entry->size; });
    return jobs;
}

void ImageReadBack::hash(std::vector<Job>& jobs) const
{
    std::atomic<std::size_t> next{0};
    std::atomic<qint64> hashed{0};
    std::atomic<unsigned> running{0};
    qint64 total = 0;
    for (const Job& job : jobs)
        total += job.entry->size;
    const auto hashing = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            IsoImage::hashExtents(fd_.get(), size_, jobs[i].entry->extents, false, &jobs[i].sum, &jobs[i].error, stop_,
                                  &hashed);
        --running;
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    const auto started = static_cast<unsigned>(std::min<std::size_t>(workers, std::max<std::size_t>(jobs.size(), 1)));
    running = started; // each worker counts itself out when it ends
    for (unsigned i = 0; i < started; ++i)
        threads.emplace_back(hashing);
    // This thread tells how far the read-back is while the workers hash: the percent of the bytes to read and the
    // speed, a few times a second, and 100% once they are done.
    QElapsedTimer reading;
    reading.start();
    const auto tell = [&] {
        if (!progress_ || total <= 0)
            return;
        const double seconds = std::max(reading.elapsed(), qint64{1}) / 1000.0;
        progress_(QStringLiteral("verifying"), 100.0 * static_cast<double>(hashed) / static_cast<double>(total),
                  static_cast<double>(hashed) / seconds);
    };
    tell();
    while (running > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        tell();
    }
    for (std::thread& thread : threads)
        thread.join();
    tell();
}

QByteArray ImageReadBack::md5Of(const ImageEntry& entry) const
{
    QByteArray sum;
    QString ignored;
    IsoImage::hashExtents(fd_.get(), size_, entry.extents, true, &sum, &ignored);
    return sum;
}

} // namespace quillora::disc
