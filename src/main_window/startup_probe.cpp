/*
 * Watches the start-up from an object parented to the main window, so it goes when the window
 * goes. It filters the standings view, found by its object name, and every object in the
 * application. Once frmMain::matchdayShown has fired, the view's next paint triggers one report: a
 * zero timer prints the monotonic time and ends the event loop. Until then, each message box is
 * logged by its first line and accepted as it shows.
 */
#include "startup_probe.h"

#include "core/monotonic_clock.h"
#include "main_window/frm_main.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace rav {
namespace {

class StartupProbe : public QObject {
public:
    explicit StartupProbe(frmMain& window)
        : QObject(&window)
        , table_(window.findChild<QWidget*>(QStringLiteral("StandingsView"))) {
        // Paints before the first matchday is drawn are ignored, because this flag only turns true
        // here.
        connect(&window, &frmMain::matchdayShown, this, [this] { tableFilled_ = true; });
        if (table_ != nullptr) {
            // Without a view of that name, table_ stays null and no paint ever matches, so no time
            // is reported.
            table_->installEventFilter(this);
        }
        // The application-wide filter is what lets Show events of message boxes created anywhere
        // reach this probe.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == table_ && tableFilled_ && !reported_) {
            // Set at once, so later paints of the view cannot start a second timer.
            reported_ = true;
            // The paint runs to its end (and reaches the screen) before the zero timer fires.
            QTimer::singleShot(0, this, [] {
                std::fprintf(stderr, "first paint %lld\n", MonotonicNanoseconds());
                std::fflush(stderr);
                QCoreApplication::exit(0);
            });
        } else if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                std::fprintf(stderr, "answered message box: %s\n",
                             qUtf8Printable(box->text().section(QLatin1Char('\n'), 0, 0)));
                // Accepting from a zero timer lets the box finish showing before it closes.
                QTimer::singleShot(0, box, &QMessageBox::accept);
            }
        }
        // Every event passes on unchanged; the probe only watches.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* table_;
    bool tableFilled_ = false;
    bool reported_ = false;
};

} // namespace

bool StartupProbeRequested() {
    return qEnvironmentVariableIsSet("RAV_STARTUP_PROBE");
}

void InstallStartupProbe(frmMain& window) {
    new StartupProbe(window);
}

} // namespace rav
