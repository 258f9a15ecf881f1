#pragma once
// Whether the command-line tools talk to a person at a terminal (platform/win, platform/unix).

namespace quillora::platform {

// True when standard error is a terminal, so a progress line that rewrites itself can be shown there.
bool standardErrorIsTerminal();

} // namespace quillora::platform
