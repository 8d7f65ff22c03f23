// The statistics window's work on the real season 2020/21: building the rank history when the
// window opens (goal: under 2 ms), one full redraw of a chart into its image (goal: under
// 5 ms), for SC Freiburg in the 1. Bundesliga as it stood on 15 March 2021, and the exact
// places of the whole 1. Bundesliga seen from several matchdays (goal: under 1 s from
// matchday 20).

#include "statistics/exact_places.h"
#include "statistics/image_canvas.h"
#include "statistics/rank_history.h"
#include "statistics/team_chart.h"
#include "statistics/zone_certainty.h"
#include "support/real_season.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace rav::bench {
namespace {

using namespace std::chrono;

constexpr Date March15 = 2021y / March / 15;

const SeasonData& Season() {
    static const auto season = [] {
        auto s = test::LoadRealSeason();
        test::ForgetResultsFrom(*s, March15);
        return s;
    }();
    return *season;
}

void BM_BuildRankHistory(benchmark::State& state) {
    const SeasonData& season = Season();
    auto history = std::make_unique<RankHistory>();
    for (auto _ : state) {
        BuildRankHistory(*history, season);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildRankHistory)->Unit(benchmark::kMillisecond);

void BM_RedrawChart(benchmark::State& state) {
    const SeasonData& season = Season();
    auto history = std::make_unique<RankHistory>();
    BuildRankHistory(*history, season);
    for (auto _ : state) {
        // What choosing a team does: markers, the estimate's table, and the whole drawing.
        QImage image = RenderTeamChart(EstimatedTeamChart(season, *history, 0, 14, March15));
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_RedrawChart)->Unit(benchmark::kMillisecond);

// The exact places of every team of the 1. Bundesliga for every matchday after the given one,
// with the season as it stood after that matchday (goal: under 1 s from matchday 20).
void BM_ExactPlacesGrid(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    const auto season = test::LoadRealSeason();
    ForgetResultsAfter(*season, 0, from);
    const LeagueOutlook outlook = LeagueOutlookOf(*season, 0, from);
    int ranges = 0;
    for (auto _ : state) {
        ranges = 0;
        for (int slot = 0; slot < outlook.TeamCount; ++slot) {
            ranges += static_cast<int>(ExactPlacements(outlook, slot).size());
        }
    }
    state.counters["ranges"] = ranges;
    state.counters["open matches"] = static_cast<double>(outlook.Open.size());
}
BENCHMARK(BM_ExactPlacesGrid)
    ->Arg(0)
    ->Arg(10)
    ->Arg(20)
    ->Arg(25)
    ->Arg(30)
    ->Arg(33)
    ->Unit(benchmark::kMillisecond);

// The zone markers of the main window's table (every team's exact final places) of each
// league with data, seen from the same matchdays; the main window computes them on a thread
// of its own after every change of league or results.
void BM_ZoneMarkers(benchmark::State& state) {
    const int league = static_cast<int>(state.range(0));
    const auto season = test::LoadRealSeason();
    ForgetResultsAfter(*season, league, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        auto markers = ZoneMarkers(*season, league);
        benchmark::DoNotOptimize(markers);
    }
}
BENCHMARK(BM_ZoneMarkers)
    ->ArgsProduct({{0, 1, 2}, {0, 10, 20, 25, 30, 33}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rav::bench

int main(int argc, char** argv) {
    // Text needs fonts, which come with a GUI application object; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
