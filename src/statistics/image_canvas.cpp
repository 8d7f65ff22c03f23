/*
 * Draws the chart onto an off-screen image, rounding twips to pixels at 15 twips each. Painter
 * opens one painter lazily and Image closes it, so reading the image ends the drawing so far and
 * the next draw call opens a new painter. RenderTeamChart draws a full chart this way and returns
 * the image.
 */
#include "image_canvas.h"

#include "settings/qt_ansi.h"

#include <QFontMetrics>

#include <cmath>

namespace rav {
namespace {

// 96 dots per inch in the unit QImage keeps.
constexpr int DotsPerMeter = 3780;

// Windows colours keep red in the low byte, then green, then blue: ChartBackColour 0xC8D0D4 gives
// RGB 212, 208, 200.
QColor ColourOf(std::uint32_t windowsColour) {
    return {static_cast<int>(windowsColour & 0xFF), static_cast<int>((windowsColour >> 8) & 0xFF),
            static_cast<int>((windowsColour >> 16) & 0xFF)};
}

} // namespace

// 22.5 twips is 1.5 pixels, and floor(2.0) gives 2; -7.5 twips gives floor(0.0), which is 0.
int PixelOf(double twips) {
    return static_cast<int>(std::floor(twips / TwipsPerPixel + 0.5));
}

// A size under half a pixel would round to zero, so each side gets at least one pixel.
ImageCanvas::ImageCanvas(int widthTwips, int heightTwips)
    : widthTwips_(widthTwips)
    , heightTwips_(heightTwips)
    , image_(std::max(PixelOf(widthTwips), 1), std::max(PixelOf(heightTwips), 1),
             QImage::Format_RGB32)
    , font_(QStringLiteral("Arial")) {
    image_.setDotsPerMeterX(DotsPerMeter);
    image_.setDotsPerMeterY(DotsPerMeter);
    font_.setBold(true);
    font_.setPointSizeF(ChartFontPoints);
    Clear();
}

// The painter is closed before the image is handed out; it is mutable so this const read can end
// it.
const QImage& ImageCanvas::Image() const {
    if (painter_.isActive()) {
        painter_.end();
    }
    return image_;
}

QPainter& ImageCanvas::Painter() {
    if (!painter_.isActive()) {
        painter_.begin(&image_);
    }
    return painter_;
}

void ImageCanvas::Clear() {
    Painter().fillRect(image_.rect(), ColourOf(ChartBackColour));
}

void ImageCanvas::SetFontSize(double points) {
    font_.setPointSizeF(points);
}

double ImageCanvas::TextWidth(std::string_view ansiText) {
    // Widths are whole pixels, as the chart's positions were laid out for.
    const QFontMetrics metrics(font_, &image_);
    // The advance is whole pixels turned back into twips: 40 pixels give 600 twips.
    return metrics.horizontalAdvance(ToQString(ansiText)) * TwipsPerPixel;
}

void ImageCanvas::Line(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    QPainter& painter = Painter();
    QPen pen(ColourOf(colour));
    pen.setWidth(lineWidth_);
    pen.setCapStyle(lineWidth_ > 1 ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const QPoint from(PixelOf(x1), PixelOf(y1));
    const QPoint to(PixelOf(x2), PixelOf(y2));
    if (from == to) {
        painter.drawPoint(from); // a line of no length still marks its point
    } else {
        painter.drawLine(from, to);
    }
}

void ImageCanvas::FillBox(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    // The border of a wider line grows the box by the pixels beyond its first.
    const int grow = lineWidth_ - 1;
    const int left = std::min(PixelOf(x1), PixelOf(x2));
    const int top = std::min(PixelOf(y1), PixelOf(y2));
    // The rectangle includes both corner pixels; with width 3, a box from pixel 10 to 20 covers
    // pixels 10 through 22.
    const int right = std::max(PixelOf(x1), PixelOf(x2)) + grow;
    const int bottom = std::max(PixelOf(y1), PixelOf(y2)) + grow;
    Painter().fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), ColourOf(colour));
}

void ImageCanvas::Text(double x, double y, std::string_view ansiText) {
    QPainter& painter = Painter();
    painter.setFont(font_);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font_, &image_);
    // drawText puts the baseline at the point, so adding the ascent makes y the top of the text.
    painter.drawText(QPoint(PixelOf(x), PixelOf(y) + metrics.ascent()), ToQString(ansiText));
}

QImage RenderTeamChart(const TeamChart& chart) {
    ImageCanvas canvas(ChartWidthTwips, ChartHeightTwips);
    DrawTeamChart(canvas, chart);
    return canvas.Image();
}

} // namespace rav
