#include "platform/Program.h"

namespace quillora::platform {

void keepFileSizeLimitsAsErrors()
{
    // Windows has no file size signal: a write past a quota simply fails.
}

} // namespace quillora::platform
