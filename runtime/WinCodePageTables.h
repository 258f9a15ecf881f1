#pragma once
// The menu program carries no code-page tables: it asks Windows' own conversions for each byte, pair and
// character of the one code page its menus are in, the first time that code page is used. The result is the
// table the kit's tools are built with, made at run time instead of at build time.

#include "menudef/CodePageTables.h"

#include <memory>

namespace quillora::runtime {

// What MultiByteToWideChar (MB_ERR_INVALID_CHARS) and WideCharToMultiByte (WC_NO_BEST_FIT_CHARS) make of
// the code page; nothing when this Windows does not have it installed.
std::unique_ptr<menudef::CodePageTable> systemCodePageTable(unsigned number);

} // namespace quillora::runtime
