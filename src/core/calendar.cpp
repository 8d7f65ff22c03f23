/*
 * Parses the fixed-position date formats, works out day differences and weekday names. Fields are
 * cut out by position, and Digits turns each one into a number. MakeDate then rejects impossible
 * dates, so 31.02.21 yields nothing. Today reads the local clock, and WeekdayAbbreviation writes
 * through the C library's time locale.
 */
#include "calendar.h"

#include "ansi_text.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <cwchar>

namespace rav {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only plain decimal digits count: an empty field, a sign or a space gives nothing.
std::optional<int> Digits(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<Date> MakeDate(std::optional<int> year, std::optional<int> month,
                             std::optional<int> day) {
    // Any missing part, passed on from a failed Digits, makes the whole date fail.
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const Date date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                    std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

} // namespace

Date Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r writes into the local struct and does not return a shared buffer.
    localtime_r(&now, &local);
    return Date{std::chrono::year{local.tm_year + 1900},
                std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::optional<Date> KickOffDate(std::string_view kickOff) {
    // "19.09.20 15:30": the dots sit at 2 and 5, and any text after the eighth character is
    // ignored. The fields give day 19, month 9 and year 2000 + 20 = 2020.
    if (kickOff.size() < 8 || kickOff[2] != '.' || kickOff[5] != '.') {
        return std::nullopt;
    }
    const auto year = Digits(kickOff.substr(6, 2));
    return MakeDate(year ? std::optional<int>{2000 + *year} : std::nullopt,
                    Digits(kickOff.substr(3, 2)), Digits(kickOff.substr(0, 2)));
}

int DaysBetween(Date a, Date b) {
    const auto days = (std::chrono::sys_days{a} - std::chrono::sys_days{b}).count();
    return static_cast<int>(days < 0 ? -days : days);
}

std::string WeekdayAbbreviation(Date date) {
    std::tm day{};
    // c_encoding counts from Sunday as 0, the same numbering that tm_wday uses, so only that field
    // needs filling for %a.
    day.tm_wday = static_cast<int>(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding());
    // Wide characters are code points whatever the locale's byte encoding, so the name maps
    // straight to ANSI.
    std::array<wchar_t, 32> name{};
    // wcsftime returns 0 when the name does not fit, and the result is then an empty string.
    const std::size_t length = std::wcsftime(name.data(), name.size(), L"%a", &day);
    std::string ansi;
    for (std::size_t i = 0; i < length; ++i) {
        const int byte = AnsiOfCodePoint(static_cast<char32_t>(name[i]));
        ansi += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return ansi;
}

std::optional<Date> ParseIsoDate(std::string_view text) {
    // Exactly "YYYY-MM-DD": ten characters with dashes at 4 and 7, so "2021-3-05" is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    return MakeDate(Digits(text.substr(0, 4)), Digits(text.substr(5, 2)),
                    Digits(text.substr(8, 2)));
}

} // namespace rav
