// The yardstick for the program's start: a bare Qt Widgets window of the main window's size
// that reports its first paint exactly the way the program's start-up probe does ("first
// paint " and CLOCK_MONOTONIC nanoseconds on standard error) and quits.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class FirstPaintWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (reported_) {
            return;
        }
        reported_ = true;
        QTimer::singleShot(0, this, [] {
            std::fprintf(stderr, "first paint %lld\n", MonotonicNanoseconds());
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
