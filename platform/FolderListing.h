#pragma once
// The entries of a folder, kept between look-ups: the case-insensitive look-up asks for the entries matching
// a name, and a keystroke in a name box must not cost a listing of the whole folder.

#include <QString>
#include <QStringList>

namespace quillora::platform {

class FolderListing {
public:
    // The entries of the host folder whose names match `name` without regard to case, in the order of a plain
    // sort of the folder's names. The folder is listed again whenever it has changed since it was last listed
    // (its modification time moved), and whenever that time is too recent to tell a later change from it.
    static QStringList matchesIgnoringCase(const QString& hostFolder, const QString& name);
};

} // namespace quillora::platform
