#pragma once

// The window layout is designed in twips (1440 per inch, 15 per pixel at 96 dots per inch).
// Each part of the window is a container placed on whole pixels, so a control keeps, inside
// its part, exactly the pixel position it would have as a child of the window.

#include <QRect>

namespace rav {

inline constexpr int TwipsPerPixel = 15;

inline int Px(double twips) {
    return static_cast<int>(twips / TwipsPerPixel + 0.5);
}

inline QRect TwipsRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

/// A control's place in the window, in twips.
struct TwipsBox {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

inline QRect TwipsRect(const TwipsBox& box) {
    return TwipsRect(box.Left, box.Top, box.Width, box.Height);
}

/// The top-left corner of a window part, in window twips. Controls of the part are given in
/// window twips too and placed relative to the corner.
struct TwipsOrigin {
    int Left = 0;
    int Top = 0;

    QRect Rect(int left, int top, int width, int height) const {
        return TwipsRect(left - Left, top - Top, width, height);
    }
    QRect Rect(const TwipsBox& box) const { return Rect(box.Left, box.Top, box.Width, box.Height); }
    int Y(double top) const { return Px(top - Top); }
};

/// Geometry of the window and of what its parts share, in twips.
namespace layout {
inline constexpr int WindowWidth = 8850;
inline constexpr int WindowHeight = 10600;
inline constexpr int StatusHeight = 255;
inline constexpr int StatusWidth = 1800;

// The header across the top, the table below it on the left, the command column on the right.
inline constexpr int HeaderHeight = 1095;
inline constexpr int ColumnAreaLeft = 6345;
inline constexpr int ColumnAreaHeight = 8500;
inline constexpr int TableAreaHeight = 8405;
inline constexpr int NewsLineTop = 825;

// Table rows: logos, cells, rank-change pictures and the hover frame of row r sit at these
// tops plus r times the pitch.
inline constexpr int RowPitch = 360;
inline constexpr int LogoTop = 1545;
inline constexpr int CellTop = 1575;
inline constexpr int DiffTop = 1620;
inline constexpr int HighlightTop = 1560;
inline constexpr int HeaderLineTop = 1200;

// The matchday panel and the cover that hides it below its header strip.
inline constexpr int PanelWidth = 8765;
inline constexpr int PanelHeight = 3585;
inline constexpr int HideDayOffset = 255;
} // namespace layout

static_assert(layout::HeaderHeight % TwipsPerPixel == 0 &&
                  layout::ColumnAreaLeft % TwipsPerPixel == 0,
              "window parts must start on whole pixels");

} // namespace rav
