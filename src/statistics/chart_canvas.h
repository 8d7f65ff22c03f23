#pragma once

// The surface the chart is drawn on, in twips from its top-left corner (15 twips = 1 pixel).
// Colours are Windows colour values (red in the low byte). The chart routines only ever line,
// fill and write through this seam, so a recording canvas can show tests exactly what was
// drawn and an image canvas can draw the same onto pixels.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rav {

class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;

    /// Size of the surface in twips.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    /// Wipes the surface to its background colour.
    virtual void Clear() = 0;
    /// Width in pixels of lines and of the border of filled boxes from now on.
    virtual void SetLineWidth(int pixels) = 0;
    virtual void SetFontSize(double points) = 0;
    /// Width in twips that the text takes in the current font.
    virtual double TextWidth(std::string_view ansiText) = 0;

    virtual void Line(double x1, double y1, double x2, double y2, std::uint32_t colour) = 0;
    /// A box filled and bordered in one colour, corners included.
    virtual void FillBox(double x1, double y1, double x2, double y2, std::uint32_t colour) = 0;
    /// Text in black, its cell's top-left corner at (x, y).
    virtual void Text(double x, double y, std::string_view ansiText) = 0;
};

enum class PrimitiveKind { Clear, Line, Box, Text };

/// One drawing statement as a recording canvas keeps it.
struct ChartPrimitive {
    PrimitiveKind Kind = PrimitiveKind::Clear;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    std::uint32_t Colour = 0;
    int Width = 0;       ///< line width in pixels at the time
    std::string Text;    ///< ANSI, for Text
    double FontSize = 0; ///< for Text

    bool operator==(const ChartPrimitive&) const = default;
};

/// Keeps every statement instead of drawing it. Text widths follow a simple model (a fixed
/// width per character, in twips) so that expected positions can be worked out by hand.
class RecordingCanvas final : public ChartCanvas {
public:
    RecordingCanvas(int width, int height, double charWidth)
        : width_(width)
        , height_(height)
        , charWidth_(charWidth) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Clear() override;
    void SetLineWidth(int pixels) override { lineWidth_ = pixels; }
    void SetFontSize(double points) override { fontSize_ = points; }
    double TextWidth(std::string_view ansiText) override;
    void Line(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
    void FillBox(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
    void Text(double x, double y, std::string_view ansiText) override;

    const std::vector<ChartPrimitive>& Primitives() const { return primitives_; }
    /// The recorded statements of one kind, in drawing order.
    std::vector<ChartPrimitive> Only(PrimitiveKind kind) const;

private:
    int width_;
    int height_;
    double charWidth_;
    int lineWidth_ = 1;
    double fontSize_ = 0;
    std::vector<ChartPrimitive> primitives_;
};

} // namespace rav
