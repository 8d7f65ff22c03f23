#pragma once

// The server's text format of one league's matches (LeagueDataText): one line, records
// separated by ";", six "|"-separated fields each: matchday (empty = as before), kick-off
// DDMMYYhhmm (empty = as before), home and away team index into the league's team list, home
// and away goals (empty = not played). After the matches may come the league's team
// corrections (core/team_corrections.h), which replace the ones the league had.

#include "core/season_data.h"
#include "data_service/feedback.h"

#include <string_view>

namespace rav {

/// Replaces the league's matches with those of the text, reporting progress record by record
/// and letting events run after each. Records that are malformed or name a matchday, kick-off,
/// team or goal count the league cannot have are skipped but use up a match slot; records
/// beyond a matchday's last slot are dropped. Returns the number of matches placed, so a
/// caller can tell a text that holds nothing readable.
int ParseLeagueData(SeasonData& season, std::string_view text, StatusProgress& status,
                    int leagueId);
/// The same on a league of its own, for a copy that replaces the season's league only when
/// the text was good.
int ParseLeagueData(LeagueSeason& league, std::string_view text, StatusProgress& status,
                    int leagueId);

} // namespace rav
