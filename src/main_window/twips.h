#pragma once

// The window layout is designed in twips (1440 per inch, 15 per pixel at 96 dots per inch)
// and its colours as Windows colour values (red in the low byte); these convert both.

#include <QColor>
#include <QRect>

#include <cstdint>

namespace rav {

inline constexpr int TwipsPerPixel = 15;

inline int Px(double twips) {
    return static_cast<int>(twips / TwipsPerPixel + 0.5);
}

inline QRect TwipsRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

inline QColor ColourOf(std::uint32_t windowsColour) {
    return {static_cast<int>(windowsColour & 0xFF), static_cast<int>((windowsColour >> 8) & 0xFF),
            static_cast<int>((windowsColour >> 16) & 0xFF)};
}

inline std::uint32_t WindowsColourOf(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

/// Geometry of the table, the panel and the window, in twips.
namespace layout {
inline constexpr int WindowWidth = 8850;
inline constexpr int WindowHeight = 10600;
inline constexpr int RowPitch = 360;
inline constexpr int LogoTop = 1545;
inline constexpr int CellTop = 1575;
inline constexpr int DiffTop = 1620;
inline constexpr int HighlightTop = 1560;
inline constexpr int HeaderLineTop = 1200;
inline constexpr int CurDayTop = 1230;
inline constexpr int NewsLineTop = 825;
inline constexpr int LogoLeft = 600;
inline constexpr int PanelWidth = 8765;
inline constexpr int PanelHeight = 3585;
inline constexpr int HideDayOffset = 255;
inline constexpr int StatusHeight = 255;
inline constexpr int StatusWidth = 1800;
} // namespace layout

} // namespace rav
