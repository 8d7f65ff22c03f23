/*
 * Tests the standings code. RankTable orders a fixed-size StandingsTable by points, goal
 * difference, goals and games. ComputeStandings builds a league table from a SeasonData up to a
 * matchday and then applies team corrections. ComputeRankHistory gives every slot's rank for every
 * matchday, and RankChangeOf compares ranks. RankTable is checked against a reference procedure on
 * random tables full of ties; the other tests build small seasons with PutMatch and check single
 * rows.
 */
#include "core/catalogue.h"
#include "core/standings.h"
#include "season_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace rav {
namespace {

using test::PutMatch;

const Date Autumn2020{std::chrono::year{2020}, std::chrono::October, std::chrono::day{1}};

// The ranking procedure written out criterion by criterion, the way the table has always been
// ranked; the production code must land every team on the same rank.
void ReferenceRankTable(StandingsTable& t) {
    // Every slot starts with its slot order as its rank, 1 up to the table size.
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].Rank = static_cast<std::int16_t>(i + 1);
    }
    // step exchanges the ranks of i and k when the slot with the larger value sits behind, or the
    // one with the smaller value sits ahead. Equal values never exchange.
    const auto step = [&](std::size_t i, std::size_t k, int vi, int vk) {
        if ((vi > vk && t[i].Rank > t[k].Rank) || (vi < vk && t[i].Rank < t[k].Rank)) {
            std::swap(t[i].Rank, t[k].Rank);
        }
    };
    // Twenty-two passes over every ordered pair. Within a pair, points are compared last, so a
    // later key can undo an exchange made by an earlier one. The final ranks depend on this order
    // and on the order of the visits.
    for (int round = 0; round < 22; ++round) {
        for (std::size_t i = 0; i < t.size(); ++i) {
            for (std::size_t k = 0; k < t.size(); ++k) {
                if (k == i) {
                    continue;
                }
                step(i, k, t[i].GamesPlayed, t[k].GamesPlayed);
                step(i, k, t[i].GoalsFor, t[k].GoalsFor);
                step(i, k, t[i].GoalDifference, t[k].GoalDifference);
                step(i, k, t[i].Points, t[k].Points);
            }
        }
    }
}

// Collects the ranks in slot order, so two tables compare as plain vectors.
std::vector<int> Ranks(const StandingsTable& t) {
    std::vector<int> ranks;
    for (const auto& row : t) {
        ranks.push_back(row.Rank);
    }
    return ranks;
}

TEST(RankTable, MatchesTheCriterionByCriterionProcedureOnTiedTables) {
    std::mt19937 random(2021);
    // Few distinct values per key, so many rows tie on some or all criteria.
    std::uniform_int_distribution<int> small(0, 3);
    for (int trial = 0; trial < 1000; ++trial) {
        StandingsTable table{};
        for (auto& row : table) {
            // Every third trial uses points in steps of 1 instead of 3, which makes more values
            // equal across keys. Difference runs from -1 to 2 and games from 0 to 1, through
            // integer division of 0..3 by 2.
            row.Points = static_cast<std::int16_t>(small(random) * (trial % 3 == 0 ? 1 : 3));
            row.GoalDifference = static_cast<std::int16_t>(small(random) - 1);
            row.GoalsFor = static_cast<std::int16_t>(small(random));
            row.GamesPlayed = static_cast<std::int16_t>(small(random) / 2);
        }
        // Every fifth trial marks the last slot empty with EmptySlotPoints, so the empty slot must
        // also land where the reference puts it.
        if (trial % 5 == 0) {
            table[21].Points = EmptySlotPoints;
        }
        StandingsTable expected = table;
        ReferenceRankTable(expected);
        RankTable(table, 0);
        ASSERT_EQ(Ranks(table), Ranks(expected)) << "trial " << trial;
    }
}

TEST(RankTable, TeamsEqualInAllFourKeysAreNotKeptInSlotOrder) {
    // Slots 0, 1 and 2 tie completely, slot 3 is ahead. The exchanges leave slot 0 behind
    // slots 1 and 2, which must be reproduced.
    StandingsTable table{};
    for (auto& row : table) {
        row.Points = EmptySlotPoints;
    }
    // Only slots 0 to 3 hold teams; all other slots carry EmptySlotPoints.
    table[0].Points = 0;
    table[1].Points = 0;
    table[2].Points = 0;
    table[3].Points = 1;
    RankTable(table, 0);
    EXPECT_EQ((std::vector<int>{table[0].Rank, table[1].Rank, table[2].Rank, table[3].Rank}),
              (std::vector<int>{4, 2, 3, 1}));
}

TEST(ComputeStandings, BeforeTheFirstMatchdayEveryTeamHasZerosInCatalogueOrder) {
    SeasonData season;
    PutMatch(season, 6, 1, 0, 0, 1, 2, 0);
    // Matchday 0 is the table before any match, so the result put on matchday 1 is ignored.
    int matchday = 0;
    StandingsTable table{};
    // This overload fills the given table and takes the matchday by reference.
    ComputeStandings(table, season, 6, matchday, Autumn2020);
    for (int slot = 0; slot < 21; ++slot) {
        const auto& row = table[static_cast<std::size_t>(slot)];
        EXPECT_EQ(row.Rank, slot + 1);
        EXPECT_EQ(row.Points, 0);
        EXPECT_EQ(row.GamesPlayed, 0);
    }
    // League 6 fills slots 0 to 20 here; the last slot stays empty and is ranked 22.
    EXPECT_EQ(table[21].Points, EmptySlotPoints);
    EXPECT_EQ(table[21].Rank, 22);
}

TEST(ComputeStandings, OrdersByPointsThenDifferenceThenGoalsThenGames) {
    SeasonData season;
    // Matchday 1: 0 beats 1 2:0, 2 beats 3 3:1 (same difference, more goals), 4 draws 5 0:0.
    PutMatch(season, 0, 1, 0, 0, 1, 2, 0);
    PutMatch(season, 0, 1, 1, 2, 3, 3, 1);
    PutMatch(season, 0, 1, 2, 4, 5, 0, 0);
    // Matchday 2: 6 beats 7 1:0 (fewer goals, smaller difference than 0 and 2).
    PutMatch(season, 0, 2, 0, 6, 7, 1, 0);
    const StandingsTable t = ComputeStandings(season, 0, 2, Autumn2020);
    // All three winners have 3 points. Teams 2 and 0 share a difference of 2, and team 2's three
    // goals beat team 0's two. Team 6's difference of 1 puts it third.
    EXPECT_EQ(t[2].Rank, 1);
    EXPECT_EQ(t[0].Rank, 2);
    EXPECT_EQ(t[6].Rank, 3);
    EXPECT_EQ(t[2].Points, 3);
    EXPECT_EQ(t[2].GoalDifference, 2);
    EXPECT_EQ(t[3].GoalDifference, -2);
    EXPECT_EQ(t[4].Drawn, 1);
    EXPECT_EQ(t[4].Points, 1);

    // Equal points, difference and goals: the team with more games ranks higher.
    SeasonData games;
    PutMatch(games, 0, 1, 0, 0, 1, 0, 0); // 0 and 1 draw
    PutMatch(games, 0, 2, 0, 0, 2, 0, 0); // 0 draws again, 2 draws
    PutMatch(games, 0, 2, 1, 3, 4, 0, 1); // 4 wins 1:0
    PutMatch(games, 0, 3, 0, 3, 1, 0, 0); // 1 and 3 draw again
    const StandingsTable g = ComputeStandings(games, 0, 3, Autumn2020);
    EXPECT_EQ(g[0].Points, 2);
    EXPECT_EQ(g[2].Points, 1);
    EXPECT_LT(g[0].Rank, g[2].Rank);
}

TEST(ComputeStandings, CountsOnlyTheFirstMatchOfATeamOnAMatchday) {
    SeasonData season;
    PutMatch(season, 0, 1, 0, 0, 1, 1, 0);
    PutMatch(season, 0, 1, 1, 2, 0, 5, 0); // slot 1 names team 0 again
    const StandingsTable t = ComputeStandings(season, 0, 1, Autumn2020);
    // Team 0 counts only slot 0's 1:0 win. The 5:0 defeat in slot 1 is dropped for it, so it has
    // no goals against.
    EXPECT_EQ(t[0].GamesPlayed, 1);
    EXPECT_EQ(t[0].Won, 1);
    EXPECT_EQ(t[0].GoalsAgainst, 0);
    EXPECT_EQ(t[2].Won, 1); // the other side of slot 1 still counts
}

TEST(ComputeStandings, NamesOutsideTheCatalogueCountForNobody) {
    SeasonData season;
    PutMatch(season, 7, 1, 0, 6, 1, 2, 1);
    season.MatchAt(7, 1, 0).HomeTeam = "FC Gie\xDF"
                                       "en"; // trailing blank missing
    PutMatch(season, 7, 1, 1, 2, 3, 1, 1);
    season.MatchAt(7, 1, 1).AwayTeam = "Unknown FC";
    const StandingsTable t = ComputeStandings(season, 7, 1, Autumn2020);
    // Slot 0's home name no longer matches team 6, so only team 1 gets the 1:2 defeat. In slot 1
    // the unknown away name leaves team 3 without a game, while team 2 still gets its draw.
    EXPECT_EQ(t[6].GamesPlayed, 0);
    EXPECT_EQ(t[1].Lost, 1);
    EXPECT_EQ(t[2].Drawn, 1);
    EXPECT_EQ(t[3].GamesPlayed, 0);
}

TEST(ComputeStandings, UnplayedAndHalfFilledMatchesDoNotCount) {
    SeasonData season;
    PutMatch(season, 0, 1, 0, 0, 1, 3, 0);
    // Played set to false overrides a full score.
    season.MatchAt(0, 1, 0).Played = false;
    // A score of -1 makes PutMatch leave this match unplayed, so neither side counts.
    PutMatch(season, 0, 1, 1, 2, 3, 1, -1);
    const StandingsTable t = ComputeStandings(season, 0, 1, Autumn2020);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(t[static_cast<std::size_t>(s)].GamesPlayed, 0) << s;
    }
}

TEST(ComputeStandings, AppliesCorrectionsAfterTheMatches) {
    SeasonData season;
    PutMatch(season, 2, 1, 0, 9, 0, 2, 1);
    Team& team = season.TeamAt(2, 9);
    team.PointDeduction = 3;
    team.GoalsForCorrection = 1;
    team.WonCorrection = 1;
    team.LostCorrection = -1;
    const StandingsTable t = ComputeStandings(season, 2, 1, Autumn2020);
    // Team 9 wins 2:1, then every correction is subtracted: 3 - 3 = 0 points and 2 - 1 = 1 goal,
    // giving a difference of 1 - 1 = 0. Won goes 1 - 1 = 0 and lost goes 0 - (-1) = 1, while games
    // stay at 1.
    EXPECT_EQ(t[9].Points, 0);
    EXPECT_EQ(t[9].GoalsFor, 1);
    EXPECT_EQ(t[9].GoalDifference, 0);
    EXPECT_EQ(t[9].Won, 0);
    EXPECT_EQ(t[9].Lost, 1);
    EXPECT_EQ(t[9].GamesPlayed, 1);
}

TEST(ComputeStandings, CorrectionsCountFromTheirMatchdayOn) {
    SeasonData season;
    for (int md = 1; md <= 4; ++md) {
        // Team 9 wins 1:0 on each of four matchdays, so each matchday adds 3 points and one goal.
        PutMatch(season, 2, md, 0, 9, 10, 1, 0);
    }
    Team& team = season.TeamAt(2, 9);
    team.PointDeduction = 3;
    team.GoalsForCorrection = 1;
    struct Case {
        int From;
        int Matchday;
        int Points;
        int GoalsFor;
    };
    // 0 and 1 both mean the whole season, so a correction without a matchday keeps counting
    // in every table, the one before the first matchday included.
    for (const Case c : {Case{0, 0, -3, -1}, Case{1, 0, -3, -1}, Case{1, 2, 3, 1}, Case{3, 2, 6, 2},
                         Case{3, 3, 6, 2}, Case{3, 4, 9, 3}}) {
        // Trace from matchday 3: after matchday 3 there are three wins, so 9 - 3 = 6 points and 3
        // - 1 = 2 goals. After matchday 2 the corrections have not started yet, leaving 6 and 2 as
        // played.
        team.CorrectionsFromMatchday = static_cast<std::int16_t>(c.From);
        const StandingsTable t = ComputeStandings(season, 2, c.Matchday, Autumn2020);
        EXPECT_EQ(t[9].Points, c.Points) << "from " << c.From << " after " << c.Matchday;
        EXPECT_EQ(t[9].GoalsFor, c.GoalsFor) << "from " << c.From << " after " << c.Matchday;
        // The difference equals goals for here, since team 9 concedes nothing.
        EXPECT_EQ(t[9].GoalDifference, c.GoalsFor) << "from " << c.From << " after " << c.Matchday;
    }
}

TEST(ComputeStandings, MinusOneBecomesTheCurrentMatchday) {
    SeasonData season;
    for (int s = 0; s < 9; ++s) {
        // Nine matches per matchday pair slots 0 to 17, with home and away swapped on matchday 2
        // and the kick-offs a week apart.
        PutMatch(season, 0, 1, s, 2 * s, 2 * s + 1, 1, 0, "01.10.20 15:30");
        PutMatch(season, 0, 2, s, 2 * s + 1, 2 * s, 1, 0, "08.10.20 15:30");
    }
    int matchday = -1;
    StandingsTable table{};
    // Today lies between the two kick-offs. The -1 resolves to matchday 2 and is written back into
    // matchday, and slot 0's two games show that both matchdays were counted.
    const Date today{std::chrono::year{2020}, std::chrono::October, std::chrono::day{7}};
    ComputeStandings(table, season, 0, matchday, today);
    EXPECT_EQ(matchday, 2);
    EXPECT_EQ(table[0].GamesPlayed, 2);
}

TEST(ComputeRankHistory, AgreesWithComputeStandingsForEveryMatchday) {
    SeasonData season;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> goals(0, 3);
    for (int md = 1; md <= 34; ++md) {
        for (int s = 0; s < 9; ++s) {
            // The pairings rotate over 18 teams; for each matchday the 18 slot numbers are all
            // different, so every team plays on every matchday.
            PutMatch(season, 0, md, s, (2 * s + md) % 18, (2 * s + 1 + md) % 18, goals(random),
                     goals(random));
        }
    }
    // Slot 4's deduction counts all season and slot 7's only from matchday 20, so the history must
    // change with it.
    season.TeamAt(0, 4).PointDeduction = 2;
    season.TeamAt(0, 7).PointDeduction = 5;
    season.TeamAt(0, 7).CorrectionsFromMatchday = 20;
    const LeagueRankHistory history = ComputeRankHistory(season, 0);
    // Matchdays run to 42 although matches exist only to 34. The history is indexed by matchday -
    // 1.
    for (int md = 1; md <= 42; ++md) {
        const StandingsTable t = ComputeStandings(season, 0, md, Autumn2020);
        for (int s = 0; s < MaxTeamSlots; ++s) {
            ASSERT_EQ(history[static_cast<std::size_t>(s)][static_cast<std::size_t>(md - 1)],
                      t[static_cast<std::size_t>(s)].Rank)
                << "matchday " << md << " slot " << s;
        }
    }
}

TEST(RankChange, ComparesWithThePreviousMatchday) {
    // With a first argument of 1, even different ranks give Unchanged. A move from 5 to 1 in the
    // last two arguments is Improved, and the reverse is Worsened.
    EXPECT_EQ(RankChangeOf(1, 5, 1), RankChange::Unchanged);
    EXPECT_EQ(RankChangeOf(2, 5, 1), RankChange::Improved);
    EXPECT_EQ(RankChangeOf(2, 1, 5), RankChange::Worsened);
    EXPECT_EQ(RankChangeOf(9, 3, 3), RankChange::Unchanged);
}

} // namespace
} // namespace rav
