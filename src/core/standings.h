#pragma once

// Standings computation. A table is never stored: every consumer computes the one it needs
// from the season's matches with ComputeStandings. The rows of a StandingsTable are indexed by
// team slot, not by rank; Rank says where a row stands.
//
// Ranks come from a fixed pairwise exchange procedure (RankTable). Teams that differ in
// points, goal difference, goals scored or games played end up ordered by those keys; teams
// equal in all four end where that exact sequence of exchanges leaves them, which is part of
// the program's observable behaviour and therefore reproduced exactly.

#include "calendar.h"
#include "season_data.h"

#include <array>
#include <cstdint>
#include <string>

namespace rav {

struct StandingsRow {
    std::string Name;
    std::int32_t TeamImageId = 0;
    std::int16_t Won = 0;
    std::int16_t Lost = 0;
    std::int16_t Drawn = 0;
    std::int16_t GoalDifference = 0;
    std::int16_t GoalsFor = 0;
    std::int16_t GoalsAgainst = 0;
    std::int16_t Points = 0;
    std::int16_t Rank = 0;
    std::int16_t GamesPlayed = 0;

    bool operator==(const StandingsRow&) const = default;
};

using StandingsTable = std::array<StandingsRow, MaxTeamSlots>;

/// Fills a zero table with the standings of the league after matchday N. N = -1 means the
/// current matchday (FindCurrentMatchday with the played flag off) and is replaced by it;
/// N = 0 gives the table before the first matchday.
void ComputeStandings(StandingsTable& table, const SeasonData& season, int leagueId, int& matchday,
                      Date today = Today());

/// Convenience form that starts from a zero table and returns it.
StandingsTable ComputeStandings(const SeasonData& season, int leagueId, int matchday,
                                Date today = Today());

/// Assigns Rank 1..22 by the exchange procedure.
void RankTable(StandingsTable& table, int leagueId);

/// Team slot of the row at a rank, or -1 when no row holds it.
int SlotOfRank(const StandingsTable& table, int rank);

/// Rank positions of every team slot after every matchday 1..42 of one league, computed in one
/// pass with the same results as 42 calls of ComputeStandings.
using LeagueRankHistory = std::array<std::array<std::int16_t, MaxMatchdays>, MaxTeamSlots>;
LeagueRankHistory ComputeRankHistory(const SeasonData& season, int leagueId);

enum class RankChange { Improved = 0, Unchanged = 1, Worsened = 2 };

/// Change of a team's rank at matchday N against matchday N - 1; always Unchanged for N <= 1.
RankChange RankChangeOf(int matchday, std::int16_t previousRank, std::int16_t currentRank);

} // namespace rav
