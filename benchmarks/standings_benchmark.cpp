// Tables of a full season: one table, and the rank history of all eight leagues after every
// matchday as the statistics window needs it (goal: the whole history in under 5 ms).

#include "core/catalogue.h"
#include "core/standings.h"
#include "data_service/league_cache.h"
#include "data_service/league_data_text.h"
#include "synthetic_season.h"

#include <benchmark/benchmark.h>

namespace rav::bench {
namespace {

using namespace std::chrono;

constexpr Date SeasonEnd = 2021y / May / 30;

const SeasonData& FullSeason() {
    static const auto season = MakeFullSeason();
    return *season;
}

// Every team of every league has played every other twice by the last matchday.
bool SeasonIsFull() {
    for (int league = 0; league < MaxLeagues; ++league) {
        const StandingsTable table =
            ComputeStandings(FullSeason(), league, MatchdayCount(league), SeasonEnd);
        for (int slot = 0; slot < TeamCount(league); ++slot) {
            if (table[static_cast<std::size_t>(slot)].GamesPlayed != 2 * (TeamCount(league) - 1)) {
                return false;
            }
        }
    }
    return true;
}

void BM_OneTable(benchmark::State& state) {
    if (!SeasonIsFull()) {
        state.SkipWithError("the made-up season is not complete");
        return;
    }
    const SeasonData& season = FullSeason();
    for (auto _ : state) {
        StandingsTable table{};
        int matchday = 34;
        ComputeStandings(table, season, 0, matchday, SeasonEnd);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_OneTable);

// The history the plain way: 8 leagues x 42 matchdays, one table each.
void BM_RankHistoryByTables(benchmark::State& state) {
    const SeasonData& season = FullSeason();
    for (auto _ : state) {
        for (int league = 0; league < MaxLeagues; ++league) {
            for (int matchday = 1; matchday <= MaxMatchdays; ++matchday) {
                StandingsTable table{};
                int n = matchday;
                ComputeStandings(table, season, league, n, SeasonEnd);
                benchmark::DoNotOptimize(table);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * MaxLeagues * MaxMatchdays);
}
BENCHMARK(BM_RankHistoryByTables)->Unit(benchmark::kMillisecond);

void BM_RankHistory(benchmark::State& state) {
    const SeasonData& season = FullSeason();
    for (auto _ : state) {
        for (int league = 0; league < MaxLeagues; ++league) {
            LeagueRankHistory history = ComputeRankHistory(season, league);
            benchmark::DoNotOptimize(history);
        }
    }
}
BENCHMARK(BM_RankHistory)->Unit(benchmark::kMillisecond);

// The largest league's download, 462 records.
void BM_ParseLeagueData(benchmark::State& state) {
    const std::string text = LeagueDataTextOf(FullSeason(), 7);
    auto season = std::make_unique<SeasonData>();
    NullStatusProgress status;
    for (auto _ : state) {
        ParseLeagueData(*season, text, status, 7);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ParseLeagueData)->Unit(benchmark::kMicrosecond);

void BM_LeagueCacheText(benchmark::State& state) {
    const SeasonData& season = FullSeason();
    for (auto _ : state) {
        std::string text = LeagueCacheText(season, 7);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_LeagueCacheText)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rav::bench

BENCHMARK_MAIN();
