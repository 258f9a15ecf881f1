#pragma once
// Telling the kit's own menu program from any other Quillora.exe: the kit's carries its maker's name,
// "Quillora authoring kit", in its version resource (as UTF-16, as Windows keeps resource texts), which a
// menu program of another make does not. Only the kit's own reads UTF-8 menus.

#include <cstddef>
#include <string_view>

namespace quillora::menudef {

// A menu program larger than this is no build of the kit's (a few hundred kilobytes); it is not read whole.
inline constexpr std::size_t kKitMenuProgramLimit = 64u << 20;

// Whether the bytes are a Windows program (they begin with "MZ") that the kit built.
bool isKitMenuProgram(std::string_view bytes);

} // namespace quillora::menudef
