// The window-free side of the table's zone marks on the real season 2020/21: when they are
// computed again, which table they stand beside, how they look, and the thread they are
// computed on.

#include "core/catalogue.h"
#include "main_window/zone_marker_job.h"
#include "main_window/zone_marks.h"
#include "statistics/league_outlook.h"
#include "support/real_season.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace rav::test {
namespace {

using namespace std::chrono;

constexpr int Bundesliga = 0;
constexpr int ThirdLeague = 2;

// Loaded once, as a function-local static, and shared by every test here. It is const, so tests
// that change results work on copies.
const SeasonData& FullSeason() {
    static const auto season = LoadRealSeason();
    return *season;
}

/// The season as it stood after the 1. Bundesliga's matchday 33 (22 May 2021 was its last).
std::unique_ptr<SeasonData> BeforeLastDay() {
    // Copies the shared season, then drops every result from 22 May 2021 on. That leaves the
    // Bundesliga with results through matchday 33.
    auto season = std::make_unique<SeasonData>(FullSeason());
    ForgetResultsFrom(*season, 2021y / May / 22);
    return season;
}

TEST(ZoneMarkerTracker, ComputesAgainOnlyWhenTheLeagueOrItsDataChange) {
    auto season = BeforeLastDay();
    ZoneMarkerTracker tracker;

    // Follow returns a request only when something has to be computed. The request carries the
    // league, a generation number and the tracker's own copy of the season.
    auto first = tracker.Follow(*season, Bundesliga);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->LeagueId, Bundesliga);
    EXPECT_TRUE(first->Season->League(Bundesliga) == season->League(Bundesliga));
    // A second Follow over unchanged data yields no request.
    EXPECT_FALSE(tracker.Follow(*season, Bundesliga)) << "same league, same data";

    const struct {
        const char* What;
        std::function<void(SeasonData&)> Change;
        int League;
    } changes[] = {
        {"a typed result", [](SeasonData& s) { s.MatchAt(0, 34, 0).Played = true; }, Bundesliga},
        {"a result taken back", [](SeasonData& s) { s.MatchAt(0, 34, 0).Played = false; },
         Bundesliga},
        {"a point deduction", [](SeasonData& s) { s.TeamAt(0, 3).PointDeduction = 3; }, Bundesliga},
        {"another league", [](SeasonData&) {}, ThirdLeague},
        {"back to the first", [](SeasonData&) {}, Bundesliga},
    };
    // Every change must raise the generation, including a return to a league followed before. A
    // later Accept can then tell results of older requests apart.
    int generation = first->Generation;
    for (const auto& change : changes) {
        change.Change(*season);
        const auto request = tracker.Follow(*season, change.League);
        ASSERT_TRUE(request) << change.What;
        EXPECT_GT(request->Generation, generation) << change.What;
        generation = request->Generation;
        EXPECT_TRUE(request->Season->League(change.League) == season->League(change.League))
            << change.What;
    }
}

TEST(ZoneMarkerTracker, KeepsOnlyMarkersOfTheDataLastFollowed) {
    auto season = BeforeLastDay();
    ZoneMarkerTracker tracker;
    const auto before = tracker.Follow(*season, Bundesliga);
    const std::vector<ZoneMarker> computed = ComputeZoneMarkers(*before->Season, Bundesliga);
    // 18 markers from a complete Bundesliga; the incomplete cases below yield none.
    ASSERT_EQ(computed.size(), 18u);

    // A result typed after the first request makes the tracker issue a newer one.
    season->MatchAt(Bundesliga, 34, 0).Played = true;
    const auto after = tracker.Follow(*season, Bundesliga);
    ASSERT_TRUE(after);
    // The copy the first computation works on is its own: results typed since do not reach it.
    EXPECT_FALSE(before->Season->MatchAt(Bundesliga, 34, 0).Played);

    // A result delivered for the older generation is refused, and no markers are kept. The same
    // markers are accepted under the current generation.
    EXPECT_FALSE(tracker.Accept(before->Generation, computed));
    EXPECT_TRUE(tracker.Markers().empty());
    EXPECT_TRUE(tracker.Accept(after->Generation, computed));
    EXPECT_EQ(tracker.Markers(), computed);

    // Drawing the same data again keeps them; a change drops them until computed anew.
    EXPECT_FALSE(tracker.Follow(*season, Bundesliga));
    EXPECT_EQ(tracker.Markers(), computed);
    // Following another league drops the kept markers until that league's markers are accepted.
    EXPECT_TRUE(tracker.Follow(*season, ThirdLeague));
    EXPECT_TRUE(tracker.Markers().empty());
}

TEST(ZoneMarks, NoneForALeagueWhoseFixturesAreIncomplete) {
    const struct {
        const char* What;
        std::function<void(SeasonData&)> Change;
        bool Complete;
    } cases[] = {
        {"as downloaded", [](SeasonData&) {}, true},
        {"last match missing", [](SeasonData& s) { s.MatchAt(0, 34, 8) = Match::Cleared(); },
         false},
        {"a team that is not in the league",
         [](SeasonData& s) { s.MatchAt(0, 20, 4).AwayTeam = "Hamburger SV"; }, false},
        {"no fixtures at all",
         [](SeasonData& s) {
             // Clears every match of every Bundesliga matchday.
             for (auto& matchday : s.League(0).Matchdays) {
                 matchday.fill(Match::Cleared());
             }
         },
         false},
    };
    for (const auto& c : cases) {
        auto season = BeforeLastDay();
        c.Change(*season);
        EXPECT_EQ(FixturesComplete(*season, Bundesliga), c.Complete) << c.What;
        const std::vector<ZoneMarker> markers = ComputeZoneMarkers(*season, Bundesliga);
        // Incomplete fixtures give an empty vector, not markers of a partial table.
        EXPECT_EQ(markers.size(), c.Complete ? 18u : 0u) << c.What;
    }
    for (int league = 0; league <= 2; ++league) {
        EXPECT_TRUE(FixturesComplete(FullSeason(), league)) << "league " << league;
    }
}

TEST(ZoneMarks, StandBesideTheTableThatHoldsEveryResultEntered) {
    const auto lastDay = BeforeLastDay();
    // Keeps Bundesliga results through matchday 20 only.
    auto midSeason = std::make_unique<SeasonData>(FullSeason());
    ForgetResultsAfter(*midSeason, Bundesliga, 20);
    // One match of matchday 25 played early, before those of matchdays 21 to 24.
    auto playedAhead = std::make_unique<SeasonData>(*midSeason);
    // Copies back the real result of one match from matchday 25.
    playedAhead->MatchAt(Bundesliga, 25, 3) = FullSeason().MatchAt(Bundesliga, 25, 3);
    const struct {
        const SeasonData& Season;
        int Matchday;
        bool Apply;
    } cases[] = {
        {FullSeason(), 34, true},  {FullSeason(), 33, false}, {*lastDay, 34, true},
        {*lastDay, 33, true},      {*lastDay, 32, false},     {*lastDay, 1, false},
        {*midSeason, 20, true},    {*midSeason, 27, true},    {*midSeason, 19, false},
        {*playedAhead, 24, false}, {*playedAhead, 25, true},
    };
    // A table stands for the data when no entered result lies after its matchday. With results
    // through 33, the tables of 33 and 34 qualify, but 32 lacks matchday 33. With one match of 25
    // played early, table 24 lacks that result and table 25 holds it.
    for (const auto& c : cases) {
        EXPECT_EQ(ZoneMarksApply(c.Season, Bundesliga, c.Matchday), c.Apply)
            << "matchday " << c.Matchday;
    }
}

TEST(ZoneMarks, KindsOfOneLeagueDifferInLettersOrShapeNotOnlyInColour) {
    for (int league = 0; league < MaxLeagues; ++league) {
        // Every marker the league can give, over every range of final places.
        std::set<ZoneMarkerKind> kinds;
        const int teams = TeamCount(league);
        // Every range of final places from best to worst, and every rank inside it. With 18 teams
        // that is a few hundred calls per league.
        for (int best = 1; best <= teams; ++best) {
            for (int worst = best; worst <= teams; ++worst) {
                for (int rank = best; rank <= worst; ++rank) {
                    kinds.insert(ZoneMarkerOf(league, best, worst, rank).Kind);
                }
            }
        }
        std::map<std::pair<std::string, bool>, ZoneMarkerKind> seen;
        for (const ZoneMarkerKind kind : kinds) {
            const ZoneMarkLook look = ZoneMarkLookOf(kind);
            if (kind == ZoneMarkerKind::None) {
                EXPECT_STREQ(look.Letters, "");
                continue;
            }
            EXPECT_STRNE(look.Letters, "") << "league " << league;
            // try_emplace leaves the map unchanged and returns false when two kinds share the same
            // letters and outline flag. Those two kinds would then differ only in colour.
            const auto [at, fresh] = seen.try_emplace({look.Letters, look.Outlined}, kind);
            EXPECT_TRUE(fresh) << "league " << league << ": \"" << look.Letters << "\" twice";
        }
        // Each league must offer at least two distinct visible marks.
        EXPECT_GT(seen.size(), 1u) << "league " << league;
    }
}

class ZoneMarkerJobTest : public ::testing::Test {
protected:
    static ZoneMarkerRequest Request(int generation, int league) {
        // Each request gets its own copy of the shared season, as the tracker's requests do.
        return {generation, league, std::make_unique<SeasonData>(*Season())};
    }
    static const SeasonData* Season() {
        static const auto season = BeforeLastDay();
        return season.get();
    }
    ZoneMarkerJob job_;
    // Declared after job_ so the spy is built once the job exists.
    QSignalSpy computed_{&job_, &ZoneMarkerJob::Computed};
};

TEST_F(ZoneMarkerJobTest, DeliversTheMarkersOfItsRequestOnTheCallersThread) {
    job_.Start(Request(7, Bundesliga));
    // qWaitFor runs the event loop, so a result posted from the computing thread reaches the spy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return computed_.count() == 1; }, 10000));
    // The signal's first argument is the request's generation; the second is the markers.
    EXPECT_EQ(computed_.at(0).at(0).toInt(), 7);
    EXPECT_EQ(computed_.at(0).at(1).value<std::vector<ZoneMarker>>(),
              ComputeZoneMarkers(*Season(), Bundesliga));
}

TEST_F(ZoneMarkerJobTest, NothingArrivesFromAComputationReplacedOrStopped) {
    job_.Start(Request(1, Bundesliga));
    // Starting again replaces the running computation; only generation 2 may arrive.
    job_.Start(Request(2, ThirdLeague));
    ASSERT_TRUE(QTest::qWaitFor([&] { return computed_.count() == 1; }, 10000));
    // The 20 ms give a stray result from the first start time to show up.
    QTest::qWait(20); // the first one's result would have arrived by now
    ASSERT_EQ(computed_.count(), 1);
    EXPECT_EQ(computed_.at(0).at(0).toInt(), 2);

    job_.Start(Request(3, Bundesliga));
    // Stop right after Start must suppress that computation's result too.
    job_.Stop();
    QTest::qWait(20);
    EXPECT_EQ(computed_.count(), 1);
}

TEST_F(ZoneMarkerJobTest, DestroyedWhileComputingDeliversNothing) {
    int arrived = 0;
    for (int i = 0; i < 20; ++i) {
        ZoneMarkerJob job;
        QObject::connect(&job, &ZoneMarkerJob::Computed, [&arrived] { ++arrived; });
        // i % 3 cycles through leagues 0, 1 and 2, and each job is destroyed at the end of the
        // loop body.
        job.Start(Request(i, i % 3));
        if (i % 2 == 1) {
            // On odd rounds some computations finish and post their result before the job is
            // destroyed. Those posted results must be discarded as well.
            QThread::msleep(2); // let some finish and post their result before the end
        }
    }
    QTest::qWait(20);
    EXPECT_EQ(arrived, 0);
}

} // namespace
} // namespace rav::test
