/*
 * Builds the display texts by plain string concatenation; each function depends only on its
 * arguments.
 */
#include "matchday_texts.h"

namespace rav {

std::string FixtureLine(const Match& match, std::string_view weekdayAbbreviation) {
    return std::string(weekdayAbbreviation) + "  " + match.KickOff + "\t  " + match.HomeTeam +
           "  -  " + match.AwayTeam;
}

std::string DeductionTooltip(int deduction) {
    // Only exactly 1 takes the singular, so 0 gives "0 Punkte Abzug".
    return std::to_string(deduction) + " Punkt" + (deduction == 1 ? "" : "e") + " Abzug";
}

std::string CurrentDayCaption(int matchday) {
    return "<-  " + std::to_string(matchday) + ". Spieltag  ";
}

} // namespace rav
