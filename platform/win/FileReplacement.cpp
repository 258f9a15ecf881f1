#include "platform/FileReplacement.h"

#include "platform/DriveTable.h"

#include <QFileInfo>
#include <QSaveFile>

namespace quillora::platform::detail {

struct FileReplacement::State {
    std::unique_ptr<QSaveFile> file;
    QString target;
};

FileReplacement::FileReplacement() : state_(std::make_unique<State>()) {}

FileReplacement::~FileReplacement()
{
    if (state_->file && state_->file->isOpen())
        state_->file->cancelWriting();
}

// Windows resolves no links in a menu folder's names: the file is written by its path, as QSaveFile does.
Result<void> FileReplacement::open(const FolderChain& chain, const QString& name)
{
    QString target = chain.root;
    for (const QString& part : chain.names)
        target = hostJoin(target, part);
    state_->target = hostJoin(target, name);
    state_->file = std::make_unique<QSaveFile>(state_->target);
    QSaveFile& out = *state_->file;
    out.setDirectWriteFallback(false);
    // Unbuffered, so every write reaches the disk at once and its failure is seen: Qt's own commit() does not
    // check its final flush and would rename a cut-short file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(out.errorString());
    return {};
}

Result<void> FileReplacement::write(const char* data, qint64 size)
{
    QSaveFile& out = *state_->file;
    if (out.write(data, size) == size && out.error() == QFileDevice::NoError)
        return {};
    const QString reason = out.errorString();
    out.cancelWriting();
    return failure(reason);
}

Result<QString> FileReplacement::commit()
{
    QSaveFile& out = *state_->file;
    if (!out.flush() || out.error() != QFileDevice::NoError) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return failure(reason);
    }
    if (!out.commit())
        return failure(out.errorString());
    return QString();
}

} // namespace quillora::platform::detail
