#include "menudef/DiscName.h"

#include "menudef/Cp1252.h"

namespace quillora::menudef {

namespace {

constexpr std::size_t kJolietNameLength = 64;
constexpr std::string_view kForbidden = "<>:\"/\\|?*";

} // namespace

std::optional<NameProblem> discNameProblem(std::string_view name)
{
    std::size_t units = 0; // Joliet counts UTF-16 units
    std::size_t pos = 0;
    std::optional<NameProblem> encoding;
    while (pos < name.size()) {
        const auto cp = nextCodePoint(name, pos);
        if (!cp) {
            encoding = NameProblem{"name-encoding", "is no valid text"};
            ++units;
            continue;
        }
        units += *cp >= 0x10000 ? 2 : 1;
        if (*cp < 0x20)
            return NameProblem{"disc-name", "holds a control character, which Windows forbids in names"};
        if (*cp < 0x80 && kForbidden.find(static_cast<char>(*cp)) != std::string_view::npos)
            return NameProblem{"disc-name", std::string("holds \"") + std::string(1, static_cast<char>(*cp)) +
                                                "\", which Windows forbids in names"};
        if (!encoding && !isCp1252Representable(*cp))
            encoding =
                NameProblem{"name-encoding", "holds a character Windows-1252 cannot hold, so no menu can name it"};
    }
    if (units > kJolietNameLength)
        return NameProblem{"disc-name", std::string("is longer than the 64 characters a CD name may have (") +
                                            std::to_string(units) + ")"};
    return encoding;
}

} // namespace quillora::menudef
