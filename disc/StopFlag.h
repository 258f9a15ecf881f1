#pragma once
// The flag that stops a build: set by quildisc's signal handler or by the player's Cancel on the GUI thread,
// read by the build's worker threads. A lock-free atomic is both safe in a signal handler and free of data
// races between threads, which a volatile sig_atomic_t is not.

#include <atomic>

namespace quillora::disc {

using StopFlag = std::atomic<bool>;
static_assert(StopFlag::is_always_lock_free);

} // namespace quillora::disc
