/*
 * PutMatch fills one match slot of a SeasonData with two catalogue teams, chosen by slot number,
 * and a score. PutFixture clears a slot and sets an unplayed pairing of slots 0 and 1 with only a
 * kick-off.
 */
#pragma once

// Small helpers to put matches into a SeasonData by team slot.

#include "core/catalogue.h"
#include "core/season_data.h"

#include <string>

namespace rav::test {

inline void PutMatch(SeasonData& season, int league, int matchday, int slot, int home, int away,
                     int homeGoals, int awayGoals, const std::string& kickOff = "01.10.20 15:30") {
    Match& m = season.MatchAt(league, matchday, slot);
    m.HomeTeam = CatalogueTeamName(league, home);
    m.AwayTeam = CatalogueTeamName(league, away);
    m.HomeGoals = static_cast<std::int16_t>(homeGoals);
    m.AwayGoals = static_cast<std::int16_t>(awayGoals);
    // A negative goal count on either side leaves the match unplayed, which tests use for
    // half-filled results.
    m.Played = homeGoals >= 0 && awayGoals >= 0;
    m.KickOff = kickOff;
}

inline void PutFixture(SeasonData& season, int league, int matchday, int slot,
                       const std::string& kickOff) {
    Match& m = season.MatchAt(league, matchday, slot);
    m = Match::Cleared();
    m.HomeTeam = CatalogueTeamName(league, 0);
    m.AwayTeam = CatalogueTeamName(league, 1);
    m.KickOff = kickOff;
}

} // namespace rav::test
