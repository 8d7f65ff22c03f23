#include "matchday_texts.h"

#include "core/calendar.h"

#include <chrono>

namespace rav {

std::optional<int> KickOffWeekday(std::string_view kickOff) {
    const auto date = KickOffDate(kickOff);
    if (!date) {
        return std::nullopt;
    }
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{*date}}.iso_encoding());
}

std::string FixtureLine(const Match& match, std::string_view weekdayAbbreviation) {
    return std::string(weekdayAbbreviation) + "  " + match.KickOff + "\t  " + match.HomeTeam +
           "  -  " + match.AwayTeam;
}

std::string DeductionTooltip(int deduction) {
    return std::to_string(deduction) + " Punkt" + (deduction == 1 ? "" : "e") + " Abzug";
}

std::string CurrentDayCaption(int matchday) {
    return "<-  " + std::to_string(matchday) + ". Spieltag  ";
}

} // namespace rav
