#pragma once

// The places a team can still reach, proven over every outcome (win, draw, loss) of every
// match still to be played up to a matchday, with the real fixtures: teams that meet take
// points from each other, and postponed matches count where they belong. As in the estimate,
// a tie on points can end either way, so it is reachable in both directions; only a table
// with nothing left open is taken as it stands.
//
// Best place: the team wins all its matches; 1 + the fewest other teams that must end with
// more points. Worst place: it loses them all; 1 + the most other teams that can end with at
// least as many. Both counts come from MostTeamsReaching (placement_search.h).

#include "league_outlook.h"
#include "place_range.h"

#include <atomic>
#include <optional>
#include <vector>

namespace rav {

/// Best and worst place of the team after the matchday; nothing when cancelled.
std::optional<PlaceRange> ExactPlaceRange(const LeagueOutlook& outlook, int slot, int matchday,
                                          const std::atomic<bool>* cancel = nullptr);

/// One range per matchday after the outlook's current one; empty when the season is over, the
/// slot names no team, or the search was cancelled.
std::vector<PlaceRange> ExactPlacements(const LeagueOutlook& outlook, int slot,
                                        const std::atomic<bool>* cancel = nullptr);

} // namespace rav
