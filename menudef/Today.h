#pragma once
// The one clock of every program: today's date where the program runs, the local date (the date the menu
// program on Windows holds an expiry date to), so near midnight no two programs disagree about it.

#include <chrono>
#include <optional>

namespace quillora::menudef {

// Today in the local time zone (TZ where it is set).
std::chrono::year_month_day today();

// Tests: today() gives this date from now on; nothing gives the clock's date again.
void setTodayForTests(std::optional<std::chrono::year_month_day> date);

} // namespace quillora::menudef
