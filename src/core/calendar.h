#pragma once

// Calendar dates for the matchday searches. Kick-off texts carry the date as "DD.MM.YY"
// (a year of the 2000s); whatever needs today's date takes it as a parameter so that the
// searches can be reproduced for any day.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace rav {

using Date = std::chrono::year_month_day;

/// Today's date in the local time zone.
Date Today();

/// The date in the first 8 characters of a kick-off text ("19.09.20 15:30"), or nothing when
/// they are not a valid day, month and two-digit year.
std::optional<Date> KickOffDate(std::string_view kickOff);

/// Absolute number of calendar days between two dates.
int DaysBetween(Date a, Date b);

/// Abbreviated name of the date's weekday in the language of the C library's time locale
/// ("Sa" in German, "Sat" in English), as ANSI text.
std::string WeekdayAbbreviation(Date date);

/// Parses "YYYY-MM-DD" (as the command-line tool takes it).
std::optional<Date> ParseIsoDate(std::string_view text);

} // namespace rav
