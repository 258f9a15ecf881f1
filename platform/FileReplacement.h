#pragma once
// Internal to platform: a file replaced whole or not at all (platform/unix, platform/win).

#include "platform/HostFolders.h"
#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace quillora::platform::detail {

// The folders a replacement opens, one from the other: `root`, opened by its real path, must still be the folder
// it was at start (where that is known); each of `names` below it is opened without following a link; after
// `programDepth` of them the program folder is reached, and it must still be the one fixed at start (-1: the
// file lies outside the program folder).
struct FolderChain {
    QString root;
    FolderIdentity rootAtStart;
    QStringList names;
    qsizetype programDepth = -1;
    FolderIdentity programAtStart;
};

class FileReplacement {
public:
    FileReplacement();
    // Without a successful commit the old file stays as it was and no temporary file is left.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Starts the file that replaces `name` in the chain's last folder. Each folder is opened relative to the one
    // before and must be a folder, not a link, so nothing swapped in after the caller's checks can lead the write
    // elsewhere.
    Result<void> open(const FolderChain& chain, const QString& name);
    Result<void> write(const char* data, qint64 size);
    // Writes, syncs and closes the new file, each checked, then puts it in the old one's place and syncs the
    // folder. The old file's owner, mode, access lists and user attributes are kept where this user may. A folder
    // sync that fails after the rename does not fail the commit (the new file is in place): its reason is the
    // value, which is empty otherwise.
    Result<QString> commit();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace quillora::platform::detail
