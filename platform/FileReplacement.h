#pragma once
// Internal to platform: a file replaced whole or not at all (platform/unix, platform/win).

#include <QString>
#include <QStringList>
#include <memory>

namespace quillora::platform::detail {

class FileReplacement {
public:
    FileReplacement();
    // Without a successful commit the old file stays as it was and no temporary file is left.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Starts the file that replaces folder/names.../name. folder is a real host folder (no links in it); each of
    // the names below it is opened relative to the one before and must be a folder, not a link, so nothing
    // swapped in after the caller's checks can lead the write elsewhere.
    bool open(const QString& folder, const QStringList& names, const QString& name, QString* error);
    bool write(const char* data, qint64 size, QString* error);
    // Writes, syncs and closes the new file, each checked, then puts it in the old one's place and syncs the
    // folder. The old file's owner, mode, access lists and user attributes are kept where this user may.
    bool commit(QString* error);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace quillora::platform::detail
