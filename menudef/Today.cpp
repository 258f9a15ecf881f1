/*
 * Gives the local calendar date from the system clock, unless a date has been stored in the static
 * that fixedDate() holds, which then wins.
 */
#include "menudef/Today.h"

#include <ctime>

namespace quillora::menudef {

namespace {

std::optional<std::chrono::year_month_day>& fixedDate()
{
    static std::optional<std::chrono::year_month_day> date;
    return date;
}

} // namespace

std::chrono::year_month_day today()
{
    if (fixedDate())
        return *fixedDate();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 is January 2024.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

void setTodayForTests(std::optional<std::chrono::year_month_day> date)
{
    fixedDate() = date;
}

} // namespace quillora::menudef
