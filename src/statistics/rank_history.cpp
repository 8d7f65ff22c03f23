#include "rank_history.h"

namespace rav {

void BuildRankHistory(RankHistory& history, const SeasonData& season,
                      const std::function<void()>& letEventsRun) {
    for (int league = 0; league < MaxLeagues; ++league) {
        // One running pass per league gives the same ranks as 42 separate tables.
        history[static_cast<std::size_t>(league)] = ComputeRankHistory(season, league);
        if (letEventsRun) {
            letEventsRun();
        }
    }
}

} // namespace rav
