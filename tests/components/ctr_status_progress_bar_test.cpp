/*
 * Tests the status bar control, which shows a text label and a progress gauge side by side. The
 * fixture gives each test a shown bar 301 by 17 pixels. PaintedFill grabs the gauge child and
 * counts its gauge-coloured pixels, so the assertions check what was painted, not only the stored
 * values. The tests cover the defaults, fill in proportion to value and maximum, how the status
 * width in twips places both panels, ANSI and Unicode text, and event processing through the
 * StatusProgress interface.
 */
#include "components/ctr_status_progress_bar.h"

#include <QImage>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace rav {
namespace {

// Reference colours for pixel checks: the gauge fill, the panel background, and the shadow and
// light edges of the panels. Only exact matches count.
const QColor Gauge(0, 64, 128);
const QColor Panel(212, 208, 200);
const QColor Shadow(128, 128, 128);
const QColor Light(255, 255, 255);

// With the default text panel (1455 twips = 97 pixels) the gauge of a 301 pixel wide bar is
// 200 pixels wide, so every percent is two pixels.
constexpr int BarWidth = 301;
constexpr int GaugeWidth = 200;

class StatusBarTest : public ::testing::Test {
protected:
    StatusBarTest() {
        bar.resize(BarWidth, 17);
        bar.show();
    }

    // Number of gauge-coloured pixels in the middle row of the gauge surface as painted.
    int PaintedFill() {
        const QImage image = bar.picProgress()->grab().toImage();
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            // The middle row lies inside the fill, away from the top and bottom rows. For 50 of
            // 100 on the 200 pixel gauge, 100 pixels match.
            count += image.pixelColor(x, image.height() / 2) == Gauge ? 1 : 0;
        }
        return count;
    }

    ctrStatusProgressBar bar;
};

// A fresh bar has a 1455 twip text panel, a maximum of 100, a value of 0 and empty text. Its two
// children are found by object name, and the gauge is 200 wide and unpainted.
TEST_F(StatusBarTest, NewInstanceHasDefaultsAndChildren) {
    EXPECT_FLOAT_EQ(bar.StatusWidth(), 1455.0f);
    EXPECT_EQ(bar.MaxProgress(), 100);
    EXPECT_EQ(bar.CurProgress(), 0);
    EXPECT_EQ(bar.Text(), QString());
    EXPECT_EQ(bar.findChild<QLabel*>(QStringLiteral("lblStatus")), bar.lblStatus());
    EXPECT_EQ(bar.findChild<QWidget*>(QStringLiteral("picProgress")), bar.picProgress());
    EXPECT_EQ(bar.picProgress()->width(), GaugeWidth);
    EXPECT_EQ(PaintedFill(), 0);
}

// Values are applied in order. The last one must be the reported value, and expectedFill is the
// gauge width in pixels that must be painted afterwards.
struct GaugeCase {
    const char* name;
    std::int16_t maxProgress;
    std::vector<std::int16_t> values;
    int expectedFill;
};

class GaugeDrawing : public StatusBarTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeDrawing, FillsInProportionToTheValue) {
    const GaugeCase& c = GetParam();
    bar.SetMaxProgress(c.maxProgress);
    for (const std::int16_t value : c.values) {
        bar.SetCurProgress(value);
    }
    EXPECT_EQ(bar.CurProgress(), c.values.back());
    EXPECT_EQ(PaintedFill(), c.expectedFill);
}

// Worked cases on the 200 pixel gauge: 80 then 20 must repaint down to 40 pixels, and 250 is
// clipped to the full 200. For 1 of 3 the exact share is 66.67 pixels and the case expects 67, so
// the result is rounded rather than truncated to 66. A zero or negative maximum paints nothing.
INSTANTIATE_TEST_SUITE_P(StatusBar, GaugeDrawing,
                         ::testing::Values(GaugeCase{"HalfOfHundred", 100, {50}, GaugeWidth / 2},
                                           GaugeCase{"DecreaseDrawsShorterBar", 100, {80, 20}, 40},
                                           GaugeCase{"IncreaseDrawsLongerBar", 100, {20, 80}, 160},
                                           GaugeCase{"Full", 100, {100}, GaugeWidth},
                                           GaugeCase{"ZeroEmptiesTheGauge", 100, {60, 0}, 0},
                                           GaugeCase{"NegativeEmptiesTheGauge", 100, {60, -3}, 0},
                                           GaugeCase{"NegativeFromStart", 100, {-1}, 0},
                                           GaugeCase{
                                               "AboveMaximumIsClipped", 100, {250}, GaugeWidth},
                                           GaugeCase{"OddMaximumInFloatingPoint", 3, {1}, 67},
                                           GaugeCase{"MaximumZeroDrawsNothing", 0, {50}, 0},
                                           GaugeCase{"NegativeMaximumDrawsNothing", -10, {5}, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StatusBarTest, NewMaximumShowsOnlyWithTheNextValue) {
    bar.SetCurProgress(50);
    // Changing the maximum alone does not repaint, so the 100 pixels from 50 of 100 stay visible.
    bar.SetMaxProgress(200);
    EXPECT_EQ(PaintedFill(), 100);
    // A larger value paints over the old bar; it never shrinks without a decrease.
    bar.SetCurProgress(60);
    EXPECT_EQ(PaintedFill(), 100);
    // 60 of 200 would be 60 pixels, but a rise only paints over the old bar, so 100 pixels
    // remained. 160 of 200 reaches 160 pixels.
    bar.SetCurProgress(160);
    EXPECT_EQ(PaintedFill(), 160);
    // A drop below the painted value redraws from scratch: 100 of 200 gives 100 pixels.
    bar.SetCurProgress(100);
    EXPECT_EQ(PaintedFill(), 100);
}

TEST_F(StatusBarTest, StatusWidthMovesBothPanelsAndTheGauge) {
    for (const float twips : {1455.0f, 1800.0f, 3000.0f}) {
        SCOPED_TRACE(twips);
        bar.SetStatusWidth(twips);
        // 15 twips make one pixel, so 1455, 1800 and 3000 twips give 97, 120 and 200 pixels. For
        // 97 the gauge starts at x 100 and is 200 wide.
        const int s = static_cast<int>(twips / 15);
        EXPECT_EQ(bar.lblStatus()->geometry(), QRect(4, 2, s, 17));
        EXPECT_EQ(bar.picProgress()->geometry(), QRect(s + 3, 1, BarWidth - s - 4, 15));

        const QImage image = bar.grab().toImage();
        const int y = 8;
        EXPECT_EQ(image.pixelColor(0, y), Shadow);     // text panel, left edge
        EXPECT_EQ(image.pixelColor(s - 1, y), Light);  // text panel, right edge
        EXPECT_EQ(image.pixelColor(s, y), Panel);      // gap between the panels
        EXPECT_EQ(image.pixelColor(s + 2, y), Shadow); // gauge panel, left edge
        EXPECT_EQ(image.pixelColor(BarWidth - 1, y), Light);
        // In the gauge panel the top row is shadow and the bottom row is light.
        EXPECT_EQ(image.pixelColor(s + 10, 0), Shadow);
        EXPECT_EQ(image.pixelColor(s + 10, 16), Light);
    }
}

TEST_F(StatusBarTest, GaugeFollowsTheNewWidth) {
    bar.SetCurProgress(50);
    bar.SetStatusWidth(1800); // 120 pixels, gauge 177 pixels
    // 1800 twips give 120 pixels, so the gauge is 301 − 124 = 177 wide. Half of it is 88.5, which
    // rounds to 89.
    EXPECT_EQ(PaintedFill(), 89);
    bar.resize(BarWidth + 100, 17);
    // Widening the bar by 100 makes the gauge 277 wide, and 138.5 rounds to 139.
    EXPECT_EQ(PaintedFill(), 139);
}

TEST_F(StatusBarTest, NarrowControlKeepsWorking) {
    bar.resize(50, 17);
    bar.SetCurProgress(50);
    // The label keeps its 97 pixels even though the bar is only 50 wide. The check only requires
    // that the fill never exceeds whatever width the gauge gets.
    EXPECT_EQ(bar.lblStatus()->width(), 97);
    EXPECT_LE(PaintedFill(), bar.picProgress()->width());
}

TEST_F(StatusBarTest, TextIsAnsiOrUnicode) {
    // A std::string_view is taken as ANSI bytes and converted, so the text and the label agree in
    // Unicode.
    bar.SetText(std::string_view("Daten laden... \xDC"));
    EXPECT_EQ(bar.Text(), QString::fromUtf8("Daten laden... Ü"));
    EXPECT_EQ(bar.lblStatus()->text(), bar.Text());
    bar.SetText(QStringLiteral("Fertig"));
    EXPECT_EQ(bar.lblStatus()->text(), QStringLiteral("Fertig"));
}

TEST_F(StatusBarTest, ProcessEventsRunsPendingEvents) {
    bool ran = false;
    // A zero-interval timer only fires once the event loop runs, so ran turns true only if
    // ProcessEvents dispatches pending events.
    QTimer::singleShot(0, &bar, [&ran] { ran = true; });
    // The call goes through the StatusProgress reference, so the test covers the control used via
    // that interface.
    StatusProgress& status = bar;
    status.ProcessEvents();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace rav
