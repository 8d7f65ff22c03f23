/*
 * Implements the main window's control helpers on top of QFont and QPalette.
 */
#include "control_building.h"

#include "main_window/main_window_colours.h"

namespace rav {

QFont UiFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    // Sizes are given in pixels, not points.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void Fill(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without autofill, a plain widget does not paint the palette's Window colour.
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    // Only the text colour changes; the background and its autofill stay as they were.
    widget->setPalette(palette);
}

QFrame* Shape(QWidget* parent, const QString& name, const QRect& rect, const QColor& colour) {
    auto* shape = Named(new QFrame(parent), name);
    shape->setGeometry(rect);
    Fill(shape, colour);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shape;
}

} // namespace rav
