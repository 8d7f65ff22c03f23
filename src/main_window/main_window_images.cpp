/*
 * Draws the main window's small pictures with QPainter onto transparent pixmaps; each function
 * works on its own and returns its result by value. Team badges take their colour from a hash of
 * the name and their text from TeamInitials, whose length also picks the font size. Zone marks
 * widen to fit their letters. The panel arrows and the cursor are built from fixed coordinates,
 * and the banner lays a shield and two lines of text on a gradient frame.
 */
#include "main_window_images.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cstdint>

namespace rav {
namespace {

// A new pixmap's content is undefined, so it is cleared to transparent before anything is drawn;
// whatever a function leaves unpainted stays see-through.
QPixmap Transparent(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A stable hash (not Qt's per-process seeded one), so a team keeps its colour between runs.
std::uint32_t NameHash(const QString& text) {
    // Each UTF-16 unit is xored in and the result multiplied, with unsigned overflow wrapping
    // modulo 2^32, so the hash depends only on the text.
    std::uint32_t hash = 2166136261U;
    for (const QChar c : text) {
        hash = (hash ^ c.unicode()) * 16777619U;
    }
    return hash;
}

} // namespace

QPixmap RankChangePicture(RankChange change) {
    // Draws a green triangle pointing up, a red one pointing down or a grey one pointing right,
    // inside a 13 px square. A value outside the three cases leaves the polygon empty and the
    // pixmap transparent.
    constexpr int Size = 13;
    QPixmap pixmap = Transparent(Size, Size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPolygonF shape;
    switch (change) {
    case RankChange::Improved:
        painter.setBrush(QColor(40, 150, 60));
        shape << QPointF(6.5, 1) << QPointF(12, 11) << QPointF(1, 11);
        break;
    case RankChange::Worsened:
        painter.setBrush(QColor(200, 40, 40));
        shape << QPointF(1, 2) << QPointF(12, 2) << QPointF(6.5, 12);
        break;
    case RankChange::Unchanged:
        painter.setBrush(QColor(120, 120, 120));
        shape << QPointF(2, 2) << QPointF(12, 6.5) << QPointF(2, 11);
        break;
    }
    painter.drawPolygon(shape);
    return pixmap;
}

QString TeamInitials(const QString& teamName) {
    QString initials;
    // Empty parts are dropped, so repeated blanks yield no empty words and front() always has a
    // character.
    for (const QString& word : teamName.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar first = word.front();
        // Numbers like the "1." of "1. FC" or a founding year say little about the team.
        if (first.isLetter() && word != QStringLiteral("II")) {
            initials += first.toUpper();
        }
        // Stops at three letters. Example: "Borussia Mönchengladbach II" gives "BM", because the
        // II is skipped.
        if (initials.size() == 3) {
            break;
        }
    }
    // When no word starts with a letter, the first two characters stand in, e.g. "1860" gives
    // "18"; an empty name gives an empty string.
    return initials.isEmpty() ? teamName.left(2) : initials;
}

QPixmap TeamBadge(const QString& teamName, int sizePixels) {
    QPixmap pixmap = Transparent(sizePixels, sizePixels);
    // An empty name yields a transparent square.
    if (teamName.isEmpty()) {
        return pixmap;
    }
    const std::uint32_t hash = NameHash(teamName);
    // Hue, saturation and value come from separate bit ranges of the hash: hue 0–359, saturation
    // 150–229 and value 120–199. No badge is washed out or close to black.
    const QColor base =
        QColor::fromHsv(static_cast<int>(hash % 360U), 150 + static_cast<int>((hash >> 9) % 80U),
                        120 + static_cast<int>((hash >> 17) % 80U));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the one-pixel rim falls on whole pixels and stays inside the
    // pixmap.
    const QRectF disc(0.5, 0.5, sizePixels - 1.0, sizePixels - 1.0);
    QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
    // The fill runs lighter at the top and darker at the bottom, with a rim darker still.
    fill.setColorAt(0, base.lighter(125));
    fill.setColorAt(1, base.darker(115));
    painter.setBrush(fill);
    painter.setPen(QPen(base.darker(160), 1));
    painter.drawEllipse(disc);
    const QString initials = TeamInitials(teamName);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // Three initials get 30 % of the size and fewer get 40 %, in integer steps: a 40 px badge
    // gives 12 or 16 px type.
    font.setPixelSize(initials.size() >= 3 ? sizePixels * 3 / 10 : sizePixels * 4 / 10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, initials);
    return pixmap;
}

QPixmap ZoneMarkPicture(const QString& letters, const QColor& colour, bool outlined,
                        int heightPixels) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(heightPixels * 7 / 10);
    // The width is the text's advance plus half the height, but never less than the height.
    // Example: height 20 with letters 25 px wide gives 35 px, while one narrow letter gives a 20
    // px round mark.
    const int width =
        std::max(heightPixels, QFontMetrics(font).horizontalAdvance(letters) + heightPixels / 2);
    QPixmap pixmap = Transparent(width, heightPixels);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF badge(0.5, 0.5, width - 1.0, heightPixels - 1.0);
    // Half the inner height as the radius makes both ends fully round.
    const double radius = (heightPixels - 1.0) / 2;
    // A filled badge gets a white rim, so it stands out even on a row of its own colour (the
    // highlighted team's row is blue).
    painter.setPen(QPen(outlined ? colour : QColor(Qt::white), 1));
    painter.setBrush(outlined ? QBrush(Qt::white) : QBrush(colour));
    painter.drawRoundedRect(badge, radius, radius);
    painter.setFont(font);
    painter.setPen(outlined ? colour : QColor(Qt::white));
    painter.drawText(badge, Qt::AlignCenter, letters);
    return pixmap;
}

QPixmap PanelArrowPicture(bool opens, int width, int height) {
    QPixmap pixmap = Transparent(width, height);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 70, 70), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Tips sit a quarter of the height above the middle when opening, or below it when closing;
    // tails sit the same distance on the other side.
    const double mid = height / 2.0;
    const double reach = height / 4.0;
    // Three chevrons at the right end of the strip, pointing the way the panel will move.
    for (int i = 0; i < 3; ++i) {
        // Chevrons are centred 16, 30 and 44 px in from the right edge, and each is 10 px wide.
        const double x = width - 16.0 - i * 14.0;
        const double tip = opens ? mid - reach : mid + reach;
        const double tail = opens ? mid + reach : mid - reach;
        painter.drawPolyline(QPolygonF{{x - 5, tail}, {x, tip}, {x + 5, tail}});
    }
    return pixmap;
}

QCursor PanelCursor() {
    constexpr int Size = 32;
    QPixmap pixmap = Transparent(Size, Size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(40, 40, 40));
    // A double-headed vertical arrow: the panel can be pulled up or pushed down.
    const QPolygonF arrow{{16, 2},  {24, 11}, {19, 11}, {19, 21}, {24, 21},
                          {16, 30}, {8, 21},  {13, 21}, {13, 11}, {8, 11}};
    painter.drawPolygon(arrow);
    // The painter is ended before QCursor takes the pixmap, so the drawing is complete. The hot
    // spot at 16,16 is the arrow's middle.
    painter.end();
    return QCursor(pixmap, 16, 16);
}

QPixmap BannerPicture(int width, int height) {
    QPixmap pixmap = Transparent(width, height);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0.5, 0.5, width - 1.0, height - 1.0);
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    fill.setColorAt(0, QColor(0x3C, 0x7F, 0xC4));
    fill.setColorAt(1, QColor(0x1F, 0x55, 0x92));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0x17, 0x40, 0x70), 1));
    painter.drawRoundedRect(frame, 6, 6);

    // Emblem: a white shield with the club's initials.
    const double s = height - 12.0;
    // s is the height less 6 px margins at the top and bottom. The shield is 0.8 s wide and s
    // tall, with a curved point; a height of 60 gives s = 48 and a shield 38.4 px wide.
    QPainterPath shield;
    shield.moveTo(8, 6);
    shield.lineTo(8 + s * 0.8, 6);
    shield.lineTo(8 + s * 0.8, 6 + s * 0.55);
    shield.quadTo(8 + s * 0.8, 6 + s * 0.9, 8 + s * 0.4, 6 + s);
    shield.quadTo(8, 6 + s * 0.9, 8, 6 + s * 0.55);
    shield.closeSubpath();
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawPath(shield);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(s * 0.32));
    painter.setFont(font);
    painter.setPen(QColor(0x2A, 0x6B, 0xAF));
    // The initials sit in the shield's upper square of 0.8 s, above the point.
    painter.drawText(QRectF(8, 6, s * 0.8, s * 0.8), Qt::AlignCenter, QStringLiteral("UZ"));

    // Text starts 10 px right of the shield; at height 60 that is at 56.4 px.
    const double textLeft = 8 + s * 0.8 + 10;
    const QRectF textArea(textLeft, 4, width - textLeft - 8, height - 8);
    // One font is reused: bold at 30 % of the height for the top line, then plain at 22 % for the
    // bottom line, both aligned within the same text area.
    font.setPixelSize(static_cast<int>(height * 0.30));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Redazedoved UZ"));
    font.setBold(false);
    font.setPixelSize(static_cast<int>(height * 0.22));
    painter.setFont(font);
    painter.setPen(QColor(220, 232, 245));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignBottom,
                     QString::fromUtf8("Offizieller Fanclub"));
    return pixmap;
}

} // namespace rav
