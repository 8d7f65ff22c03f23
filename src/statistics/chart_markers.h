#pragma once

// The two matchdays the chart is built around: how far the rank line runs and where the red
// boundary stands.

#include "core/calendar.h"
#include "core/season_data.h"

namespace rav {

struct ChartMarkers {
    /// C: the last matchday with a result, unless a later match lies nearer to today; at
    /// least 1. The rank line runs up to it and the shading starts after it.
    int Current = 1;
    /// B: the last matchday with a match dated before today, 0 if none.
    int LastBegun = 0;
};

ChartMarkers FindChartMarkers(const SeasonData& season, int leagueId, Date today = Today());

} // namespace rav
