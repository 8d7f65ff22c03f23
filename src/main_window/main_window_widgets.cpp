/*
 * Small Qt widgets that override event and paint handlers. ClickableLabel turns a left press into
 * clicked, and every entry or movement into hovered. The others paint themselves: BorderedLabel
 * adds a ring after the normal label painting, and FixtureLabel draws its own single line.
 * WrappingButton lets the style draw a captionless button and then adds the caption, and
 * FilledButton puts a colour between the style's bevel and its label.
 */
#include "main_window_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextOption>

namespace rav {

ClickableLabel::ClickableLabel(QWidget* parent)
    : QLabel(parent) {
    // Mouse tracking delivers moves without a pressed button, so hovered fires on every movement
    // over the label.
    setMouseTracking(true);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Q_EMIT clicked();
    }
    // Base handling runs for every button, left or not.
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT hovered();
    QLabel::mouseMoveEvent(event);
}

void ClickableLabel::enterEvent(QEnterEvent* event) {
    Q_EMIT hovered();
    QLabel::enterEvent(event);
}

BorderedLabel::BorderedLabel(QWidget* parent, const QColor& border, int radius)
    : QLabel(parent)
    , border_(border)
    , radius_(radius) {
    // The text keeps clear of the line.
    setContentsMargins(1, 1, 1, 1);
}

void BorderedLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // The ring between the outer edge and one pixel inside it, both rounded alike.
    const QRectF outer(rect());
    // The odd-even rule fills only what lies inside the outer shape but outside the inner one: a
    // band one pixel wide.
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    if (radius_ > 0) {
        ring.addRoundedRect(outer, radius_, radius_);
        // The inner radius is one smaller, so the band keeps its width around the corners.
        ring.addRoundedRect(inner, radius_ - 1, radius_ - 1);
    } else {
        ring.addRect(outer);
        ring.addRect(inner);
    }
    QPainter painter(this);
    // Antialiasing is used only for rounded corners, so square edges stay crisp.
    painter.setRenderHint(QPainter::Antialiasing, radius_ > 0);
    painter.fillPath(ring, border_);
}

FixtureLabel::FixtureLabel(QWidget* parent)
    : QLabel(parent) {
    setMouseTracking(true);
}

void FixtureLabel::paintEvent(QPaintEvent*) {
    // QLabel's own painting is skipped entirely and only the text is drawn, so any alignment or
    // pixmap set on the label is ignored.
    QPainter painter(this);
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStop_);
    const QRect area = contentsRect().adjusted(3, 0, -2, 0);
    QString line = text();
    // A pairing too long for the line ends in an ellipsis instead of being cut mid-letter.
    const int tab = line.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        const QString pairing = line.mid(tab + 1);
        // Only the part after the first tab is elided, into the width left after the tab stop; 300
        // px of area and a 100 px tab stop leave the pairing 200 px. A line without a tab is drawn
        // unchanged.
        const int room = area.width() - tabStop_;
        line = line.left(tab + 1) + fontMetrics().elidedText(pairing, Qt::ElideRight, room);
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(QRectF(area), line, option);
}

WrappingButton::WrappingButton(QWidget* parent)
    : QPushButton(parent) {}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The caption is taken out so the style draws the button without it. It is then drawn
    // word-wrapped in the contents area, 2 px in on each side.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, caption);
}

FilledButton::FilledButton(QWidget* parent)
    : QPushButton(parent) {}

void FilledButton::SetFillColour(std::optional<QColor> colour) {
    fill_ = colour;
    // update() schedules a repaint so the change shows at once.
    update();
}

void FilledButton::paintEvent(QPaintEvent* event) {
    // Without a colour, the button paints exactly as a plain QPushButton.
    if (!fill_) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    // Inside the frame the style drew, so the button keeps its edge and focus outline.
    constexpr int Frame = 2;
    painter.fillRect(rect().adjusted(Frame, Frame, -Frame, -Frame), *fill_);
    // The label is drawn last, on top of the fill.
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

} // namespace rav
