#include "platform/DriveTable.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace quillora::platform::detail {

void keepOwner(int handle, const QString& replacedHostPath)
{
    struct stat old {};
    if (handle < 0 || ::stat(QFile::encodeName(replacedHostPath).constData(), &old) != 0)
        return;
    struct stat fresh {};
    if (::fstat(handle, &fresh) == 0 && (fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid)) {
        // Only root may give a file away; anyone may keep its group when they belong to it.
        if (::fchown(handle, old.st_uid, old.st_gid) != 0)
            (void)::fchown(handle, static_cast<uid_t>(-1), old.st_gid);
    }
    // A change of owner clears the set-id bits, so the old file's bits are set again after it.
    (void)::fchmod(handle, old.st_mode & 07777);
}

} // namespace quillora::platform::detail
