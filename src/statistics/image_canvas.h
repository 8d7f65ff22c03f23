#pragma once

// The chart canvas on pixels: an off-screen image at 96 dots per inch, so that one pixel is
// 15 twips and a point size gives the same text as on the screen. The window shows the image,
// which keeps the chart through covering and repainting; rav-cli saves it as a PNG file.
// Needs a QGuiApplication (fonts).

#include "chart_canvas.h"
#include "team_chart.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace rav {

inline constexpr int TwipsPerPixel = 15;
/// Background of the chart surface below the bands (RGB 212, 208, 200).
inline constexpr std::uint32_t ChartBackColour = 0xC8D0D4;

class ImageCanvas final : public ChartCanvas {
public:
    /// A surface of the given size in twips ("Arial" bold, as the chart's labels are).
    ImageCanvas(int widthTwips, int heightTwips);

    int Width() const override { return widthTwips_; }
    int Height() const override { return heightTwips_; }
    void Clear() override;
    void SetLineWidth(int pixels) override { lineWidth_ = pixels; }
    void SetFontSize(double points) override;
    double TextWidth(std::string_view ansiText) override;
    void Line(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
    void FillBox(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
    void Text(double x, double y, std::string_view ansiText) override;

    /// The drawing so far.
    const QImage& Image() const;

private:
    // One painter for a whole drawing; it is closed whenever the image is read.
    QPainter& Painter();

    int widthTwips_;
    int heightTwips_;
    QImage image_;
    mutable QPainter painter_;
    QFont font_;
    int lineWidth_ = 1;
};

/// Pixel of a twips coordinate (nearest, halves up).
int PixelOf(double twips);

/// The chart drawn onto an image of the window's chart size.
QImage RenderTeamChart(const TeamChart& chart);

} // namespace rav
