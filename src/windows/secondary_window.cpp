/*
 * Gives every window besides the main one its caption, its place and its Esc handling. The
 * constructor sets the caption and drops the title-bar help button, showEvent centres the window
 * over its opener whenever the program shows it, and keyPressEvent turns a bare Esc into reject().
 * Subclasses call FixSizeForWidth once their layout is set.
 */
#include "secondary_window.h"

#include "core/app_info.h"
#include "settings/qt_ansi.h"

#include <QKeyEvent>
#include <QLayout>

namespace rav {

QString SecondaryCaption(const QString& title) {
    return title + ToQString(CaptionSeparator) + ToQString(AppTitle);
}

SecondaryWindow::SecondaryWindow(const QString& title, QWidget* opener)
    : QDialog(opener)
    , opener_(opener) {
    setWindowTitle(SecondaryCaption(title));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void SecondaryWindow::CentreOverOpener() {
    if (opener_ == nullptr) {
        return;
    }
    const QPoint openerOrigin = opener_->mapToGlobal(QPoint(0, 0));
    // An opener 800 wide and a window 300 wide give the opener's x plus 250; a wider window gets a
    // negative offset and overhangs both sides.
    const QPoint innerTarget(openerOrigin.x() + (opener_->width() - width()) / 2,
                             openerOrigin.y() + (opener_->height() - height()) / 2);
    // move() places the frame; shift by the frame's left and top border.
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    move(innerTarget - frameOffset);
}

void SecondaryWindow::FixSizeForWidth(int width) {
    QLayout* windowLayout = layout();
    if (windowLayout == nullptr) {
        return;
    }
    // activate() brings the layout's sizes up to date before they are asked for.
    windowLayout->activate();
    const int height = windowLayout->hasHeightForWidth() ? windowLayout->totalHeightForWidth(width)
                                                         : windowLayout->totalSizeHint().height();
    setFixedSize(width, height);
}

void SecondaryWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring from minimized, and leave
    // the window where it is.
    if (!event->spontaneous()) {
        CentreOverOpener();
    }
}

void SecondaryWindow::keyPressEvent(QKeyEvent* event) {
    // Esc with any modifier goes on to QDialog's own handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace rav
