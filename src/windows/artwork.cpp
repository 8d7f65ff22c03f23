/*
 * Paints the program's two pictures with QPainter on transparent pixmaps, so they need no image
 * files. One is a 96-pixel logo: a navy tile with a small table and the letters "RAV". The other
 * is a 112 x 36 rounded button with a heart and the word "Spenden".
 */
#include "artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace rav {
namespace {

// One navy serves the tile gradient, the row markers and the button text.
const QColor Navy(0, 64, 128);

} // namespace

QPixmap DrawLogo() {
    QPixmap picture(96, 96);
    // The transparent fill lets the background show outside the rounded corners.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient tile(0, 0, 0, 96);
    tile.setColorAt(0, Navy.lighter(130));
    tile.setColorAt(1, Navy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(1, 1, 94, 94), 12, 12);

    // Five table rows with a green top zone and a red bottom zone.
    const QColor rowColours[] = {QColor(120, 200, 120), QColor(255, 255, 255),
                                 QColor(255, 255, 255), QColor(255, 255, 255),
                                 QColor(230, 110, 110)};
    // The rows sit at y 44, 53, 62, 71 and 80, each 6 pixels high with a 3-pixel gap; the navy box
    // at the left of each row looks like a rank cell.
    for (int row = 0; row < 5; ++row) {
        const qreal y = 44 + row * 9;
        painter.setBrush(rowColours[row]);
        painter.drawRoundedRect(QRectF(14, y, 68, 6), 2, 2);
        painter.setBrush(Navy);
        painter.drawRect(QRectF(16, y + 1.5, 6, 3));
    }

    QFont titleFont = painter.font();
    titleFont.setBold(true);
    titleFont.setPixelSize(26);
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 8, 96, 32), Qt::AlignCenter, QStringLiteral("RAV"));
    return picture;
}

QPixmap DrawDonationPicture() {
    QPixmap picture(112, 36);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient face(0, 0, 0, 36);
    face.setColorAt(0, QColor(255, 214, 102));
    face.setColorAt(1, QColor(242, 171, 36));
    painter.setPen(QPen(QColor(181, 120, 10), 1));
    painter.setBrush(face);
    // The 0.5 offset puts the 1-pixel outline on pixel centres, and a radius of 17 against a
    // height of 35 makes almost round ends.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 111, 35), 17, 17);

    // A small heart in front of the word.
    QPainterPath heart;
    // Two mirrored cubic curves run from the point at (22, 27) up to the notch at (22, 13), one on
    // each side of x = 22.
    heart.moveTo(22, 27);
    heart.cubicTo(8, 19, 12, 8, 22, 13);
    heart.cubicTo(32, 8, 36, 19, 22, 27);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 30, 40));
    painter.drawPath(heart);

    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Navy);
    painter.drawText(QRectF(36, 0, 70, 36), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Spenden"));
    return picture;
}

} // namespace rav
