#include "platform/Program.h"

#include <csignal>

namespace quillora::platform {

void keepFileSizeLimitsAsErrors()
{
    // Past a file size limit a write then fails with EFBIG, and the save says so, instead of the signal
    // ending the program with the author's work.
    std::signal(SIGXFSZ, SIG_IGN);
}

void keepClosedPipesAsErrors()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace quillora::platform
