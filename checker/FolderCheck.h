#pragma once
// One program folder checked the way quilcheck checks it: the menus by the checker's rules, then what only the
// folder as a whole can say (its code page record, names the file system cannot decode, a folder on no drive of
// its own). quilcheck prints the result; Quilplay's findings window shows it.

#include "menudef/Checker.h"
#include "menudef/CodePageFindings.h"
#include "menudef/FileLookup.h"
#include "platform/CodePages.h"

namespace quillora::checker {

// options.programFolder is the folder's Windows path; options.codePage is set from page. wholeFolder: every
// quil*.ini of the folder counts, not only the menus options names.
menudef::CheckResult checkFolder(const menudef::FileLookup& files, menudef::CheckOptions options,
                                 const platform::FolderCodePage& page, menudef::CodePageSource source,
                                 bool wholeFolder);

} // namespace quillora::checker
