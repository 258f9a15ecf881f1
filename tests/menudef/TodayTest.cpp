// The one clock: the local date, whatever the time zone, and a date a test fixes.
#include "menudef/Today.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

using namespace quillora::menudef;
using namespace std::chrono;

namespace {

// The date in a zone `hoursEast` of UTC, told from the UTC time alone.
year_month_day dateAt(int hoursEast)
{
    const std::time_t shifted = std::time(nullptr) + hoursEast * 3600;
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &shifted);
#else
    gmtime_r(&shifted, &utc);
#endif
    return year{utc.tm_year + 1900} / month{static_cast<unsigned>(utc.tm_mon + 1)} /
           day{static_cast<unsigned>(utc.tm_mday)};
}

void setZone(const char* zone)
{
#ifdef _WIN32
    _putenv_s("TZ", zone);
    _tzset();
#else
    if (zone[0])
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}

} // namespace

// Zones 26 hours apart: at any moment at least one of them is on another date than UTC.
TEST(Today, IsTheLocalDateInEveryZone)
{
    const char* old = std::getenv("TZ");
    const std::string kept = old ? old : "";
    for (const auto& [zone, hoursEast] : {std::pair{"QLT-14", 14}, std::pair{"QLS+12", -12}, std::pair{"UTC0", 0}}) {
        setZone(zone);
        const year_month_day before = dateAt(hoursEast);
        const year_month_day got = today();
        // A midnight passing between the two readings leaves the later date.
        EXPECT_TRUE(got == before || got == dateAt(hoursEast)) << zone;
    }
    setZone(kept.c_str());
}

TEST(Today, AFixedDateStandsUntilItIsTakenAway)
{
    setTodayForTests(2031y / 2 / 28);
    EXPECT_EQ(today(), 2031y / 2 / 28);
    setTodayForTests(std::nullopt);
    EXPECT_NE(today(), 2031y / 2 / 28);
}
