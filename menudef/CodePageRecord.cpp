/*
 * Writes a code page's number as a record and reads one back strictly: size, ending, digits, then
 * the number itself, the first check that fails giving the reason.
 */
#include "menudef/CodePageRecord.h"

namespace quillora::menudef {

std::string codePageRecord(const CodePage& page)
{
    return std::to_string(page.number()) + "\r\n";
}

Result<const CodePage*> readCodePageRecord(std::string_view bytes)
{
    if (bytes.size() > kCodePageRecordLimit)
        return failure("is larger than " + std::to_string(kCodePageRecordLimit) + " bytes");
    const std::string_view malformed = "holds something other than a code page's number and CR LF";
    if (!bytes.ends_with("\r\n"))
        return failure(std::string(malformed));
    // The ending matched, so there are at least two bytes and the subtraction cannot wrap; CR LF
    // alone leaves no digits.
    const std::string_view digits = bytes.substr(0, bytes.size() - 2);
    // Five digits hold every number the kit knows; no sign, no space, no leading zero.
    if (digits.empty() || digits.size() > 5 || digits.front() == '0')
        return failure(std::string(malformed));
    unsigned number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return failure(std::string(malformed));
        // "1251" grows as 1, 12, 125, 1251; five digits stop at 99999, so nothing overflows.
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    if (const CodePage* page = CodePage::byNumber(number))
        return page;
    return failure("names code page " + std::to_string(number) + ", which this kit does not know");
}

} // namespace quillora::menudef
