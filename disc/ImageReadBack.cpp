#include "disc/ImageReadBack.h"

#include "disc/Digest.h"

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
#include <unistd.h>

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
// when that is elsewhere. In the order of their bytes in the image, so that neighbours can be read together.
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
    const auto start = [](const Job& job) { return job.entry->extents.empty() ? -1 : job.entry->extents[0].offset; };
    std::sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) { return start(a) < start(b); });
    return jobs;
}

namespace {

// Small files whose bytes lie within this much of the image are read in one go: tens of thousands of small files
// cost a few reads, not one each.
constexpr qint64 kBatchBytes = 4 << 20;

bool isSingleRun(const ImageEntry& entry)
{
    return entry.extents.size() == 1 && entry.extents[0].length <= kBatchBytes;
}

// Reads length bytes from offset, all of them or nothing.
bool readAll(int fd, qint64 offset, qint64 length, QByteArray& buffer)
{
    buffer.resize(length);
    for (qint64 done = 0; done < length;) {
        const ssize_t n = ::pread(fd, buffer.data() + done, static_cast<std::size_t>(length - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

// Runs of neighbouring files of one extent each; any other file is a batch of its own. The largest first, so no
// worker is left with a large one at the end.
std::vector<ImageReadBack::Batch> ImageReadBack::batches(const std::vector<Job>& jobs)
{
    std::vector<Batch> found;
    for (std::size_t i = 0; i < jobs.size();) {
        const ImageEntry& first = *jobs[i].entry;
        std::size_t last = i + 1;
        if (isSingleRun(first)) {
            const qint64 from = first.extents[0].offset;
            qint64 end = from + first.extents[0].length;
            for (; last < jobs.size() && isSingleRun(*jobs[last].entry); ++last) {
                const ImageExtent& next = jobs[last].entry->extents[0];
                if (next.offset < end || next.offset + next.length - from > kBatchBytes)
                    break;
                end = next.offset + next.length;
            }
            found.push_back({i, last, end - from});
        } else {
            found.push_back({i, last, first.size});
        }
        i = last;
    }
    std::sort(found.begin(), found.end(), [](const Batch& a, const Batch& b) { return a.bytes > b.bytes; });
    return found;
}

// A run read at once and each of its files hashed from it. Where the run cannot be read, each file is read on its
// own, so that the reason names the first byte that cannot be read.
void ImageReadBack::hashBatch(std::vector<Job>& jobs, const Batch& batch, std::atomic<qint64>& hashed) const
{
    const auto eachAlone = [&] {
        for (std::size_t i = batch.first; i < batch.last; ++i)
            IsoImage::hashExtents(fd_.get(), size_, jobs[i].entry->extents, false, &jobs[i].sum, &jobs[i].error, stop_,
                                  &hashed);
    };
    const ImageEntry& first = *jobs[batch.first].entry;
    if (!isSingleRun(first))
        return eachAlone();
    thread_local QByteArray run;
    const qint64 from = first.extents[0].offset;
    if (from < 0 || batch.bytes > size_ - from || !readAll(fd_.get(), from, batch.bytes, run))
        return eachAlone();
    thread_local Digest digest(Digest::Algorithm::Sha256);
    for (std::size_t i = batch.first; i < batch.last; ++i) {
        const ImageExtent& extent = jobs[i].entry->extents[0];
        digest.add(QByteArrayView(run.constData() + (extent.offset - from), extent.length));
        jobs[i].sum = digest.hex();
        hashed += extent.length;
    }
}

void ImageReadBack::hash(std::vector<Job>& jobs) const
{
    std::atomic<std::size_t> next{0};
    std::atomic<qint64> hashed{0};
    std::atomic<unsigned> running{0};
    qint64 total = 0;
    for (const Job& job : jobs)
        total += job.entry->size;
    const std::vector<Batch> work = batches(jobs);
    const auto hashing = [&] {
        for (std::size_t i = next++; i < work.size() && !(stop_ && *stop_); i = next++)
            hashBatch(jobs, work[i], hashed);
        --running;
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    const auto started = static_cast<unsigned>(std::min<std::size_t>(workers, std::max<std::size_t>(work.size(), 1)));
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
