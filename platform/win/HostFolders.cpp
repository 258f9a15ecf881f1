#include "platform/HostFolders.h"

namespace quillora::platform::detail {

bool fileArgumentsAreHostPaths()
{
    return false;
}

// On Windows the program folder stays the program's own, as the programs were designed.
bool ownFolderIsUsable(const QString&)
{
    return true;
}

} // namespace quillora::platform::detail
