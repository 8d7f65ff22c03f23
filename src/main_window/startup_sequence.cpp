#include "startup_sequence.h"

#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "data_service/store_messages.h"
#include "data_service/update_check.h"
#include "main_window/frm_main.h"
#include "main_window/window_header.h"
#include "settings/options_settings.h"
#include "settings/qt_ansi.h"
#include "windows/frm_update.h"

#include <QCoreApplication>

namespace rav {
namespace {

void ShowStartupTexts(frmMain& window) {
    window.Header().SetNewsLine(ToQString(DefaultNewsLine));
    window.ShowWaitNotice();
    window.StatusBar().SetText(std::string_view("Lade Daten..."));
    window.HighlightRow(0);
}

const std::string& NoVersionConnectionText() {
    static const std::string text = AnsiFromUtf8(
        "Konnte keine Verbindung zum Internet herstellen, um die aktuellste Version zu prüfen.");
    return text;
}

const std::string& NewVersionText() {
    static const std::string text = AnsiFromUtf8("Eine neue Version des Programms ist verfügbar.");
    return text;
}

void CheckVersion(frmMain& window) {
    MainWindowServices& services = window.Services();
    switch (DecideStartupVersion(GetLatestVersion(services.Http))) {
    case StartupVersionOutcome::ConnectionFailed:
        services.Ui.ShowMessage(MessageIcon::Exclamation, NoVersionConnectionText());
        break;
    case StartupVersionOutcome::NewVersionAvailable: {
        services.Ui.ShowMessage(MessageIcon::Information, NewVersionText());
        auto* update = new frmUpdate(services.Http, &window, services.Ui);
        update->setAttribute(Qt::WA_DeleteOnClose);
        update->show();
        break;
    }
    case StartupVersionOutcome::NoMessage:
        break;
    }
}

void DownloadAllLeagues(frmMain& window) {
    MainWindowServices& services = window.Services();
    ProgramSettings& settings = services.Settings;
    // Every league's new data goes into the store in one write, not in one write per league.
    SettingsStore::Batch batch(services.Store);
    // The server is asked for every league at once, so a slow line is waited for once, not
    // eight times; the downloads below take the replies in turn.
    std::vector<LeagueRequest> requests;
    for (int league = 0; league < MaxLeagues; ++league) {
        requests.push_back({league, settings.DataRevision[static_cast<std::size_t>(league)]});
    }
    const PrefetchedLeagues prefetched = window.Loader().PrefetchLeagueData(requests);
    for (int league = 0; league < MaxLeagues; ++league) {
        if (!window.DownloadLeague(league, false,
                                   settings.DataRevision[static_cast<std::size_t>(league)])) {
            // One failure is enough: the rest comes from the cache, without more messages.
            settings.Offline = true;
            break;
        }
    }
    if (!batch.Finish()) {
        ShowSaveFailedMessage(services.Store, services.Ui);
    }
}

void LoadAllLeagues(frmMain& window) {
    window.ClearLeagueLists();
    for (int league = 0; league < MaxLeagues; ++league) {
        window.Loader().LoadLeagueData(league, false, -1);
        window.AddLeagueEntry(ToQString(LeagueName(league, false)), league);
    }
}

} // namespace

void RunStartupSequence(frmMain& window, const StartupOptions& options) {
    // The window shows while the server is asked; until the first table is drawn nothing in it
    // may start another request or switch the league.
    const frmMain::BusyScope busy(window);
    MainWindowServices& services = window.Services();
    ProgramSettings& settings = services.Settings;
    settings.Offline = !services.Http.IsOnline();
    // A store that could not be read was put aside; the user learns where before anything
    // else, and the program goes on with a fresh one.
    ReportStoreOpening(services.Store, services.Ui);
    {
        // The options written back and a first start's identity go into the store in one write.
        SettingsStore::Batch batch(services.Store);
        ReadSettingsAtStartup(services.Store, settings);
        EstablishClientIdentity(services.Store, settings, options.Probes);
        if (!batch.Finish()) {
            ShowSaveFailedMessage(services.Store, services.Ui);
        }
    }
    ShowStartupTexts(window);
    const bool mayAskServer = settings.StartUpdateCheck && !settings.Offline;
    const bool mayDownload = settings.StartDownload && !settings.Offline;
    if (mayAskServer) {
        window.Header().SetNewsLine(ToQString(GetNewsLine(services.Http)));
    }

    window.show();
    // Drawn before the server is asked, so the window is there while the program waits; a
    // start that asks nothing draws it once, with the first table in it.
    if (mayAskServer || mayDownload) {
        QCoreApplication::processEvents();
    }
    window.SetCurrentLeague(StartLeague);
    if (mayAskServer) {
        CheckVersion(window);
    }
    if (mayDownload) {
        DownloadAllLeagues(window);
    }
    LoadAllLeagues(window);
    window.SelectLeagueEntry(0, StartLeague);
    window.UpdateData(StartLeague);
    window.StatusBar().SetText(std::string_view("Fertig"));
}

} // namespace rav
