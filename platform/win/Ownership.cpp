#include "platform/DriveTable.h"

namespace quillora::platform::detail {

void keepOwner(int, const QString&)
{
    // A file written on Windows takes the folder's inherited access rules; there is no owner to carry over.
}

} // namespace quillora::platform::detail
