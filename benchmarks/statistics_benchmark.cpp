// The statistics window's work on the real season 2020/21: building the rank history when the
// window opens (goal: under 2 ms) and one full redraw of a chart into its image (goal: under
// 5 ms), for SC Freiburg in the 1. Bundesliga as it stood on 15 March 2021.

#include "statistics/image_canvas.h"
#include "statistics/rank_history.h"
#include "statistics/team_chart.h"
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
