#include "platform/Program.h"

namespace quillora::platform {

void keepFileSizeLimitsAsErrors()
{
    // Windows has no file size signal: a write past a quota simply fails.
}

void keepClosedPipesAsErrors()
{
    // Windows has no pipe signal: a write to a closed pipe simply fails.
}

} // namespace quillora::platform
