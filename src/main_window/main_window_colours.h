#pragma once

// Every colour the main window paints with, as red, green and blue. The zone colours of the
// table rows arrive as Windows colour values and are converted where they are read
// (standings_view.cpp); nothing else here uses that encoding.

#include <QColor>
#include <QString>

namespace rav::colours {

inline constexpr QColor WindowBack{236, 233, 227};
inline constexpr QColor TopAreaBack{250, 250, 248};
inline constexpr QColor TopAreaLine{170, 170, 165};
inline constexpr QColor ColumnBack{224, 221, 214};
inline constexpr QColor HeadingBack{0x2A, 0x6B, 0xAF};
inline constexpr QColor HeadingText{255, 255, 255};
inline constexpr QColor SeasonText{0x2A, 0x6B, 0xAF};
inline constexpr QColor NewsText{0x40, 0x40, 0x40};
inline constexpr QColor LinkText{0x1F, 0x55, 0xA0};
inline constexpr QColor DeductionMarker{0xC0, 0x10, 0x10};
/// The zone marks beside the team names: champion, the upper zones, safe, the lower zones.
inline constexpr QColor ZoneMarkTitle{0xB0, 0x80, 0x00};
inline constexpr QColor ZoneMarkUpper{0x2E, 0x7D, 0x32};
inline constexpr QColor ZoneMarkSafe{0x2A, 0x6B, 0xAF};
inline constexpr QColor ZoneMarkLower{0xB7, 0x1C, 0x1C};
inline constexpr QColor RowFrame{0x1F, 0x4F, 0x8A};
inline constexpr QColor MatchdayCaption{0x2A, 0x6B, 0xAF};
inline constexpr QColor WaitText{0xA0, 0x10, 0x10};
inline constexpr QColor WaitBack{0xFF, 0xF4, 0xE0};
inline constexpr QColor WaitBorder{0xD0, 0xA0, 0x60};

inline constexpr QColor PanelBack{212, 208, 200};
inline constexpr QColor FixturesBack{246, 245, 241};
inline constexpr QColor NoFixturesText{0xA0, 0x10, 0x10};
inline constexpr QColor CloseStripBack{255, 192, 128};
inline constexpr QColor DayMenuRest{224, 224, 224};
inline constexpr QColor DayMenuHighlighted{255, 128, 128};
/// A result box with the focus, and without.
inline constexpr QColor ResultFocus{255, 128, 128};
inline constexpr QColor ResultBack{255, 255, 255};
/// The apply button while typed results wait to be applied.
inline constexpr QColor PendingChanges{255, 224, 192};

/// "#rrggbb" for style sheets.
inline QString Css(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

} // namespace rav::colours
