#include "platform/Terminal.h"

#include <unistd.h>

namespace quillora::platform {

bool standardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

} // namespace quillora::platform
