#pragma once

// Small helpers the parts of the main window build their controls with: names, fonts, fills,
// decoration shapes and command buttons.

#include <QFont>
#include <QFrame>
#include <QPushButton>
#include <QString>

namespace rav {

inline QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

/// "name_index": the object name of element `index` of a control array.
inline QString Indexed(const char* name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

template <typename T>
T* Named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

/// The window's text font ("Arial") at a pixel size.
QFont UiFont(int pixels, bool bold = false);

/// Paints the widget's background in the colour.
void Fill(QWidget* widget, const QColor& colour);

/// Sets the colour a label's text is drawn in.
void SetTextColour(QWidget* widget, const QColor& colour);

/// A coloured rectangle for decoration: the mouse goes through to what lies behind it.
QFrame* Shape(QWidget* parent, const QString& name, const QRect& rect, const QColor& colour);

/// A command button that is never pressed by Enter on its own account (the window decides
/// which button is the default).
template <typename Button = QPushButton>
Button* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                   const QString& tooltip, const QRect& rect) {
    auto* button = Named(new Button(parent), name);
    button->setText(caption);
    button->setToolTip(tooltip);
    button->setGeometry(rect);
    button->setAutoDefault(false);
    return button;
}

} // namespace rav
