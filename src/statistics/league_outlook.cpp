/*
 * Copies each slot's points and rank after every matchday from 0 to the last into the outlook,
 * then lists every unplayed match by team slot. ForgetResultsAfter clears the result of every
 * later slot, up to MaxMatchdays.
 */
#include "league_outlook.h"

#include "core/catalogue.h"
#include "core/standings.h"

namespace rav {
LeagueOutlook LeagueOutlookOf(const SeasonData& season, int leagueId, int current) {
    LeagueOutlook outlook;
    outlook.TeamCount = TeamCount(leagueId);
    outlook.MatchdayCount = MatchdayCount(leagueId);
    outlook.Current = current;
    // Matchday 0 is included, so each table has MatchdayCount + 1 rows, and row 0 holds the points
    // before any result.
    for (int m = 0; m <= outlook.MatchdayCount; ++m) {
        const StandingsTable table = ComputeStandings(season, leagueId, m);
        std::vector<int> points;
        std::vector<int> ranks;
        for (int slot = 0; slot < outlook.TeamCount; ++slot) {
            points.push_back(table[static_cast<std::size_t>(slot)].Points);
            ranks.push_back(table[static_cast<std::size_t>(slot)].Rank);
        }
        outlook.PointsAfter.push_back(std::move(points));
        outlook.RankAfter.push_back(std::move(ranks));
    }
    for (int m = 1; m <= outlook.MatchdayCount; ++m) {
        for (int s = 0; s < MaxMatchSlots; ++s) {
            const Match& match = season.MatchAt(leagueId, m, s);
            if (match.Played) {
                continue;
            }
            const OpenMatch open{m, CatalogueSlotOfName(leagueId, match.HomeTeam),
                                 CatalogueSlotOfName(leagueId, match.AwayTeam)};
            // A match is kept when at least one side is a team of the league, so one side of an
            // entry may still be -1.
            if (open.Home >= 0 || open.Away >= 0) {
                outlook.Open.push_back(open);
            }
        }
    }
    return outlook;
}

void ForgetResultsAfter(SeasonData& season, int leagueId, int matchday) {
    // Starts at matchday 1 at the least, so a matchday of 0 or below clears the whole season of
    // the league.
    for (int m = std::max(matchday + 1, 1); m <= MaxMatchdays; ++m) {
        for (int s = 0; s < MaxMatchSlots; ++s) {
            Match& match = season.MatchAt(leagueId, m, s);
            match.Played = false;
            match.HomeGoals = NoGoals;
            match.AwayGoals = NoGoals;
        }
    }
}

} // namespace rav
