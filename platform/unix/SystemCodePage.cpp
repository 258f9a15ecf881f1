#include "platform/CodePages.h"

#include <QByteArray>

namespace quillora::platform {

// The locale as the C library chooses it for characters: LC_ALL, else LC_CTYPE, else LANG; an empty one is unset.
const menudef::CodePage& systemCodePage()
{
    QByteArray locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        locale = qgetenv(name);
        if (!locale.isEmpty())
            break;
    }
    const menudef::CodePage* page = menudef::CodePage::byNumber(
        menudef::codePageForLocale(std::string_view(locale.constData(), static_cast<std::size_t>(locale.size()))));
    return page ? *page : menudef::CodePage::windows1252();
}

} // namespace quillora::platform
