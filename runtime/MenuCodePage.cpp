/*
 * Tries the folder's record, then the system's ANSI code page, then Windows-1252, and returns the
 * first that is known.
 */
#include "runtime/MenuCodePage.h"

#include "menudef/CodePageRecord.h"
#include "runtime/WinFiles.h"

#include <windows.h>

namespace quillora::runtime {

const menudef::CodePage& menuCodePage(const std::string& programFolder)
{
    const std::string record = joinPath(programFolder, menudef::kCodePageRecordName);
    if (const auto bytes = readFileBytes(record, menudef::kCodePageRecordLimit)) {
        // A file that is no record counts as none.
        if (const auto page = menudef::readCodePageRecord(*bytes))
            return **page;
    }
    // Reached both when the record cannot be read and when its bytes do not parse.
    if (const menudef::CodePage* page = menudef::CodePage::byNumber(GetACP()))
        return *page;
    return menudef::CodePage::windows1252();
}

} // namespace quillora::runtime
