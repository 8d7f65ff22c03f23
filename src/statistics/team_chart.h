#pragma once

// The team chart of the statistics window. The rank history (rank_history.h) holds every
// team's table position after every matchday; the chart of one team draws, in this order,
// the grid (zone colours as horizontal bands, one row per place, one column per matchday, a
// red line after the last begun matchday), the team's rank line up to the current matchday
// and, for each matchday still to come, the places it can still reach in a darker shade of
// their zone colour. Those ranges come from the quick estimate (placement_estimate.h) or the
// exact method (exact_places.h). Everything is drawn in twips through a ChartCanvas, so the
// same statements go to an image (image_canvas.h) or to a recorder in tests.

#include "chart_canvas.h"
#include "chart_markers.h"
#include "core/standings.h"
#include "place_range.h"
#include "rank_history.h"

#include <string>
#include <vector>

namespace rav {

/// The chart surface of the window, in twips.
inline constexpr int ChartWidthTwips = 8775;
inline constexpr int ChartHeightTwips = 3855;
/// Grid lines, in Windows colour values.
inline constexpr std::uint32_t GridLineColour = 0xC8C8C8;
inline constexpr std::uint32_t BoundaryLineColour = 0x0000FF;
inline constexpr std::uint32_t RankLineColour = 0x000000;
inline constexpr double ChartFontPoints = 7;

/// Size of one matchday column and one place row, in twips; recomputed for every drawing.
struct ChartLayout {
    int ColumnWidth = 0;
    int RowHeight = 0;

    bool operator==(const ChartLayout&) const = default;
};

/// (width - 345) / matchdays and (height - 240) / teams, rounded to the nearest integer with
/// halves to even.
ChartLayout ComputeChartLayout(int width, int height, int leagueId);

/// A positive number as the chart writes it: a blank, the digits, a blank (" 7 ").
std::string PrintedNumber(int value);

/// Clears the surface and draws bands, lines and labels; returns the layout it used.
ChartLayout DrawChartGrid(ChartCanvas& canvas, int leagueId, int lastBegun);

/// The team's position after matchdays 1..current as a black line of width 2.
void DrawRankLine(ChartCanvas& canvas, const ChartLayout& layout, int leagueId,
                  const LeagueRankHistory& history, int slot, int current);

/// One box per reachable place and matchday, in the darkened colour of the place's zone.
void DrawPossiblePlacements(ChartCanvas& canvas, const ChartLayout& layout, int leagueId,
                            const std::vector<PlaceRange>& ranges);

/// What one chart shows.
struct TeamChart {
    int LeagueId = 0;
    int Slot = 0;
    ChartMarkers Markers;
    const LeagueRankHistory* History = nullptr;
    std::vector<PlaceRange> Ranges;
};

/// The chart with the estimated ranges, as the window first shows it.
TeamChart EstimatedTeamChart(const SeasonData& season, const RankHistory& history, int leagueId,
                             int slot, Date today = Today());

/// Grid, rank line and ranges, in that order.
void DrawTeamChart(ChartCanvas& canvas, const TeamChart& chart);

} // namespace rav
