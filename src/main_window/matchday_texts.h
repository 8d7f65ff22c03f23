#pragma once

// The texts the main window builds from the season data, kept apart from the widgets so
// their exact form can be checked without a display. All texts are ANSI.

#include "core/season_data.h"

#include <string>
#include <string_view>

namespace rav {

/// "Sa  19.09.20 14:00\t  Home  -  Away": weekday abbreviation, two blanks, the kick-off, a
/// tab, two blanks and the pairing.
std::string FixtureLine(const Match& match, std::string_view weekdayAbbreviation);

/// "3 Punkte Abzug", "1 Punkt Abzug".
std::string DeductionTooltip(int deduction);

/// "<-  12. Spieltag  ": the caption of the table's matchday label.
std::string CurrentDayCaption(int matchday);

} // namespace rav
