#pragma once
// Which code page the menus of the program folder are read in.

#include "menudef/CodePage.h"

#include <string>

namespace quillora::runtime {

// The folder's record (Quillora.cpg) when it holds one, whatever this Windows' language; else this Windows'
// ANSI code page, as menu programs have always read menus, so a menu made with an earlier kit plays right on
// the Windows it was made for. An ANSI code page the kit does not know is read as Windows-1252.
const menudef::CodePage& menuCodePage(const std::string& programFolder);

} // namespace quillora::runtime
