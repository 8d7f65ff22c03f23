#pragma once

// Small widgets the main window is built from: labels that report clicks and mouse movement
// (strips, links, pictures and table cells react to both), a label with a border of its own
// colour, the fixture line with its tab stop, a push button whose caption wraps onto a second
// line in the narrow command column and one that can show a background colour.

#include <QLabel>
#include <QPushButton>

#include <optional>

namespace rav {

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();
    void hovered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

/// A label framed by a one-pixel line of its own colour, with rounded corners when a radius is
/// given. Drawn in code rather than through a style sheet: a widget with a style sheet takes a
/// slower way through every polish and paint, which showed in the time to the first table.
class BorderedLabel : public QLabel {
    Q_OBJECT
public:
    BorderedLabel(QWidget* parent, const QColor& border, int radius = 0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_;
    int radius_;
};

/// A fixture line: draws its text in one line with a tab stop, so the pairings of all lines
/// start in one column whatever the weekday and time before the tab.
class FixtureLabel : public QLabel {
    Q_OBJECT
public:
    explicit FixtureLabel(QWidget* parent = nullptr);
    void SetTabStop(int pixels) { tabStop_ = pixels; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int tabStop_ = 100;
};

/// A push button that breaks its caption at blanks when it does not fit on one line.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrappingButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// A push button that can be filled with a colour of its own. The style's button face would
/// otherwise draw over a palette colour and leave only a faint tint of it.
class FilledButton : public QPushButton {
    Q_OBJECT
public:
    explicit FilledButton(QWidget* parent = nullptr);
    /// The colour inside the button's frame; nothing gives the style's own face back.
    void SetFillColour(std::optional<QColor> colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> fill_;
};

} // namespace rav
