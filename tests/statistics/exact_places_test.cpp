#include "core/catalogue.h"
#include "statistics/exact_places.h"
#include "statistics/placement_estimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <ostream>
#include <random>

namespace rav {

void PrintTo(const PlaceRange& r, std::ostream* os);

namespace {

// ---- Agreement with full enumeration on random small leagues ------------------------------

struct Outcome {
    int Home;
    int Away;
};
constexpr std::array<Outcome, 3> Outcomes{{{3, 0}, {1, 1}, {0, 3}}};

// Every outcome of the open matches up to the matchday, the places counted on points with
// ties both ways, exactly as the definition reads.
std::vector<PlaceRange> Enumerated(const LeagueOutlook& outlook, int matchday) {
    const int teams = outlook.TeamCount;
    std::vector<OpenMatch> open;
    for (const OpenMatch& match : outlook.Open) {
        if (match.Matchday <= matchday) {
            open.push_back(match);
        }
    }
    std::vector<PlaceRange> ranges;
    for (int s = 0; s < teams; ++s) {
        const int rank =
            outlook.RankAfter[static_cast<std::size_t>(matchday)][static_cast<std::size_t>(s)];
        ranges.push_back(open.empty() ? PlaceRange{matchday, rank, rank}
                                      : PlaceRange{matchday, teams, 1});
    }
    if (open.empty()) {
        return ranges;
    }
    std::vector<int> points = outlook.PointsAfter[static_cast<std::size_t>(matchday)];
    const auto visit = [&](const auto& self, std::size_t next) -> void {
        if (next == open.size()) {
            for (int s = 0; s < teams; ++s) {
                int above = 0;
                int levelOrAbove = 0;
                for (int t = 0; t < teams; ++t) {
                    if (t != s) {
                        above += points[static_cast<std::size_t>(t)] >
                                 points[static_cast<std::size_t>(s)];
                        levelOrAbove += points[static_cast<std::size_t>(t)] >=
                                        points[static_cast<std::size_t>(s)];
                    }
                }
                PlaceRange& range = ranges[static_cast<std::size_t>(s)];
                range.Best = std::min(range.Best, 1 + above);
                range.Worst = std::max(range.Worst, 1 + levelOrAbove);
            }
            return;
        }
        const OpenMatch& match = open[next];
        for (const Outcome& outcome : Outcomes) {
            if (match.Home >= 0) {
                points[static_cast<std::size_t>(match.Home)] += outcome.Home;
            }
            if (match.Away >= 0) {
                points[static_cast<std::size_t>(match.Away)] += outcome.Away;
            }
            self(self, next + 1);
            if (match.Home >= 0) {
                points[static_cast<std::size_t>(match.Home)] -= outcome.Home;
            }
            if (match.Away >= 0) {
                points[static_cast<std::size_t>(match.Away)] -= outcome.Away;
            }
        }
    };
    visit(visit, 0);
    return ranges;
}

// A league of 4 to 6 teams with a random start (deductions and earlier points), matchdays of
// random pairings, some results of the coming matchdays typed in, some earlier matches still
// open (postponed), now and then a team the league does not know, and at most eight open
// matches so that enumeration stays quick.
LeagueOutlook RandomLeague(std::mt19937& random) {
    const auto roll = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    LeagueOutlook outlook;
    outlook.TeamCount = roll(4, 6);
    outlook.Current = roll(0, 3);
    outlook.MatchdayCount = outlook.Current + roll(2, 4);
    const int teams = outlook.TeamCount;
    std::vector<int> points(static_cast<std::size_t>(teams));
    for (int& p : points) {
        p = roll(0, 9);
    }
    std::vector<std::vector<int>> gained(static_cast<std::size_t>(outlook.MatchdayCount + 1),
                                         std::vector<int>(static_cast<std::size_t>(teams), 0));
    int openCount = 0;
    for (int m = 1; m <= outlook.MatchdayCount; ++m) {
        std::vector<int> order(static_cast<std::size_t>(teams));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t i = 0; i + 1 < order.size(); i += 2) {
            OpenMatch match{m, order[i], order[i + 1]};
            if (roll(0, 19) == 0) {
                (roll(0, 1) == 0 ? match.Home : match.Away) = -1;
            }
            const bool played =
                m <= outlook.Current ? roll(0, 5) != 0 : (roll(0, 3) == 0 || openCount >= 8);
            if (!played) {
                outlook.Open.push_back(match);
                ++openCount;
                continue;
            }
            const Outcome outcome = Outcomes[static_cast<std::size_t>(roll(0, 2))];
            if (match.Home >= 0) {
                gained[static_cast<std::size_t>(m)][static_cast<std::size_t>(match.Home)] +=
                    outcome.Home;
            }
            if (match.Away >= 0) {
                gained[static_cast<std::size_t>(m)][static_cast<std::size_t>(match.Away)] +=
                    outcome.Away;
            }
        }
    }
    for (int m = 0; m <= outlook.MatchdayCount; ++m) {
        for (int t = 0; t < teams; ++t) {
            points[static_cast<std::size_t>(t)] +=
                gained[static_cast<std::size_t>(m)][static_cast<std::size_t>(t)];
        }
        outlook.PointsAfter.push_back(points);
        std::vector<int> ranks(static_cast<std::size_t>(teams));
        std::iota(ranks.begin(), ranks.end(), 1);
        std::shuffle(ranks.begin(), ranks.end(), random); // goals decide; any order will do
        outlook.RankAfter.push_back(ranks);
    }
    return outlook;
}

TEST(ExactPlacesTest, AgreesWithEveryOutcomeEnumeratedOnThousandsOfSmallLeagues) {
    std::mt19937 random(20210522);
    int compared = 0;
    for (int n = 0; n < 3000; ++n) {
        const LeagueOutlook outlook = RandomLeague(random);
        for (int m = outlook.Current + 1; m <= outlook.MatchdayCount; ++m) {
            const std::vector<PlaceRange> expected = Enumerated(outlook, m);
            for (int s = 0; s < outlook.TeamCount; ++s) {
                ASSERT_EQ(ExactPlaceRange(outlook, s, m), expected[static_cast<std::size_t>(s)])
                    << "league " << n << ", team " << s << ", matchday " << m;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 30000);
}

// ---- Real fixtures ----------------------------------------------------------------------

// A 1. Bundesliga before its last matchday, points set through deductions (a negative one
// adds points): team 0 has 50, teams 1 and 2 have 48 and meet each other, team 0 plays team 3.
std::unique_ptr<SeasonData> LastMatchdayLeague() {
    auto season = std::make_unique<SeasonData>();
    const std::array<int, 4> points{50, 48, 48, 0};
    for (int t = 0; t < 4; ++t) {
        season->TeamAt(0, t).PointDeduction = static_cast<std::int16_t>(-points[t]);
    }
    const auto fixture = [&](int slot, int home, int away) {
        Match& match = season->MatchAt(0, 34, slot);
        match = Match::Cleared();
        match.HomeTeam = CatalogueTeamName(0, home);
        match.AwayTeam = CatalogueTeamName(0, away);
        match.KickOff = "22.05.21 15:30";
    };
    fixture(0, 1, 2);
    fixture(1, 0, 3);
    return season;
}

TEST(ExactPlacesTest, KnowsThatTeamsWhoMeetCannotBothCatchUp) {
    const auto season = LastMatchdayLeague();
    // The estimate lets both pursuers reach 51 and shows third place.
    EXPECT_EQ(EstimatePlacements(*season, 0, 0, 33), (std::vector<PlaceRange>{{34, 1, 3}}));
    // One of them at most gets to 50 or more: second place is the worst.
    const LeagueOutlook outlook = LeagueOutlookOf(*season, 0, 33);
    EXPECT_EQ(ExactPlacements(outlook, 0), (std::vector<PlaceRange>{{34, 1, 2}}));
    EXPECT_EQ(ExactPlacements(outlook, 1), (std::vector<PlaceRange>{{34, 1, 3}}));
}

TEST(ExactPlacesTest, CountsPostponedMatchesWhereTheyBelong) {
    auto season = LastMatchdayLeague();
    // Team 4 (44 points) plays team 5 on the last matchday and still has its matchday-20
    // match against team 6 to play.
    season->TeamAt(0, 4).PointDeduction = -44;
    const auto fixture = [&](int matchday, int home, int away, const char* kickOff) {
        Match& match = season->MatchAt(0, matchday, matchday == 34 ? 2 : 0);
        match = Match::Cleared();
        match.HomeTeam = CatalogueTeamName(0, home);
        match.AwayTeam = CatalogueTeamName(0, away);
        match.KickOff = kickOff;
    };
    fixture(34, 4, 5, "22.05.21 15:30");
    fixture(20, 4, 6, "10.03.21 18:30");
    const LeagueOutlook outlook = LeagueOutlookOf(*season, 0, 33);
    EXPECT_EQ(outlook.Open.size(), 4u);
    // Two wins make 50, level with team 0 if it loses, while teams 1 and 2 can draw.
    EXPECT_EQ(ExactPlaceRange(outlook, 4, 34), (PlaceRange{34, 1, 4}));
    // The estimate counts one matchday, 3 points, and keeps it fourth at best.
    EXPECT_EQ(EstimatePlacements(*season, 0, 4, 33), (std::vector<PlaceRange>{{34, 4, 4}}));
}

TEST(ExactPlacesTest, SeasonOverHasNothingToCompute) {
    const auto season = LastMatchdayLeague();
    const LeagueOutlook outlook = LeagueOutlookOf(*season, 0, 34);
    EXPECT_TRUE(ExactPlacements(outlook, 0).empty());
}

TEST(ExactPlacesTest, TeamCertainOfFirstPlaceKeepsIt) {
    auto season = LastMatchdayLeague();
    season->TeamAt(0, 0).PointDeduction = -60;
    const LeagueOutlook outlook = LeagueOutlookOf(*season, 0, 33);
    EXPECT_EQ(ExactPlacements(outlook, 0), (std::vector<PlaceRange>{{34, 1, 1}}));
}

TEST(ExactPlacesTest, CancelledSearchGivesNothing) {
    const auto season = LastMatchdayLeague();
    const LeagueOutlook outlook = LeagueOutlookOf(*season, 0, 33);
    const std::atomic<bool> cancel{true};
    EXPECT_EQ(ExactPlaceRange(outlook, 1, 34, &cancel), std::nullopt);
}

} // namespace
} // namespace rav
