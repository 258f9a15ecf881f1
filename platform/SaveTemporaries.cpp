/*
 * Builds and recognises the names of save temporaries; both tests share one parser, which works
 * from the end, so NAME may itself hold dots and digits.
 */
#include "platform/SaveTemporaries.h"

namespace quillora::platform {

namespace {

constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kDigits = 6;

// The NAME of ".NAME.NNNNNN.tmp", or empty when entry is not named so.
std::string_view savedName(std::string_view entry)
{
    if (entry.size() < 1 + 1 + 1 + 1 + kSuffix.size() || entry.front() != '.' ||
        entry.substr(entry.size() - kSuffix.size()) != kSuffix)
        return {};
    std::string_view rest = entry.substr(1, entry.size() - 1 - kSuffix.size());
    std::size_t digits = 0;
    while (digits < rest.size() && rest[rest.size() - 1 - digits] >= '0' && rest[rest.size() - 1 - digits] <= '9')
        ++digits;
    // "a.000012" has six digits, then the dot, and gives "a"; the size test comes before the
    // index, which would wrap if rest were all digits.
    if (digits == 0 || digits > kDigits || digits + 1 >= rest.size() || rest[rest.size() - 1 - digits] != '.')
        return {};
    return rest.substr(0, rest.size() - 1 - digits);
}

} // namespace

std::string saveTemporaryName(std::string_view name, std::uint32_t number)
{
    // The remainder has at most six digits, so the padding count below cannot wrap; 42 becomes
    // "000042".
    std::string digits = std::to_string(number % 1000000);
    digits.insert(0, kDigits - digits.size(), '0');
    std::string result;
    result.reserve(name.size() + digits.size() + 2 + kSuffix.size());
    result.append(".").append(name).append(".").append(digits).append(kSuffix);
    return result;
}

bool isSaveTemporary(std::string_view entry)
{
    return !savedName(entry).empty();
}

bool isSaveTemporaryOf(std::string_view entry, std::string_view name)
{
    // An entry that does not parse gives an empty name, which would equal an empty `name`.
    return !name.empty() && savedName(entry) == name;
}

} // namespace quillora::platform
