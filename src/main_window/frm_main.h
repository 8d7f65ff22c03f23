#pragma once

// The main window. It shows one league at a time: the table after the chosen matchday on the
// left, the league and matchday lists and the commands in a column on the right, and, in a
// panel that slides up from the bottom, the matchday's fixtures with a pair of result boxes
// per match. The controls come in twin sets (a league list and a matchday list in the main
// area and in the panel, a download button in each); opening or closing the panel decides
// which set is enabled, so exactly one of each is usable at a time.
//
// The window is composed of parts that own their controls: the header (MainWindowHeader), the
// table (StandingsView), the command column (CommandColumn), the sliding panel with the result
// boxes (MatchdayPanel) and the status bar. The window holds what ties them together: the
// league shown, the twin lists kept in step, which set of controls is active, the default
// button, and the commands. frm_main.cpp builds and connects the parts, frm_main_view.cpp
// draws leagues and matchdays with the table's zone marks, which are computed on a thread of
// their own, frm_main_results.cpp applies typed results, frm_main_panel.cpp
// swaps the active controls when the panel arrives, frm_main_commands.cpp runs the commands,
// the downloads and the keys.

#include "components/common_dialog_seam.h"
#include "components/ctr_status_progress_bar.h"
#include "core/calendar.h"
#include "core/season_data.h"
#include "data_service/feedback.h"
#include "data_service/http_client.h"
#include "data_service/league_download.h"
#include "main_window/zone_marks.h"
#include "settings/program_settings.h"
#include "settings/settings_store.h"
#include "windows/ui_services.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QDialog;
class QPushButton;

namespace rav {

class CommandColumn;
class MainWindowHeader;
class MatchdayPanel;
class StandingsView;
class ZoneMarkerJob;

/// The league on screen and the matchday of the panel's list, as the commands pass them on.
struct ShownMatchday {
    int LeagueId = -1;
    int Matchday = 0; ///< 0 while the league has no matchdays
};

/// What the window of a command gets from the main window.
struct CommandContext {
    QWidget& Opener;
    ShownMatchday Shown;
    /// Loads leagues with the main window's status bar.
    LeagueLoader& Loader;
    /// Draws the shown league afresh, after its data changed.
    std::function<void()> RedrawLeague;
    /// Shows a window modally the way the main window does.
    std::function<void(QDialog&)> RunModal;
};

/// The windows of three commands, provided by other parts of the program. Each opens its
/// window over the opener and returns when it is closed. A command whose window is not given
/// stays disabled.
struct CommandWindows {
    std::function<void(const CommandContext&)> Statistics;
    std::function<void(const CommandContext&)> HtmlExport;
    std::function<void(const CommandContext&)> DataExport;
};

/// Everything the main window works with; owned by the caller and alive as long as the window.
struct MainWindowServices {
    SeasonData& Season;
    SettingsStore& Store;
    ProgramSettings& Settings;
    HttpClient& Http;
    UiServices& Ui;
    /// File and printer dialogs: the print commands ask for the printer through them.
    CommonDialogSeam& Dialogs;
    /// Today's date for the matchday searches.
    std::function<Date()> Today = [] { return rav::Today(); };
    /// The moment a printout is dated with.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    /// Shows a secondary window modally; tests replace it so nothing blocks.
    std::function<void(QDialog&)> RunModal{};
    CommandWindows Windows{};
};

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(MainWindowServices services, QWidget* parent = nullptr);
    ~frmMain() override;

    MainWindowServices& Services() { return services_; }
    LeagueLoader& Loader() { return *loader_; }
    MainWindowHeader& Header() { return *header_; }
    ctrStatusProgressBar& StatusBar() { return *status_; }
    int CurrentLeague() const { return currentLeague_; }
    void SetCurrentLeague(int leagueId) { currentLeague_ = leagueId; }
    ShownMatchday Shown() const;

    /// Empties both league lists; entries are then added with their league's id.
    void ClearLeagueLists();
    void AddLeagueEntry(const QString& name, int leagueId);

    // League and matchday view
    void cmbLiga_Click(int index);
    bool SwitchLeague(int leagueId);
    bool UpdateData(int leagueId);
    void FillMatchdayLists(int leagueId);
    void ShowMatchday(int leagueId, int& matchday);
    void cmbDays_Click(int index);
    void cmdShowCurTable_Click();
    void HighlightRow(int row);
    void lblMinusPoints_Click(int slot);
    /// Selects a list entry from code and runs the list's click handler once, as a user's
    /// choice would.
    void SelectLeagueEntry(int list, int entry);
    void SelectDayEntry(int list, int entry);

    // Results entry
    void ApplyResults();
    void cmdUpdateTable_Click() { ApplyResults(); }

    // Matchday panel
    void RequestPanelToggle();
    void tmrOpenDay_Timer();
    bool IsPanelOpen() const;

    // Commands and downloads
    bool DownloadLeague(int leagueId, bool redraw, int revision);
    void cmdDownloadDays_Click(int index);
    void cmdPrintDay_Click();
    void cmdPrintTable_Click();
    void cmdPrintTableDay_Click();
    void cmdStatistics_Click();
    void cmdHTMLExport_Click();
    void cmdExport_Click();
    void cmdPreferences_Click();
    void cmdUpdateProgram_Click();
    void cmdInfo_Click();
    void cmdReportBug_Click();
    void lblInfoURL_Click();
    void imgTeamLogo_Click();
    /// Shows the wait notice (start-up and downloads).
    void ShowWaitNotice();

    /// While a scope lives, an operation waits for the server in its own event loop and the
    /// window stays live: the commands that would start another request, change the league or
    /// matchday, or open another window are disabled, Esc leaves the panel where it is, and the
    /// mouse pointer is the hourglass. Scopes nest; the focus returns when the last one ends.
    class BusyScope {
    public:
        explicit BusyScope(frmMain& window);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        frmMain& window_;
    };
    bool IsBusy() const { return busyDepth_ > 0; }

Q_SIGNALS:
    /// The table and the panel now show this matchday of the league.
    void matchdayShown(int leagueId, int matchday);
    /// The zone markers of the league's present results are computed and drawn (or, on a
    /// table of the past, held back).
    void zoneMarkersShown(int leagueId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // frm_main.cpp
    void ConnectParts();
    void WatchChildren();

    // frm_main_view.cpp
    void SetFixturesAvailable(bool available);
    void FollowZoneMarkers(int leagueId, int matchday);
    void ZoneMarkersComputed(int generation, const std::vector<ZoneMarker>& markers);
    void DrawZoneMarkers();

    // frm_main_panel.cpp
    void FinishOpening(bool fixturesAvailable);
    void FinishClosing();

    // frm_main_commands.cpp
    void SetDefaultButton(QPushButton* button, bool isDefault);
    void SetCommandEnabled(QPushButton* button, bool enabled);
    bool IsCommandAvailable(const QPushButton* button) const;
    bool PressDefaultButton();
    bool HandleKey(QObject* target, const QKeyEvent& key);
    void RunModal(QDialog& window);
    void PrintShown(bool printTable, bool printMatchday);
    void OpenCommandWindow(const std::function<void(const CommandContext&)>& window);
    void EnterBusy();
    void LeaveBusy();

    MainWindowServices services_;
    MainWindowHeader* header_ = nullptr;
    StandingsView* table_ = nullptr;
    CommandColumn* column_ = nullptr;
    MatchdayPanel* panel_ = nullptr;
    ctrStatusProgressBar* status_ = nullptr;
    // The twin controls, index 0 in the panel and 1 in the main area (the download buttons the
    // other way round), as the control arrays are numbered.
    std::array<QComboBox*, 2> leagueLists_{};
    std::array<QComboBox*, 2> dayLists_{};
    std::array<QPushButton*, 2> downloadButtons_{};
    std::unique_ptr<LeagueLoader> loader_;
    ZoneMarkerTracker zoneMarkers_;
    std::unique_ptr<ZoneMarkerJob> zoneJob_;
    ShownMatchday zoneMarkersFor_;
    int currentLeague_ = -1;
    QPushButton* defaultButton_ = nullptr;
    int busyDepth_ = 0;
    QPointer<QWidget> focusBeforeBusy_;
};

} // namespace rav
