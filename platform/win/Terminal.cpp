#include "platform/Terminal.h"

#include <io.h>
#include <stdio.h>

namespace quillora::platform {

bool standardErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

// A Windows session always has its desktop.
bool displayAvailable()
{
    return true;
}

} // namespace quillora::platform
