#pragma once
// The CD folder looked at again, on a thread of its own, while the image is read back: the image is held to the
// folder as it is after xorriso has written it, so a file changed at any moment of the build is caught, not only
// one changed before quildisc read it. A file whose stamp is as it was when it was first hashed has not been
// written since and keeps its checksum; any other is read again.

#include "disc/BuildState.h"
#include "disc/DiskTree.h"

#include <QString>
#include <QStringList>
#include <thread>

namespace quillora::disc {

class FolderRescan {
public:
    // Starts at once; the state is read, never changed, until finish() returns.
    explicit FolderRescan(const BuildState& state);
    // Waits for the thread, so nothing it reads goes before it ends.
    ~FolderRescan();
    FolderRescan(const FolderRescan&) = delete;
    FolderRescan& operator=(const FolderRescan&) = delete;

    void finish();
    // After finish(): the folder as it is now, what of it cannot be read ("path: reason"), and why the folder
    // itself cannot be read (empty when it can).
    const DiskTree& now() const { return now_; }
    const QStringList& unreadable() const { return unreadable_; }
    const QString& error() const { return error_; }

private:
    void scan(const BuildState& state);

    DiskTree now_;
    QStringList unreadable_;
    QString error_;
    std::thread thread_;
};

} // namespace quillora::disc
