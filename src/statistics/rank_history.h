#pragma once

// The table position of every team after every matchday of every league, computed once when
// the statistics window opens so that choosing another team or league only draws.

#include "core/season_data.h"
#include "core/standings.h"

#include <array>
#include <functional>

namespace rav {

/// [league][team slot][matchday index 0..41] -> Rank after that matchday.
using RankHistory = std::array<LeagueRankHistory, MaxLeagues>;

/// Fills the history of all eight leagues for all 42 matchdays, whatever a league's real counts.
/// letEventsRun is called between the leagues so a window stays responsive meanwhile.
void BuildRankHistory(RankHistory& history, const SeasonData& season,
                      const std::function<void()>& letEventsRun = {});

} // namespace rav
