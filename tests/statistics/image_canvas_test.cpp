// The image canvas: pixels where the twips say, and the window's chart on a 585 x 257 image.

#include "core/row_colours.h"
#include "statistics/image_canvas.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

// qRgb gives an opaque colour, so the Windows colour's components compare directly with what
// QImage::pixel returns.
QRgb Rgb(std::uint32_t windowsColour) {
    return qRgb(RedOf(windowsColour), GreenOf(windowsColour), BlueOf(windowsColour));
}

TEST(ImageCanvasTest, MapsTwipsToPixelsAndGrowsWideBoxesByTheExtraPixel) {
    // 1500 twips make 100 pixels, which gives 15 twips per pixel, and a fresh image is filled with
    // ChartBackColour.
    ImageCanvas canvas(1500, 1500); // 100 x 100 pixels
    EXPECT_EQ(canvas.Image().size(), QSize(100, 100));
    EXPECT_EQ(canvas.Image().pixel(50, 50), Rgb(ChartBackColour));

    canvas.FillBox(150, 300, 450, 600, 0x0000FF); // pixels 10..30 x 20..40
    canvas.SetLineWidth(2);
    // With line width 2 the box grows by one pixel: 750..900 twips are pixels 50..60 but paint
    // 50..61, while the width-1 box stops at 30 and 40.
    canvas.FillBox(750, 750, 900, 900, 0x00FF00); // pixels 50..61 x 50..61
    const QImage& image = canvas.Image();
    EXPECT_EQ(image.pixel(10, 20), Rgb(0x0000FF));
    EXPECT_EQ(image.pixel(30, 40), Rgb(0x0000FF));
    EXPECT_EQ(image.pixel(31, 40), Rgb(ChartBackColour));
    EXPECT_EQ(image.pixel(61, 61), Rgb(0x00FF00));
    EXPECT_EQ(image.pixel(62, 61), Rgb(ChartBackColour));
}

TEST(ImageCanvasTest, DrawsLinesDotsAndTextInWholePixels) {
    ImageCanvas canvas(1500, 1500);
    canvas.Line(0, 150, 1500, 150, 0xC8C8C8); // row 10
    canvas.SetLineWidth(2);
    canvas.Line(1200, 1200, 1200, 1200, 0x000000); // a dot at 80, 80
    EXPECT_EQ(canvas.Image().pixel(40, 10), Rgb(0xC8C8C8));
    EXPECT_EQ(canvas.Image().pixel(80, 80), Rgb(0x000000));

    const double width = canvas.TextWidth(" 10 ");
    EXPECT_GT(width, canvas.TextWidth("10"));
    // Text widths come back in twips as whole pixels, so each one is a multiple of TwipsPerPixel.
    EXPECT_EQ(static_cast<int>(width) % TwipsPerPixel, 0);
    canvas.Text(0, 300, "18");
    bool inked = false;
    // Only some ink somewhere in the 20 x 20 pixels below row 20 is required, so the exact glyph
    // shapes do not matter.
    for (int y = 20; y < 40 && !inked; ++y) {
        for (int x = 0; x < 20 && !inked; ++x) {
            inked = canvas.Image().pixel(x, y) != Rgb(ChartBackColour);
        }
    }
    EXPECT_TRUE(inked);
}

TEST(RenderTeamChartTest, DrawsTheWindowsChartOnItsSurface) {
    LeagueRankHistory history{};
    // Every matchday of the first league's history holds place 1, so the pixel checked at the
    // right edge falls in a colour band, not on the team's line.
    history[0].fill(1);
    TeamChart chart;
    chart.Slot = 0;
    chart.Markers = {34, 34};
    chart.History = &history;
    const QImage image = RenderTeamChart(chart);
    EXPECT_EQ(image.size(), QSize(585, 257));
    // The band of place 17, between the last column line and the red line.
    EXPECT_EQ(image.pixel(575, 16 * 201 / 15 + 7), Rgb(ColourValue(RowColour(0, 17))));
}

} // namespace
} // namespace rav
