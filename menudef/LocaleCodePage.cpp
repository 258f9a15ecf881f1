// The ANSI code page Windows gives each language as its system locale, which Wine gives a POSIX locale
// (language_TERRITORY.codeset@modifier) in turn. The codeset is no guide: "ru_RU.UTF-8" is a Russian Windows,
// code page 1251. A language whose Windows locale has no ANSI code page (Hindi, Georgian, Armenian...) and a
// language the table does not know fall back to 1252, as Wine's do.

#include "menudef/CodePage.h"

#include <algorithm>
#include <array>
#include <string>

namespace quillora::menudef {

namespace {

struct LanguageCodePage {
    std::string_view language;
    unsigned codePage;
};

// Sorted by language, for a binary search.
constexpr std::array kLanguages = std::to_array<LanguageCodePage>({
    {"ar", 1256}, {"az", 1254}, {"ba", 1251}, {"be", 1251},  {"bg", 1251}, {"bs", 1250}, {"ckb", 1256}, {"cs", 1250},
    {"el", 1253}, {"et", 1257}, {"fa", 1256}, {"he", 1255},  {"hr", 1250}, {"hu", 1250}, {"iw", 1255},  {"ja", 932},
    {"kk", 1251}, {"ko", 949},  {"ky", 1251}, {"lt", 1257},  {"lv", 1257}, {"mk", 1251}, {"mn", 1251},  {"pl", 1250},
    {"ps", 1256}, {"ro", 1250}, {"ru", 1251}, {"sah", 1251}, {"sk", 1250}, {"sl", 1250}, {"sq", 1250},  {"sr", 1251},
    {"tg", 1251}, {"th", 874},  {"tk", 1250}, {"tr", 1254},  {"tt", 1251}, {"ug", 1256}, {"uk", 1251},  {"ur", 1256},
    {"uz", 1254}, {"vi", 1258}, {"zh", 936},
});

static_assert(std::ranges::is_sorted(kLanguages, {}, &LanguageCodePage::language));

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The cases where the territory or the script, not the language, chooses.
std::optional<unsigned> byTerritoryOrScript(std::string_view language, std::string_view territory,
                                            std::string_view modifier)
{
    if (language == "zh")
        return (territory == "TW" || territory == "HK" || territory == "MO") ? 950u : 936u;
    if (language == "sr" || language == "bs")
        return modifier == "latin" ? 1250u : modifier == "cyrillic" ? 1251u : std::optional<unsigned>{};
    if (language == "uz" || language == "az")
        return modifier == "cyrillic" ? std::optional<unsigned>{1251u} : std::nullopt;
    // Punjabi in Pakistan is written in the Arabic script.
    if (language == "pa" && territory == "PK")
        return 1256u;
    return std::nullopt;
}

} // namespace

unsigned codePageForLocale(std::string_view locale)
{
    const std::size_t at = locale.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view{} : locale.substr(at + 1);
    locale = locale.substr(0, at);
    locale = locale.substr(0, locale.find('.'));
    const std::size_t underscore = locale.find('_');
    const std::string language = lowered(locale.substr(0, underscore));
    const std::string_view territory =
        underscore == std::string_view::npos ? std::string_view{} : locale.substr(underscore + 1);

    if (const std::optional<unsigned> chosen = byTerritoryOrScript(language, territory, lowered(modifier)))
        return *chosen;
    const auto found = std::ranges::lower_bound(kLanguages, language, {}, &LanguageCodePage::language);
    if (found != kLanguages.end() && found->language == language)
        return found->codePage;
    return kWindows1252;
}

} // namespace quillora::menudef
