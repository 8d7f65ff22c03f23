/*
 * Measures the team against every other team from the table after current, letting each side gain
 * up to three points per matchday still to come.
 */
#include "placement_estimate.h"

#include "core/catalogue.h"
#include "core/standings.h"

namespace rav {

std::vector<PlaceRange> EstimatePlacements(const SeasonData& season, int leagueId, int slot,
                                           int current) {
    std::vector<PlaceRange> ranges;
    const int teams = TeamCount(leagueId);
    if (slot < 0 || slot >= teams) {
        return ranges;
    }
    const StandingsTable table = ComputeStandings(season, leagueId, current);
    const auto points = [&](int t) { return table[static_cast<std::size_t>(t)].Points; };
    for (int column = current; column < MatchdayCount(leagueId); ++column) {
        // Column 12 with current 10 is matchday 13: three more matchdays, at most 9 points.
        const int gain = 3 * (column + 1 - current);
        int up = 0;
        int down = 0;
        for (int t = 0; t < teams; ++t) {
            if (t == slot) {
                continue;
            }
            if (points(slot) + gain >= points(t)) {
                ++up; // can still draw level with t or pass it
            }
            if (points(t) + gain < points(slot)) {
                ++down; // t can no longer draw level
            }
        }
        // With 18 teams, up 17 and down 5 give places 1 to 13.
        ranges.push_back({column + 1, teams - up, teams - down});
    }
    return ranges;
}

} // namespace rav
