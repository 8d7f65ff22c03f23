// The chart's drawing statements for the 1. Bundesliga (18 places, 34 matchdays) on the
// window's surface of 8775 x 3855 twips, recorded with text 60 twips per character: a column
// is round(8430 / 34) = 248 twips, a row round(3615 / 18) = 201 twips.

#include "core/row_colours.h"
#include "statistics/team_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace rav {

// Google Test finds this overload by argument-dependent lookup in namespace rav, so failed
// comparisons print a primitive's fields instead of its raw bytes.
void PrintTo(const ChartPrimitive& p, std::ostream* os) {
    *os << "{kind " << static_cast<int>(p.Kind) << " (" << p.X1 << "," << p.Y1 << ")-(" << p.X2
        << "," << p.Y2 << ") colour " << std::hex << p.Colour << std::dec << " width " << p.Width
        << " '" << p.Text << "'}";
}

namespace {

// The width that RecordingCanvas gives each character, so text positions below can be worked out
// in twips.
constexpr double CharWidth = 60;
// Grey is the colour of the grid lines and Red the colour of the boundary after the chosen
// matchday.
constexpr std::uint32_t Grey = 0xC8C8C8;
constexpr std::uint32_t Red = 0x0000FF;

// Line and Box leave the text empty and the last field 0, which is how the canvas records shapes.
ChartPrimitive Line(double x1, double y1, double x2, double y2, std::uint32_t colour, int width) {
    return {PrimitiveKind::Line, x1, y1, x2, y2, colour, width, {}, 0};
}
ChartPrimitive Box(double x1, double y1, double x2, double y2, std::uint32_t colour, int width) {
    return {PrimitiveKind::Box, x1, y1, x2, y2, colour, width, {}, 0};
}
// A text is recorded as a point, so both corners are the same; colour, width and the last field
// are fixed to the values the grid's labels are recorded with.
ChartPrimitive Text(double x, double y, const char* text) {
    return {PrimitiveKind::Text, x, y, x, y, 0, 1, text, 7};
}

// Looks for an equal primitive anywhere in the recording, so the order is not checked except where
// front() or back() is.
bool Has(const RecordingCanvas& canvas, const ChartPrimitive& expected) {
    const auto& all = canvas.Primitives();
    return std::find(all.begin(), all.end(), expected) != all.end();
}

// The cell width is round((width - 345) / matchdays) and the height round((height - 240) /
// places), with ties going to the even number; league 3 gives 8430 / 22 = 383.18 to 383 and 3615 /
// 11 = 328.6 to 329.
TEST(ChartLayoutTest, DividesTheSurfaceRoundingHalvesToEven) {
    struct Case {
        int Width, Height, League;
        ChartLayout Expected;
    };
    for (const Case& c : {
             Case{8775, 3855, 0, {248, 201}}, // the window: 247.94 and 200.83
             Case{702, 429, 0, {10, 10}},     // 357 / 34 = 10.5 and 189 / 18 = 10.5: down
             Case{736, 447, 0, {12, 12}},     // 391 / 34 = 11.5 and 207 / 18 = 11.5: up
             Case{8775, 3855, 3, {383, 329}}, // 11 teams, 22 matchdays
             Case{8775, 3855, 6, {201, 172}}, // 21 teams, 42 matchdays
         }) {
        EXPECT_EQ(ComputeChartLayout(c.Width, c.Height, c.League), c.Expected)
            << c.Width << "x" << c.Height << " league " << c.League;
    }
}

// With current matchday 22 the grid gets a red boundary after that column on top of its bands,
// lines and labels.
TEST(DrawChartGridTest, DrawsBandsLinesAndLabelsAtTheirCoordinates) {
    RecordingCanvas canvas(ChartWidthTwips, ChartHeightTwips, CharWidth);
    const ChartLayout layout = DrawChartGrid(canvas, 0, 22);
    EXPECT_EQ(layout, (ChartLayout{248, 201}));
    ASSERT_FALSE(canvas.Primitives().empty());
    EXPECT_EQ(canvas.Primitives().front().Kind, PrimitiveKind::Clear);
    // One band for each of the 18 places.
    EXPECT_EQ(canvas.Only(PrimitiveKind::Box).size(), 18u);
    // 19 horizontal lines around 18 places, 34 column lines and the single red boundary.
    EXPECT_EQ(canvas.Only(PrimitiveKind::Line).size(), 19u + 34u + 1u);
    // One label for each place and one for each matchday.
    EXPECT_EQ(canvas.Only(PrimitiveKind::Text).size(), 18u + 34u);

    // d = half the width of "10" = 60.
    for (const ChartPrimitive& expected : {
             // A place band spans the full width and runs from (place - 1) x 201 to place x 201.
             Box(0, 0, 8775, 201, 0xAFEFFF, 1),     // place 1, gold
             Box(0, 3216, 8775, 3417, 0xDDDDFF, 1), // place 17, light red
             Line(0, 0, 8775, 0, Grey, 1),          // above place 1
             Line(0, 3618, 8775, 3618, Grey, 1),    // below the last place
             Text(120, 15, " 1 "),                  // one digit at 120
             Text(120, 1623, " 9 "),                // 8 x 201 + 15
             Text(30, 1824, " 10 "),                // two digits at 30
             Text(30, 3432, " 18 "),                // 17 x 201 + 15
             Line(330, 0, 330, 3855, Grey, 1),      // column 1: 390 - 60
             Line(8514, 0, 8514, 3855, Grey, 1),    // column 34: 33 x 248 + 330
             Text(360, 3645, " 1 "),                // 390 - 30, 3855 - 210
             Text(1848, 3645, " 7 "),               // 6 x 248 + 390 - 30
             Text(8514, 3645, " 34 "),              // 33 x 248 + 390 - 60
             Line(5771, 0, 5771, 3855, Red, 1),     // after matchday 22: 22 x 248 + 315
         }) {
        EXPECT_TRUE(Has(canvas, expected)) << ::testing::PrintToString(expected);
    }
    // The boundary is the last thing drawn, so it lies above the bands and lines.
    EXPECT_EQ(canvas.Primitives().back(), Line(5771, 0, 5771, 3855, Red, 1));
}

// Zero matchdays played puts the boundary at 0 x 248 + 315, left of the first column.
TEST(DrawChartGridTest, BoundaryBeforeTheFirstMatchdayStandsAt315) {
    RecordingCanvas canvas(ChartWidthTwips, ChartHeightTwips, CharWidth);
    DrawChartGrid(canvas, 0, 0);
    EXPECT_EQ(canvas.Primitives().back(), Line(315, 0, 315, 3855, Red, 1));
}

// The history starts out all zero; the ranks fill the slot's row from the first matchday, and
// every other slot and later matchday stays 0.
LeagueRankHistory HistoryOfSlot(int slot, std::initializer_list<std::int16_t> ranks) {
    LeagueRankHistory history{};
    std::copy(ranks.begin(), ranks.end(), history[static_cast<std::size_t>(slot)].begin());
    return history;
}

// Matchday m lies at x = (m - 1) x 248 + 420, so matchdays 1 to 3 are at 420, 668 and 916; the
// rank 4 of matchday 4 is beyond the current matchday and is not drawn.
TEST(DrawRankLineTest, JoinsTheMiddlesOfThePlacesUpToTheCurrentMatchday) {
    struct Case {
        const char* Name;
        int Current;
        std::vector<ChartPrimitive> Expected;
    };
    // Ranks 3, 1 and 18 put the middles at 502.5, 100.5 and 3517.5.
    const LeagueRankHistory history = HistoryOfSlot(5, {3, 1, 18, 4});
    // The middle of place r is r x 201 - 100.5.
    const std::vector<Case> cases = {
        {"one matchday: a dot", 1, {Line(420, 502.5, 420, 502.5, 0, 2)}},
        {"three matchdays",
         3,
         {Line(420, 502.5, 420, 502.5, 0, 2), Line(420, 502.5, 668, 100.5, 0, 2),
          Line(668, 100.5, 916, 3517.5, 0, 2)}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas(ChartWidthTwips, ChartHeightTwips, CharWidth);
        // The first matchday is drawn as a zero-length line, and each later matchday adds one
        // segment from the point before.
        DrawRankLine(canvas, {248, 201}, 0, history, 5, c.Current);
        EXPECT_EQ(canvas.Primitives(), c.Expected) << c.Name;
    }
}

// When the current matchday is the last one, the line reaches column 34.
TEST(DrawRankLineTest, SeasonOverRunsToTheLastMatchday) {
    LeagueRankHistory history{};
    history[2].fill(9);
    RecordingCanvas canvas(ChartWidthTwips, ChartHeightTwips, CharWidth);
    DrawRankLine(canvas, {248, 201}, 0, history, 2, 34);
    ASSERT_EQ(canvas.Primitives().size(), 34u);
    // 34 primitives are the dot plus 33 segments; the last one runs from matchday 33 at 32 x 248 +
    // 420 = 8356 to matchday 34 at 8604, at rank 9: 9 x 201 - 100.5 = 1708.5.
    EXPECT_EQ(canvas.Primitives().back(), Line(8356, 1708.5, 8604, 1708.5, 0, 2));
}

// A range lists a matchday and its best and worst reachable place; each place gets a box from
// (place - 1) x 201 + 30 to (place - 1) x 201 + 186 in that matchday's column, coloured by place.
TEST(DrawPossiblePlacementsTest, FillsOneDarkBoxPerReachablePlace) {
    struct Case {
        const char* Name;
        std::vector<PlaceRange> Ranges;
        std::vector<ChartPrimitive> Expected;
    };
    // Column of matchday 11: from 10 x 248 + 345 = 2825 to 10 x 248 + 248 + 300 = 3028.
    const std::vector<Case> cases = {
        {"nothing to come", {}, {}},
        {"a leader beyond reach", {{11, 1, 1}}, {Box(2825, 30, 3028, 186, 0x7FBFCF, 2)}},
        {"places 16 to 18 of matchday 34",
         {{34, 16, 18}},
         {Box(8529, 3045, 8732, 3201, 0xBEBECF, 2), Box(8529, 3246, 8732, 3402, 0xADADCF, 2),
          Box(8529, 3447, 8732, 3603, 0xADADCF, 2)}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas(ChartWidthTwips, ChartHeightTwips, CharWidth);
        // DrawPossiblePlacements does not set the width itself, so the boxes take whatever width
        // the canvas already has.
        canvas.SetLineWidth(2); // as the rank line leaves it
        DrawPossiblePlacements(canvas, {248, 201}, 0, c.Ranges);
        EXPECT_EQ(canvas.Primitives(), c.Expected) << c.Name;
    }
}

// Without SetLineWidth the canvas keeps width 1, which is why these boxes have width 1 and not 2.
TEST(DrawPossiblePlacementsTest, AWholeColumnCoversEveryPlace) {
    RecordingCanvas canvas(ChartWidthTwips, ChartHeightTwips, CharWidth);
    DrawPossiblePlacements(canvas, {248, 201}, 0, {{2, 1, 18}});
    const auto boxes = canvas.Only(PrimitiveKind::Box);
    ASSERT_EQ(boxes.size(), 18u);
    // Matchday 2's column runs from 248 + 345 = 593 to 248 + 548 = 796.
    EXPECT_EQ(boxes.front(), Box(593, 30, 796, 186, 0x7FBFCF, 1));
    EXPECT_EQ(boxes.back(), Box(593, 3447, 796, 3603, 0xADADCF, 1));
}

// The dot of rank 7 at matchday 1 lies at 7 x 201 - 100.5 = 1306.5, which splits the recording
// into what was drawn before the line and what was drawn after it.
TEST(DrawTeamChartTest, DrawsGridThenLineThenShading) {
    LeagueRankHistory history = HistoryOfSlot(4, {7});
    TeamChart chart;
    chart.LeagueId = 0;
    chart.Slot = 4;
    chart.Markers = {1, 0};
    chart.History = &history;
    chart.Ranges = {{2, 1, 18}};
    RecordingCanvas canvas(ChartWidthTwips, ChartHeightTwips, CharWidth);
    DrawTeamChart(canvas, chart);
    const auto& all = canvas.Primitives();
    const auto dot = std::find(all.begin(), all.end(), Line(420, 1306.5, 420, 1306.5, 0, 2));
    ASSERT_NE(dot, all.end());
    // Exactly one Clear comes before the dot, so the grid is drawn once and before the line.
    EXPECT_EQ(std::count_if(all.begin(), dot,
                            [](const auto& p) { return p.Kind == PrimitiveKind::Clear; }),
              1);
    // The grid's own 18 bands come before the dot, so these 18 boxes after it are the shading of
    // the range covering places 1 to 18.
    EXPECT_EQ(
        std::count_if(dot, all.end(), [](const auto& p) { return p.Kind == PrimitiveKind::Box; }),
        18);
}

} // namespace
} // namespace rav
