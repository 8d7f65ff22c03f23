/*
 * Builds a made-up but fully played season for the benchmarks and writes one league of it as
 * download text. Random gives a fixed stream of goal counts, Round pairs teams for one round of a
 * double round robin, and MakeFullSeason fills every league's matchdays from both. The result is
 * the same on every run, because the generator always starts from the same state.
 */
#include "synthetic_season.h"

#include "core/catalogue.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace rav::bench {
namespace {

using namespace std::chrono;

// Linear congruential generator; every MakeFullSeason call makes its own, so each season gets the
// same scores.
struct Random {
    std::uint32_t State = 2021;
    int Goals() {
        State = State * 1664525u + 1013904223u;
        // Uses the high byte, the best-mixed bits, so each result is 0 to 4 goals.
        return static_cast<int>((State >> 24) % 5);
    }
};

std::string KickOffText(sys_days day, int hour) {
    const year_month_day date{day};
    // "DD.MM.YY HH:30" is 14 characters plus the terminator, which fits in 16.
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%02d %02d:30", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()) % 100, hour);
    return text;
}

// Circle method: position 0 stays, the others turn one place per round. -1 is the free slot.
std::vector<std::pair<int, int>> Round(int teams, int round) {
    // An odd team count gets one extra position, number teams, whose pairing is dropped as that
    // round's bye.
    const int size = teams + teams % 2;
    std::vector<int> ring{0};
    for (int i = 1; i < size; ++i) {
        ring.push_back(1 + (i - 1 + round) % (size - 1));
    }
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < size / 2; ++i) {
        int home = ring[static_cast<std::size_t>(i)];
        int away = ring[static_cast<std::size_t>(size - 1 - i)];
        if (home >= teams || away >= teams) {
            continue;
        }
        // Alternating by parity spreads home games; with 4 teams, round 0 gives (0,3) and (2,1).
        if ((round + i) % 2 == 1) {
            std::swap(home, away);
        }
        pairs.emplace_back(home, away);
    }
    return pairs;
}

} // namespace

std::unique_ptr<SeasonData> MakeFullSeason() {
    auto season = std::make_unique<SeasonData>();
    Random random;
    const sys_days start = sys_days{2020y / September / 18};
    for (int league = 0; league < MaxLeagues; ++league) {
        LoadTeams(season->League(league).Teams, league);
        const int teams = TeamCount(league);
        const int rounds = teams + teams % 2 - 1;
        for (int matchday = 1; matchday <= MatchdayCount(league); ++matchday) {
            // Matchdays past the first round-robin repeat it with home and away swapped, so each
            // pair meets twice.
            const bool second = matchday > rounds;
            const auto pairs = Round(teams, (matchday - 1) % rounds);
            for (std::size_t slot = 0; slot < pairs.size(); ++slot) {
                const auto [home, away] =
                    second ? std::pair{pairs[slot].second, pairs[slot].first} : pairs[slot];
                Match& match = season->MatchAt(league, matchday, static_cast<int>(slot));
                match.HomeTeam = CatalogueTeamName(league, home);
                match.AwayTeam = CatalogueTeamName(league, away);
                match.HomeGoals = static_cast<std::int16_t>(random.Goals());
                match.AwayGoals = static_cast<std::int16_t>(random.Goals());
                match.Played = true;
                // Slot 0 plays the week's first day at 20:30, every other slot the next day at
                // 15:30.
                match.KickOff = KickOffText(start + days{7 * (matchday - 1) + (slot > 0 ? 1 : 0)},
                                            slot > 0 ? 15 : 20);
            }
        }
    }
    return season;
}

std::string LeagueDataTextOf(const SeasonData& season, int leagueId) {
    const auto slotOf = [&](const std::string& name) {
        for (int slot = 0; slot < TeamCount(leagueId); ++slot) {
            if (CatalogueTeamName(leagueId, slot) == name) {
                return slot;
            }
        }
        // A name not in the catalogue falls back to slot 0.
        return 0;
    };
    std::string text;
    for (int matchday = 1; matchday <= MatchdayCount(leagueId); ++matchday) {
        for (int slot = 0; slot < MatchesPerMatchday(leagueId); ++slot) {
            const Match& match = season.MatchAt(leagueId, matchday, slot);
            const std::string& k = match.KickOff;
            if (!text.empty()) {
                text += ';';
            }
            // Each record is matchday|DDMMYYHHMM|home slot|away slot|home goals|away goals;
            // "18.09.20 20:30" becomes "1809202030".
            text += std::to_string(matchday) + '|' + k.substr(0, 2) + k.substr(3, 2) +
                    k.substr(6, 2) + k.substr(9, 2) + k.substr(12, 2) + '|' +
                    std::to_string(slotOf(match.HomeTeam)) + '|' +
                    std::to_string(slotOf(match.AwayTeam)) + '|' + std::to_string(match.HomeGoals) +
                    '|' + std::to_string(match.AwayGoals);
        }
    }
    return text;
}

} // namespace rav::bench
