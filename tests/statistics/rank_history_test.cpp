/*
 * Checks that BuildRankHistory records, for every league, team slot and matchday, the rank that
 * ComputeStandings gives for that table, and that it calls the callback it is given once per
 * league.
 */
#include "core/catalogue.h"
#include "statistics/rank_history.h"
#include "support/real_season.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

TEST(BuildRankHistoryTest, HoldsTheRankOfEveryTableAndLetsEventsRunOnTheWay) {
    const auto season = test::LoadRealSeason();
    auto history = std::make_unique<RankHistory>();
    int yields = 0;
    BuildRankHistory(*history, *season, [&] { ++yields; });
    EXPECT_EQ(yields, MaxLeagues);
    for (const int league : {0, 2, 7}) {
        for (const int matchday : {1, 17, 34, 42}) {
            const StandingsTable table = ComputeStandings(*season, league, matchday);
            for (int slot = 0; slot < MaxTeamSlots; ++slot) {
                // The history counts matchdays from zero, so matchday 34 is stored at index 33.
                EXPECT_EQ((*history)[league][slot][matchday - 1],
                          table[static_cast<std::size_t>(slot)].Rank)
                    << league << "/" << matchday << "/" << slot;
            }
        }
    }
    // Bayern München after the last matchday: champion.
    EXPECT_EQ((*history)[0][6][33], 1);
}

} // namespace
} // namespace rav
