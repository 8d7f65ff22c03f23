#pragma once

// The season store: for each of the eight leagues its 22 team records and its match grid of
// 42 matchdays x 11 match slots. It has fixed capacity; a league uses the first part of it as
// the catalogue's counts say. Matchday numbers count from 1, stored indexes from 0. Teams are
// tied to matches by exact name equality, never by slot number.
//
// One SeasonData lives for the whole run of the program. Only the league loaders, the importer
// and results entry write it; every view reads it and computes its tables from it on demand.

#include <array>
#include <cstdint>
#include <string>

namespace rav {

inline constexpr int MaxLeagues = 8;
inline constexpr int MaxTeamSlots = 22;
inline constexpr int MaxMatchSlots = 11;
inline constexpr int MaxMatchdays = 42;

/// Goal value of a match without a result.
inline constexpr std::int16_t NoGoals = -1;

struct Team {
    std::string Name; ///< ANSI; empty = unused slot
    std::int32_t TeamImageId = 0;
    std::int16_t WonCorrection = 0;
    std::int16_t LostCorrection = 0;
    std::int16_t DrawnCorrection = 0;
    std::int16_t GoalsForCorrection = 0;
    std::int16_t GoalsAgainstCorrection = 0;
    std::int16_t PointDeduction = 0;
    std::string DeductionLink;
    /// Matchday from which the corrections and the deduction count: a league's decision
    /// changes the tables from the day it is taken on, not retroactively. 0 or 1 = the whole
    /// season.
    std::int16_t CorrectionsFromMatchday = 0;

    /// True when the corrections count in the table after the matchday.
    bool CorrectionsApplyAfter(int matchday) const {
        return CorrectionsFromMatchday <= 1 || matchday >= CorrectionsFromMatchday;
    }

    bool operator==(const Team&) const = default;
};

struct Match {
    std::string HomeTeam;
    std::string AwayTeam;
    std::int16_t HomeGoals = 0;
    std::int16_t AwayGoals = 0;
    bool Played = false;
    std::string KickOff; ///< "DD.MM.YY hh:mm"; empty = slot unused

    /// The state a loader leaves a slot in before filling it.
    static Match Cleared() { return Match{{}, {}, NoGoals, NoGoals, false, {}}; }

    bool operator==(const Match&) const = default;
};

using MatchdayMatches = std::array<Match, MaxMatchSlots>;

struct LeagueSeason {
    std::array<Team, MaxTeamSlots> Teams;
    std::array<MatchdayMatches, MaxMatchdays> Matchdays;

    bool operator==(const LeagueSeason&) const = default;
};

class SeasonData {
public:
    Team& TeamAt(int leagueId, int slot) { return Leagues.at(Idx(leagueId)).Teams.at(Idx(slot)); }
    const Team& TeamAt(int leagueId, int slot) const {
        return Leagues.at(Idx(leagueId)).Teams.at(Idx(slot));
    }

    /// Match of matchday number 1..42 and match slot 0..10.
    Match& MatchAt(int leagueId, int matchday, int slot) {
        return Leagues.at(Idx(leagueId)).Matchdays.at(Idx(matchday - 1)).at(Idx(slot));
    }
    const Match& MatchAt(int leagueId, int matchday, int slot) const {
        return Leagues.at(Idx(leagueId)).Matchdays.at(Idx(matchday - 1)).at(Idx(slot));
    }

    LeagueSeason& League(int leagueId) { return Leagues.at(Idx(leagueId)); }
    const LeagueSeason& League(int leagueId) const { return Leagues.at(Idx(leagueId)); }

    std::array<LeagueSeason, MaxLeagues> Leagues;

private:
    static std::size_t Idx(int i) { return static_cast<std::size_t>(i); }
};

} // namespace rav
