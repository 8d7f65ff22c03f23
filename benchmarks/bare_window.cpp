// The yardstick for the program's start: a bare Qt Widgets window of the main window's size
// that reports its first paint exactly the way the program's start-up probe does ("first
// paint " and CLOCK_MONOTONIC nanoseconds on standard error) and quits.

#include "core/monotonic_clock.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FirstPaintWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (reported_) {
            return;
        }
        reported_ = true;
        QTimer::singleShot(0, this, [] {
            std::fprintf(stderr, "first paint %lld\n", rav::MonotonicNanoseconds());
            std::fflush(stderr);
            QCoreApplication::exit(0);
        });
    }

private:
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaintWindow window;
    window.setWindowTitle(QStringLiteral("RAV"));
    window.setFixedSize(590, 707);
    window.show();
    return QApplication::exec();
}
