#pragma once
// Whether the command-line tools talk to a person at a terminal (platform/win, platform/unix).

namespace quillora::platform {

// True when standard error is a terminal, so a progress line that rewrites itself can be shown there.
bool standardErrorIsTerminal();

// False where a window program could not open a window at all (no X or Wayland display named, no Qt platform
// chosen), so that what it has to say goes to standard error rather than to a box that cannot be shown.
bool displayAvailable();

} // namespace quillora::platform
