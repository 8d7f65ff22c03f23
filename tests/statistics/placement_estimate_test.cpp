#include "statistics/placement_estimate.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace rav {

void PrintTo(const PlaceRange& r, std::ostream* os) {
    *os << "{matchday " << r.Matchday << ": " << r.Best << ".." << r.Worst << "}";
}

namespace {

// A 1. Bundesliga whose teams hold the given points without a match: a negative deduction
// adds points.
std::unique_ptr<SeasonData> LeagueWithPoints(const std::vector<int>& points) {
    auto season = std::make_unique<SeasonData>();
    for (std::size_t t = 0; t < points.size(); ++t) {
        season->TeamAt(0, static_cast<int>(t)).PointDeduction =
            static_cast<std::int16_t>(-points[t]);
    }
    return season;
}

std::vector<int> Points(int first, int count, int value, std::vector<int> points = {}) {
    points.resize(static_cast<std::size_t>(first + count), 0);
    for (int i = first; i < first + count; ++i) {
        points[static_cast<std::size_t>(i)] = value;
    }
    return points;
}

std::vector<PlaceRange> Columns(int from, int to, int best, int worst) {
    std::vector<PlaceRange> ranges;
    for (int m = from; m <= to; ++m) {
        ranges.push_back({m, best, worst});
    }
    return ranges;
}

std::vector<PlaceRange> Join(std::vector<PlaceRange> a, const std::vector<PlaceRange>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct EstimateCase {
    const char* Name;
    std::vector<int> Points; ///< per team slot of the 1. Bundesliga
    int Slot;
    int Current;
    std::vector<PlaceRange> Expected;
};

class EstimatePlacementsTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimatePlacementsTest, GivesTheRangeOfEveryMatchdayStillToCome) {
    const EstimateCase& c = GetParam();
    const auto season = LeagueWithPoints(c.Points);
    EXPECT_EQ(EstimatePlacements(*season, 0, c.Slot, c.Current), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EstimatePlacementsTest,
    ::testing::Values(
        // 30 points against 20: three more matchdays (9 points) cannot catch up, four can.
        EstimateCase{"LeaderBeyondReach", Points(1, 17, 20, {30}), 0, 10,
                     Join(Columns(11, 13, 1, 1), Columns(14, 34, 1, 18))},
        EstimateCase{"NoResultsYet", Points(0, 18, 0), 7, 1, Columns(2, 34, 1, 18)},
        // 10 points among five teams on 20, five others on 10 and seven on 0.
        EstimateCase{"MiddleOfTheTable", Points(11, 7, 0, Points(5, 6, 10, Points(0, 5, 20))), 6,
                     30, Join(Columns(31, 33, 6, 11), Columns(34, 34, 1, 18))},
        // Level on points: a tie can end either way.
        EstimateCase{"LevelWithEveryone", Points(0, 18, 12), 3, 33, Columns(34, 34, 1, 18)},
        EstimateCase{"SeasonOver", Points(0, 18, 5), 0, 34, {}},
        EstimateCase{"NoSuchTeam", Points(0, 18, 5), 18, 10, {}}),
    [](const auto& param) { return std::string(param.param.Name); });

} // namespace
} // namespace rav
