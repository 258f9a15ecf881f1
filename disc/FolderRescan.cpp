/*
 * Scans the CD folder again on its own thread, repeats the build's removals and additions, and
 * hashes what changed; the state must outlive the thread, and finish() must precede any use of the
 * results.
 */
#include "disc/FolderRescan.h"

#include <QFile>

namespace quillora::disc {

FolderRescan::FolderRescan(const BuildState& state) : thread_([this, &state] { scan(state); }) {}

FolderRescan::~FolderRescan()
{
    finish();
}

void FolderRescan::finish()
{
    if (thread_.joinable())
        thread_.join();
}

void FolderRescan::scan(const BuildState& state)
{
    now_ = DiskTree::scan(state.cdRoot, &error_);
    if (!error_.isEmpty())
        return;
    for (const QString& path : state.leftOff)
        now_.removeTree(path);
    for (const auto& [host, discPath] : state.extraMaps) {
        QFile extra(host);
        // An extra file that cannot be opened is added with empty content.
        now_.addFile(discPath.mid(1), host, extra.open(QIODevice::ReadOnly) ? extra.readAll() : QByteArray());
    }
    now_.hashChangedSince(state.cd, &unreadable_);
}

} // namespace quillora::disc
