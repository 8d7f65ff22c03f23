/*
 * Tests the league catalogue: per league team counts, matches per matchday, matchday counts and
 * league names, and LoadTeams, which writes team names and image ids into a standings table. Valid
 * league indices run from 0 below MaxLeagues. Outside that range, counts are zero and names fall
 * back to league 0.
 */
#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "core/standings.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

TEST(Catalogue, CountsPerLeague) {
    struct Row {
        int teams, perDay, days;
    };
    // One row per league. Matches per matchday are half the teams rounded down. Even counts play 2
    // × (teams − 1) matchdays, for example 18 → 34, and odd counts play 2 × teams, for example 11
    // → 22.
    const Row expected[] = {{18, 9, 34}, {18, 9, 34},  {20, 10, 38}, {11, 5, 22},
                            {11, 5, 22}, {20, 10, 38}, {21, 10, 42}, {22, 11, 42}};
    for (int l = 0; l < MaxLeagues; ++l) {
        EXPECT_EQ(TeamCount(l), expected[l].teams) << l;
        EXPECT_EQ(MatchesPerMatchday(l), expected[l].perDay) << l;
        EXPECT_EQ(MatchdayCount(l), expected[l].days) << l;
        EXPECT_EQ(LastTeamIndex(l), expected[l].teams - 1) << l;
        // The team list itself agrees with the stated count.
        EXPECT_FALSE(CatalogueTeamName(l, expected[l].teams - 1).empty()) << l;
        // The slot after the last team must be empty, but only when the table has such a slot.
        if (expected[l].teams < MaxTeamSlots) {
            EXPECT_TRUE(CatalogueTeamName(l, expected[l].teams).empty()) << l;
        }
    }
    for (int bad : {-1, 8, 100}) {
        EXPECT_EQ(TeamCount(bad), 0);
        EXPECT_EQ(MatchesPerMatchday(bad), 0);
        EXPECT_EQ(MatchdayCount(bad), 0);
    }
}

TEST(Catalogue, LeagueNamesFallBackToLeagueZero) {
    EXPECT_EQ(LeagueName(0, true), AnsiFromUtf8("1. Fußball Bundesliga"));
    EXPECT_EQ(LeagueName(0, false), "1. Bundesliga");
    EXPECT_EQ(LeagueName(4, false), AnsiFromUtf8("Regionalliga Nord (Süd)"));
    // The second argument picks the long or short name. League 9 and −1 both fall back to league
    // 0.
    EXPECT_EQ(LeagueName(9, false), "1. Bundesliga");
    EXPECT_EQ(LeagueName(-1, true), AnsiFromUtf8("1. Fußball Bundesliga"));
}

TEST(Catalogue, LoadTeamsWritesNamesAndImageIdsOnly) {
    StandingsTable table{};
    table[3].Won = 7;
    LoadTeams(table, 7);
    EXPECT_EQ(table[21].Name, "VfR Aalen");
    EXPECT_EQ(table[6].Name, AnsiFromUtf8("FC Gießen ")); // trailing blank kept
    EXPECT_EQ(table[13].TeamImageId, 691);
    // Won, set before loading, survives: LoadTeams writes only Name and TeamImageId.
    EXPECT_EQ(table[3].Won, 7);

    // Loading league 6, which has 21 teams, after league 7 clears slot 21's name and image id.
    LoadTeams(table, 6);
    EXPECT_EQ(table[20].Name, "Redazedoved UZ");
    EXPECT_TRUE(table[21].Name.empty());
    EXPECT_EQ(table[21].TeamImageId, 0);

    // League 0 has 18 teams, so slots 18 and up end up empty, and slot 13 takes league 0's image
    // id.
    LoadTeams(table, 0);
    for (int s = 18; s < MaxTeamSlots; ++s) {
        EXPECT_TRUE(table[static_cast<std::size_t>(s)].Name.empty()) << s;
    }
    EXPECT_EQ(table[13].TeamImageId, 13247);
}

} // namespace
} // namespace rav
