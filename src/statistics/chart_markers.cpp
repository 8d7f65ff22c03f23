/*
 * Builds both chart markers for one league on a given day from the two matchday searches it calls.
 */
#include "chart_markers.h"

#include "core/matchday_search.h"

namespace rav {

ChartMarkers FindChartMarkers(const SeasonData& season, int leagueId, Date today) {
    return {FindCurrentMatchday(season, leagueId, true, today),
            LastPastMatchday(season, leagueId, today)};
}

} // namespace rav
