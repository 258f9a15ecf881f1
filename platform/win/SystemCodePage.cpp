/*
 * Looks up the page numbered by GetACP; a number byNumber does not know becomes Windows-1252.
 */
#include "platform/CodePages.h"

#include <windows.h>

namespace quillora::platform {

const menudef::CodePage& systemCodePage()
{
    const menudef::CodePage* page = menudef::CodePage::byNumber(GetACP());
    return page ? *page : menudef::CodePage::windows1252();
}

} // namespace quillora::platform
