// The desktop program: creates the services that live for the whole run, the main window, and
// runs the start-up. The program ends when the main window closes; nothing is saved at exit
// because every change is stored when it is made.

#include "components/common_dialog_seam.h"
#include "core/season_data.h"
#include "data_service/endpoints.h"
#include "data_service/http_client.h"
#include "main_window/command_windows.h"
#include "main_window/font_warm_up.h"
#include "main_window/frm_main.h"
#include "main_window/startup_probe.h"
#include "main_window/startup_sequence.h"
#include "settings/program_settings.h"
#include "settings/settings_store.h"
#include "windows/ui_services.h"

#include <QApplication>

#include <future>
#include <memory>

int main(int argc, char** argv) {
    const std::jthread fonts = rav::StartFontWarmUp();
    // The store's check reads and parses the whole file; it runs while Qt comes up.
    const QString storeFile = rav::SettingsStore::UserStoreFile();
    std::future<rav::StoreOpening> storeCheck =
        std::async(std::launch::async, rav::RescueStoreFile, storeFile);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RAV"));

    rav::SettingsStore store(storeFile, storeCheck.get());
    rav::ProgramSettings settings;
    auto season = std::make_unique<rav::SeasonData>();
    rav::HttpClient http(settings, rav::DataServerAddress());
    rav::MainWindowServices services{.Season = *season,
                                     .Store = store,
                                     .Settings = settings,
                                     .Http = http,
                                     .Ui = rav::DefaultUiServices(),
                                     .Dialogs = rav::DesktopDialogs()};
    services.Windows = rav::ProgramCommandWindows(services);
    rav::frmMain window(services);
    if (rav::StartupProbeRequested()) {
        rav::InstallStartupProbe(window);
    }
    rav::RunStartupSequence(window);
    return QApplication::exec();
}
