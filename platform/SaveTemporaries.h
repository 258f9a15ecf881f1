#pragma once
// The temporary file a save writes beside the file it replaces, named ".NAME.NNNNNN.tmp". A save that is killed
// leaves it behind; the next save of NAME removes it, and a disc leaves any such file off.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillora::platform {

// The temporary name a save of `name` writes under, for a number below 1000000.
std::string saveTemporaryName(std::string_view name, std::uint32_t number);

// True when `entry` is named as a save's temporary file, of any file (older versions wrote the number without
// its leading zeros, so one to six digits).
bool isSaveTemporary(std::string_view entry);

// True when `entry` is named as the temporary file of a save of `name` (spelled exactly as `name`).
bool isSaveTemporaryOf(std::string_view entry, std::string_view name);

} // namespace quillora::platform
