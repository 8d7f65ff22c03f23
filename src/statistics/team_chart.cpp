/*
 * Draws one team's chart through a ChartCanvas, in twips. DrawChartGrid clears the surface,
 * derives a ChartLayout from the canvas size and paints the place bands and matchday columns.
 * DrawRankLine and DrawPossiblePlacements reuse that same layout, so their rows and columns line
 * up with the grid. EstimatedTeamChart gathers the markers, a pointer into the rank history and
 * the estimated ranges. DrawTeamChart then paints grid, rank line and ranges in that order, so
 * each later layer covers the one before it. A TeamChart's History points into the RankHistory it
 * was built from, so that history must outlive the chart.
 */
#include "team_chart.h"

#include "colour_darkening.h"
#include "core/catalogue.h"
#include "core/row_colours.h"
#include "placement_estimate.h"

namespace rav {
namespace {

// Nearest integer of a / b for a >= 0 and b > 0, halves to the even neighbour.
int RoundedQuotient(int a, int b) {
    // Example: 7 / 2 gives quotient 3 and twiceRemainder 2, equal to b with an odd quotient, so
    // the result is 4; 5 / 2 stays at 2 because 2 is even; 8 / 3 gives 4 > 3, so the result is 3.
    const int quotient = a / b;
    const int twiceRemainder = 2 * (a % b);
    if (twiceRemainder > b || (twiceRemainder == b && quotient % 2 != 0)) {
        return quotient + 1;
    }
    return quotient;
}

void DrawBands(ChartCanvas& canvas, const ChartLayout& layout, int leagueId) {
    const int teams = TeamCount(leagueId);
    const double width = canvas.Width();
    // The loop runs one step past the last team so that a final grid line closes the bottom band;
    // only rows below teams get a fill and a label, and row i shows place i + 1.
    for (int i = 0; i <= teams; ++i) {
        const double top = i * layout.RowHeight;
        if (i < teams) {
            canvas.FillBox(0, top, width, top + layout.RowHeight,
                           ColourValue(RowColour(leagueId, i + 1)));
        }
        canvas.Line(0, top, width, top, GridLineColour);
        if (i < teams) {
            // One-digit places stand further right so that the digits line up.
            canvas.Text(i + 1 < 10 ? 120 : 30, top + 15, PrintedNumber(i + 1));
        }
    }
}

void DrawColumns(ChartCanvas& canvas, const ChartLayout& layout, int leagueId) {
    const double height = canvas.Height();
    const double halfTen = canvas.TextWidth("10") / 2;
    for (int j = 0; j < MatchdayCount(leagueId); ++j) {
        // Column centres start 390 twips from the left; the grid line sits half the width of "10"
        // left of the centre, and the labels sit 210 twips above the bottom edge.
        const double centre = j * layout.ColumnWidth + 390;
        canvas.Line(centre - halfTen, 0, centre - halfTen, height, GridLineColour);
        const std::string digits = std::to_string(j + 1);
        canvas.Text(centre - canvas.TextWidth(digits) / 2, height - 210, PrintedNumber(j + 1));
    }
}

} // namespace

ChartLayout ComputeChartLayout(int width, int height, int leagueId) {
    const int matchdays = MatchdayCount(leagueId);
    const int teams = TeamCount(leagueId);
    // A league with no matchdays or no teams yields a 0 x 0 layout rather than a division by zero.
    if (matchdays <= 0 || teams <= 0) {
        return {};
    }
    // 345 and 240 twips are kept for margins, and max keeps a small canvas from going negative.
    // Example: width 8775 over 34 matchdays is 8430 / 34 = 247 remainder 32, and 64 > 34 rounds
    // this up to 248.
    return {RoundedQuotient(std::max(width - 345, 0), matchdays),
            RoundedQuotient(std::max(height - 240, 0), teams)};
}

std::string PrintedNumber(int value) {
    return " " + std::to_string(value) + " ";
}

ChartLayout DrawChartGrid(ChartCanvas& canvas, int leagueId, int lastBegun) {
    canvas.Clear();
    canvas.SetLineWidth(1);
    canvas.SetFontSize(ChartFontPoints);
    const ChartLayout layout = ComputeChartLayout(canvas.Width(), canvas.Height(), leagueId);
    DrawBands(canvas, layout, leagueId);
    DrawColumns(canvas, layout, leagueId);
    // Each box's left edge is column * width + 345, so the red line sits 30 twips before the boxes
    // of the first matchday after lastBegun.
    const double boundary = lastBegun * layout.ColumnWidth + 315;
    canvas.Line(boundary, 0, boundary, canvas.Height(), BoundaryLineColour);
    return layout;
}

void DrawRankLine(ChartCanvas& canvas, const ChartLayout& layout, int leagueId,
                  const LeagueRankHistory& history, int slot, int current) {
    // A slot outside the history draws nothing, so ranks is never indexed out of range.
    if (slot < 0 || slot >= MaxTeamSlots) {
        return;
    }
    canvas.SetLineWidth(2);
    const auto& ranks = history[static_cast<std::size_t>(slot)];
    // current is clamped by the league's matchday count and the array size, so j stays a valid
    // index into ranks.
    const int points = std::min(
        {current, static_cast<int>(MatchdayCount(leagueId)), static_cast<int>(MaxMatchdays)});
    double lastX = 0;
    double lastY = 0;
    for (int j = 0; j < points; ++j) {
        const double x = j * layout.ColumnWidth + 420;
        // Ranks are 1-based, so rank 1 lands half a row below the top.
        const double y = ranks[static_cast<std::size_t>(j)] * layout.RowHeight -
                         layout.RowHeight / 2.0; // the middle of the place's band
        // The first point draws a zero-length segment onto itself, because there is no previous
        // point yet.
        canvas.Line(j == 0 ? x : lastX, j == 0 ? y : lastY, x, y, RankLineColour);
        lastX = x;
        lastY = y;
    }
}

void DrawPossiblePlacements(ChartCanvas& canvas, const ChartLayout& layout, int leagueId,
                            const std::vector<PlaceRange>& ranges) {
    for (const PlaceRange& range : ranges) {
        // Matchday and places are 1-based; both are turned into 0-based column and row indexes.
        const int column = range.Matchday - 1;
        const double left = column * layout.ColumnWidth + 345;
        const double right = column * layout.ColumnWidth + layout.ColumnWidth + 300;
        // Rows are clamped to 0 and MaxTeamSlots. Each box is inset 30 twips at the top and 15 at
        // the bottom of its band, so the band colour shows around it.
        for (int r = std::max(range.Best - 1, 0); r <= range.Worst - 1 && r < MaxTeamSlots; ++r) {
            canvas.FillBox(left, r * layout.RowHeight + 30, right,
                           r * layout.RowHeight + layout.RowHeight - 15,
                           DarkenColourString(RowColour(leagueId, r + 1)));
        }
    }
}

TeamChart EstimatedTeamChart(const SeasonData& season, const RankHistory& history, int leagueId,
                             int slot, Date today) {
    TeamChart chart;
    chart.LeagueId = leagueId;
    chart.Slot = slot;
    chart.Markers = FindChartMarkers(season, leagueId, today);
    chart.History = &history[static_cast<std::size_t>(leagueId)];
    // The ranges depend on Markers.Current, so the markers must be found first.
    chart.Ranges = EstimatePlacements(season, leagueId, slot, chart.Markers.Current);
    return chart;
}

void DrawTeamChart(ChartCanvas& canvas, const TeamChart& chart) {
    const ChartLayout layout = DrawChartGrid(canvas, chart.LeagueId, chart.Markers.LastBegun);
    if (chart.History != nullptr) {
        DrawRankLine(canvas, layout, chart.LeagueId, *chart.History, chart.Slot,
                     chart.Markers.Current);
    }
    DrawPossiblePlacements(canvas, layout, chart.LeagueId, chart.Ranges);
}

} // namespace rav
