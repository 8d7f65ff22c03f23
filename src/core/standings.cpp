#include "standings.h"

#include "catalogue.h"
#include "matchday_search.h"

#include <bit>

namespace rav {
namespace {

constexpr std::size_t Slots = MaxTeamSlots;

// For every match slot of a league: the team slots whose name equals the home and the away
// team. Names are unique within a league except the empty name of unused slots, so a side
// can match several slots; all of them count, exactly as if each team scanned the grid.
struct TeamMask {
    std::uint32_t Home = 0;
    std::uint32_t Away = 0;
};
using LeagueMasks = std::array<std::array<TeamMask, MaxMatchSlots>, MaxMatchdays>;

// Buckets the team names by length and first and last byte, so that resolving a match's team
// compares against one candidate name instead of all 22.
class TeamNameIndex {
public:
    explicit TeamNameIndex(const StandingsTable& table)
        : table_(table) {
        for (std::size_t t = 0; t < Slots; ++t) {
            buckets_[Bucket(table[t].Name)] |= 1u << t;
        }
    }

    std::uint32_t SlotsNamed(const std::string& name) const {
        std::uint32_t mask = 0;
        for (std::uint32_t candidates = buckets_[Bucket(name)]; candidates != 0;
             candidates &= candidates - 1) {
            const auto t = static_cast<std::size_t>(std::countr_zero(candidates));
            if (table_[t].Name == name) {
                mask |= 1u << t;
            }
        }
        return mask;
    }

private:
    static std::size_t Bucket(const std::string& name) {
        if (name.empty()) {
            return 0;
        }
        const auto first = static_cast<unsigned char>(name.front());
        const auto last = static_cast<unsigned char>(name.back());
        return (name.size() * 31 + first * 7u + last) & 0xFF;
    }

    const StandingsTable& table_;
    std::array<std::uint32_t, 256> buckets_{};
};

void ResolveTeams(const StandingsTable& table, const LeagueSeason& league, int matchdays,
                  LeagueMasks& masks) {
    const TeamNameIndex index(table);
    for (std::size_t d = 0; d < static_cast<std::size_t>(matchdays); ++d) {
        for (std::size_t s = 0; s < MaxMatchSlots; ++s) {
            const Match& match = league.Matchdays[d][s];
            masks[d][s] = match.Played ? TeamMask{index.SlotsNamed(match.HomeTeam),
                                                  index.SlotsNamed(match.AwayTeam)}
                                       : TeamMask{};
        }
    }
}

void CountResult(StandingsRow& row, std::int16_t own, std::int16_t other) {
    row.GoalsFor = static_cast<std::int16_t>(row.GoalsFor + own);
    row.GoalsAgainst = static_cast<std::int16_t>(row.GoalsAgainst + other);
    if (own > other) {
        row.Won = static_cast<std::int16_t>(row.Won + 1);
        row.Points = static_cast<std::int16_t>(row.Points + 3);
    } else if (own == other) {
        row.Drawn = static_cast<std::int16_t>(row.Drawn + 1);
        row.Points = static_cast<std::int16_t>(row.Points + 1);
    } else {
        row.Lost = static_cast<std::int16_t>(row.Lost + 1);
    }
}

// Adds one matchday. A team counts at most its first match of the day in slot order; a team
// named on both sides of a match counts it as the home side.
void AccumulateMatchday(StandingsTable& table, const MatchdayMatches& matches,
                        const std::array<TeamMask, MaxMatchSlots>& masks) {
    std::uint32_t counted = 0;
    for (std::size_t s = 0; s < MaxMatchSlots; ++s) {
        const Match& match = matches[s];
        const std::uint32_t home = masks[s].Home & ~counted;
        const std::uint32_t away = masks[s].Away & ~counted & ~home;
        for (std::uint32_t bits = home; bits != 0; bits &= bits - 1) {
            CountResult(table[static_cast<std::size_t>(std::countr_zero(bits))], match.HomeGoals,
                        match.AwayGoals);
        }
        for (std::uint32_t bits = away; bits != 0; bits &= bits - 1) {
            CountResult(table[static_cast<std::size_t>(std::countr_zero(bits))], match.AwayGoals,
                        match.HomeGoals);
        }
        counted |= home | away;
    }
}

std::int16_t Minus(std::int16_t value, std::int16_t correction) {
    return static_cast<std::int16_t>(value - correction);
}

// Unused-slot points, the league's corrections that count after the matchday, and the
// derived columns.
void FinishRows(StandingsTable& table, const LeagueSeason& league, int matchday) {
    for (std::size_t t = 0; t < Slots; ++t) {
        StandingsRow& row = table[t];
        const Team& team = league.Teams[t];
        if (row.Name.empty()) {
            row.Points = EmptySlotPoints;
        }
        if (!team.CorrectionsApplyAfter(matchday)) {
            row.GoalDifference = static_cast<std::int16_t>(row.GoalsFor - row.GoalsAgainst);
            row.GamesPlayed = static_cast<std::int16_t>(row.Drawn + row.Lost + row.Won);
            continue;
        }
        row.Points = Minus(row.Points, team.PointDeduction);
        row.GoalsFor = Minus(row.GoalsFor, team.GoalsForCorrection);
        row.GoalsAgainst = Minus(row.GoalsAgainst, team.GoalsAgainstCorrection);
        row.Won = Minus(row.Won, team.WonCorrection);
        row.Lost = Minus(row.Lost, team.LostCorrection);
        row.Drawn = Minus(row.Drawn, team.DrawnCorrection);
        row.GoalDifference = static_cast<std::int16_t>(row.GoalsFor - row.GoalsAgainst);
        row.GamesPlayed = static_cast<std::int16_t>(row.Drawn + row.Lost + row.Won);
    }
}

// The four criteria in one number: a pair step applies GamesPlayed, GoalsFor, GoalDifference
// and Points in turn, each able to undo the one before, so after the step the pair stands in
// the order of the last criterion on which it differs — the order of this key — and a pair
// equal in all four keeps its ranks.
std::uint64_t RankKey(const StandingsRow& row) {
    const auto part = [](std::int16_t v) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v ^ 0x8000));
    };
    return part(row.Points) << 48 | part(row.GoalDifference) << 32 | part(row.GoalsFor) << 16 |
           part(row.GamesPlayed);
}

} // namespace

void RankTable(StandingsTable& table, int /*leagueId*/) {
    std::array<std::uint64_t, Slots> key{};
    std::array<std::int16_t, Slots> rank{};
    for (std::size_t i = 0; i < Slots; ++i) {
        key[i] = RankKey(table[i]);
        rank[i] = static_cast<std::int16_t>(i + 1);
    }
    // 22 rounds over all ordered pairs. A round that exchanges nothing leaves the state as it
    // found it, so every later round would too: stopping there gives the same ranks.
    for (int round = 0; round < MaxTeamSlots; ++round) {
        bool exchanged = false;
        for (std::size_t i = 0; i < Slots; ++i) {
            for (std::size_t k = 0; k < Slots; ++k) {
                if (k == i) {
                    continue;
                }
                if ((key[i] > key[k] && rank[i] > rank[k]) ||
                    (key[i] < key[k] && rank[i] < rank[k])) {
                    std::swap(rank[i], rank[k]);
                    exchanged = true;
                }
            }
        }
        if (!exchanged) {
            break;
        }
    }
    for (std::size_t i = 0; i < Slots; ++i) {
        table[i].Rank = rank[i];
    }
}

void ComputeStandings(StandingsTable& table, const SeasonData& season, int leagueId, int& matchday,
                      Date today) {
    if (matchday == -1) {
        matchday = FindCurrentMatchday(season, leagueId, false, today);
    }
    LoadTeams(table, leagueId);
    const int days = std::min(std::max(matchday, 0), static_cast<int>(MaxMatchdays));
    if (IsLeagueId(leagueId)) {
        const LeagueSeason& league = season.League(leagueId);
        LeagueMasks masks{};
        ResolveTeams(table, league, days, masks);
        for (std::size_t d = 0; d < static_cast<std::size_t>(days); ++d) {
            AccumulateMatchday(table, league.Matchdays[d], masks[d]);
        }
        FinishRows(table, league, days);
    } else {
        FinishRows(table, LeagueSeason{}, days);
    }
    RankTable(table, leagueId);
}

StandingsTable ComputeStandings(const SeasonData& season, int leagueId, int matchday, Date today) {
    StandingsTable table{};
    ComputeStandings(table, season, leagueId, matchday, today);
    return table;
}

LeagueRankHistory ComputeRankHistory(const SeasonData& season, int leagueId) {
    LeagueRankHistory history{};
    StandingsTable running{};
    LoadTeams(running, leagueId);
    const LeagueSeason empty{};
    const LeagueSeason& league = IsLeagueId(leagueId) ? season.League(leagueId) : empty;
    LeagueMasks masks{};
    ResolveTeams(running, league, MaxMatchdays, masks);
    for (std::size_t d = 0; d < MaxMatchdays; ++d) {
        AccumulateMatchday(running, league.Matchdays[d], masks[d]);
        StandingsTable table = running;
        FinishRows(table, league, static_cast<int>(d) + 1);
        RankTable(table, leagueId);
        for (std::size_t t = 0; t < Slots; ++t) {
            history[t][d] = table[t].Rank;
        }
    }
    return history;
}

int SlotOfRank(const StandingsTable& table, int rank) {
    for (std::size_t t = 0; t < Slots; ++t) {
        if (table[t].Rank == rank) {
            return static_cast<int>(t);
        }
    }
    return -1;
}

RankChange RankChangeOf(int matchday, std::int16_t previousRank, std::int16_t currentRank) {
    if (matchday <= 1 || previousRank == currentRank) {
        return RankChange::Unchanged;
    }
    return currentRank < previousRank ? RankChange::Improved : RankChange::Worsened;
}

} // namespace rav
