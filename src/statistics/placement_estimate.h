#pragma once

// The quick estimate of the places a team can still reach: every team may win or lose every
// matchday still to come, so after k more matchdays each one has gained between 0 and 3k
// points. It ignores that teams meet each other and that postponed matches are still open,
// which is why it can show places the fixtures no longer allow (exact_places.h knows better).

#include "core/season_data.h"
#include "place_range.h"

#include <vector>

namespace rav {

/// One range per matchday after `current` up to the league's last; empty when current is the
/// last matchday. Points are those of the table after `current`; ties count as reachable.
std::vector<PlaceRange> EstimatePlacements(const SeasonData& season, int leagueId, int slot,
                                           int current);

} // namespace rav
