/*
 * Records every drawing call of RecordingCanvas as a ChartPrimitive, in call order, stamped with
 * the line width set at that moment; Only filters the record by kind.
 */
#include "chart_canvas.h"

namespace rav {

void RecordingCanvas::Clear() {
    // Clear keeps the current line width even though it draws nothing; its coordinates and colour
    // stay zero.
    primitives_.push_back({PrimitiveKind::Clear, 0, 0, 0, 0, 0, lineWidth_, {}, 0});
}

double RecordingCanvas::TextWidth(std::string_view ansiText) {
    // The width counts bytes: at 120 twips a character, "Rank" measures 480.
    return charWidth_ * static_cast<double>(ansiText.size());
}

void RecordingCanvas::Line(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    primitives_.push_back({PrimitiveKind::Line, x1, y1, x2, y2, colour, lineWidth_, {}, 0});
}

void RecordingCanvas::FillBox(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    primitives_.push_back({PrimitiveKind::Box, x1, y1, x2, y2, colour, lineWidth_, {}, 0});
}

void RecordingCanvas::Text(double x, double y, std::string_view ansiText) {
    // Text repeats its point in both corner fields, takes the last font size set, and keeps colour
    // 0.
    primitives_.push_back(
        {PrimitiveKind::Text, x, y, x, y, 0, lineWidth_, std::string(ansiText), fontSize_});
}

std::vector<ChartPrimitive> RecordingCanvas::Only(PrimitiveKind kind) const {
    std::vector<ChartPrimitive> selected;
    for (const ChartPrimitive& primitive : primitives_) {
        if (primitive.Kind == kind) {
            selected.push_back(primitive);
        }
    }
    return selected;
}

} // namespace rav
