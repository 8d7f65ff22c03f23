#include "startup_sequence.h"

#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "data_service/update_check.h"
#include "main_window/frm_main.h"
#include "main_window/main_window_widgets.h"
#include "settings/options_settings.h"
#include "settings/qt_ansi.h"
#include "windows/frm_update.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

namespace rav {
namespace {

void ShowStartupTexts(frmMain& window) {
    window.lblInfoURL->setText(QStringLiteral("RAV Homepage"));
    window.lblNewsLine->setText(ToQString(DefaultNewsLine));
    window.lblSaison->setText(QStringLiteral("2020 / 2021"));
    window.imgTeamLogo->setToolTip(
        QString::fromUtf8("Offizielle Webseite des Fanclubs des Redazedoved UZ"));
    window.ShowWaitNotice();
    window.ctrStatusProgress->SetText(std::string_view("Lade Daten..."));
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
    ProgramSettings& settings = window.Services().Settings;
    for (int league = 0; league < MaxLeagues; ++league) {
        if (!window.DownloadLeague(league, false,
                                   settings.DataRevision[static_cast<std::size_t>(league)])) {
            // One failure is enough: the rest comes from the cache, without more messages.
            settings.Offline = true;
            return;
        }
    }
}

void LoadAllLeagues(frmMain& window) {
    for (QComboBox* list : window.cmbLiga) {
        list->clear();
    }
    for (int league = 0; league < MaxLeagues; ++league) {
        window.Loader().LoadLeagueData(league, false, -1);
        const QString name = ToQString(LeagueName(league, false));
        for (QComboBox* list : window.cmbLiga) {
            list->addItem(name, league);
        }
    }
}

} // namespace

void RunStartupSequence(frmMain& window, const StartupOptions& options) {
    MainWindowServices& services = window.Services();
    ProgramSettings& settings = services.Settings;
    settings.Offline = !services.Http.IsOnline();
    ReadSettingsAtStartup(services.Store, settings);
    EstablishClientIdentity(services.Store, settings, options.Probes);
    ShowStartupTexts(window);
    const bool mayAskServer = settings.StartUpdateCheck && !settings.Offline;
    if (mayAskServer) {
        window.lblNewsLine->setText(ToQString(GetNewsLine(services.Http)));
    }

    window.show();
    QCoreApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window.SetCurrentLeague(StartLeague);
    if (mayAskServer) {
        CheckVersion(window);
    }
    if (settings.StartDownload && !settings.Offline) {
        DownloadAllLeagues(window);
    }
    LoadAllLeagues(window);
    window.SelectLeagueEntry(0, StartLeague);
    window.UpdateData(StartLeague);
    window.ctrStatusProgress->SetText(std::string_view("Fertig"));
    QApplication::restoreOverrideCursor();
}

} // namespace rav
