#pragma once

// Which matchday is "current", judged by the kick-off dates against today's date, and the
// list of matchdays a league has fixtures for.

#include "calendar.h"
#include "season_data.h"

#include <string>

namespace rav {

/// Matchday 1..MatchdayCount nearest to today (the first with a match today wins at once; on
/// equal distance the earlier). With playedCounts set, every played match qualifies whatever
/// its distance. The search ends at the first slot whose kick-off is not a readable date.
int FindCurrentMatchday(const SeasonData& season, int leagueId, bool playedCounts,
                        Date today = Today());

/// Number of the last matchday with a match dated before today, 0 if none.
int LastPastMatchday(const SeasonData& season, int leagueId, Date today = Today());

/// Matchdays 1..n are present: n counts up while slot 0 of the next matchday has a kick-off.
int PresentMatchdayCount(const SeasonData& season, int leagueId);

/// "12. Spieltag (18.09.20 bis 20.09.20)": the entry of the long matchday list.
std::string LongMatchdayEntry(const SeasonData& season, int leagueId, int matchday);

/// "12. Spieltag": the entry of the short matchday list.
std::string ShortMatchdayEntry(int matchday);

} // namespace rav
