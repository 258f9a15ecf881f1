#pragma once
// The program folder's record of the code page its menus are in: a file "Quillora.cpg" beside the menus,
// holding the code page's number in decimal and CR LF ("1251\r\n", "65001\r\n"). The menu files themselves
// stay as they always were, so a menu program that knows nothing of the record reads them as before; a
// folder of Windows-1252 menus needs no record at all.

#include "menudef/CodePage.h"
#include "menudef/Result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillora::menudef {

inline constexpr std::string_view kCodePageRecordName = "Quillora.cpg";
// "65001\r\n" is seven bytes; a larger file is not a record, and a reader need take no more than this.
inline constexpr std::size_t kCodePageRecordLimit = 16;

// The record's bytes for a code page.
std::string codePageRecord(const CodePage& page);

// What a record's bytes say: the code page (never null), or why the file is no record (anything but a number
// and CR LF, a number the kit does not know, more than kCodePageRecordLimit bytes). A file that is no record
// counts as none: the menus are read in the platform's code page.
Result<const CodePage*> readCodePageRecord(std::string_view bytes);

} // namespace quillora::menudef
