// The desktop program: creates the services that live for the whole run, the main window, and
// runs the start-up. The program ends when the main window closes; nothing is saved at exit
// because every change is stored when it is made.
//
// RAV_SCREENSHOT_DIR (used by scripts/screenshot.sh only): after start-up the window saves
// itself as main_closed.png, opens the matchday panel, saves main_open.png and quits;
// RAV_SCREENSHOT_LEAGUE (0..7) chooses the league shown in them.

#include "core/season_data.h"
#include "data_service/endpoints.h"
#include "data_service/http_client.h"
#include "main_window/frm_main.h"
#include "main_window/startup_sequence.h"
#include "settings/program_settings.h"
#include "settings/settings_store.h"
#include "windows/ui_services.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <memory>

namespace {

void ScreenshotAndQuit(rav::frmMain& window, const QString& folder) {
    QDir().mkpath(folder);
    bool chosen = false;
    const int league = qEnvironmentVariableIntValue("RAV_SCREENSHOT_LEAGUE", &chosen);
    if (chosen) {
        window.SelectLeagueEntry(1, league);
    }
    window.grab().save(folder + QStringLiteral("/main_closed.png"));
    window.RequestPanelToggle();
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, folder, poll] {
        if (window.IsPanelMoving()) {
            return;
        }
        poll->stop();
        window.grab().save(folder + QStringLiteral("/main_open.png"));
        QApplication::quit();
    });
    poll->start(20);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RAV"));

    rav::SettingsStore store;
    rav::ProgramSettings settings;
    auto season = std::make_unique<rav::SeasonData>();
    rav::HttpClient http(settings, rav::DataServerAddress());
    rav::frmMain window(rav::MainWindowServices{*season, store, settings, http,
                                                rav::DefaultUiServices(),
                                                [] { return rav::Today(); }, nullptr});
    rav::RunStartupSequence(window);

    const QString screenshots = qEnvironmentVariable("RAV_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        QTimer::singleShot(300, &window,
                           [&window, screenshots] { ScreenshotAndQuit(window, screenshots); });
    }
    return QApplication::exec();
}
