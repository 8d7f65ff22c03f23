#pragma once

// What every window besides the main window has in common: the caption is its own title,
// "  -  " and the program title; it appears centred over the window that opened it (by the
// inner areas of both); Esc closes it.

#include <QDialog>

namespace rav {

/// title + "  -  " + AppTitle.
QString SecondaryCaption(const QString& title);

class SecondaryWindow : public QDialog {
    Q_OBJECT
public:
    /// The opener also becomes the parent, so the window stays on top of it.
    SecondaryWindow(const QString& title, QWidget* opener);

    QWidget* Opener() const { return opener_; }

    /// Moves the window so that its inner area is centred over the opener's inner area.
    void CentreOverOpener();

protected:
    /// Fixes the window at the given width and the height its layout needs for it (word-wrapped
    /// labels included).
    void FixSizeForWidth(int width);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* opener_;
};

} // namespace rav
