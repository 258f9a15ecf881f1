#include "platform/Terminal.h"

#include <io.h>
#include <stdio.h>

namespace quillora::platform {

bool standardErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

} // namespace quillora::platform
