#pragma once

// The main window. It shows one league at a time: the table after the chosen matchday on the
// left, the league and matchday lists and the commands in a column on the right, and, in a
// panel that slides up from the bottom, the matchday's fixtures with a pair of result boxes
// per match. The controls come in twin sets (a league list and a matchday list in the main
// area and in the panel, a download button in each); opening or closing the panel decides
// which set is enabled, so exactly one of each is usable at a time.
//
// The window is split by concern: frm_main.cpp builds and places the controls,
// table_view.cpp draws leagues and matchdays, results_entry_view.cpp handles the result
// boxes, matchday_panel.cpp the panel's animation, main_window_commands.cpp the buttons,
// links and downloads, startup_sequence.cpp brings the program up. Geometry is in twips
// (15 to a pixel) so it matches the numbers the layout is designed in.

#include "components/ctr_status_progress_bar.h"
#include "core/calendar.h"
#include "core/season_data.h"
#include "core/standings.h"
#include "data_service/http_client.h"
#include "data_service/league_download.h"
#include "main_window/panel_animation.h"
#include "settings/program_settings.h"
#include "settings/settings_store.h"
#include "windows/ui_services.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace rav {

class ClickableLabel;
class FilledButton;
class FixtureLabel;

/// Everything the main window works with; owned by the caller and alive as long as the window.
struct MainWindowServices {
    SeasonData& Season;
    SettingsStore& Store;
    ProgramSettings& Settings;
    HttpClient& Http;
    UiServices& Ui;
    /// Today's date for the matchday searches.
    std::function<Date()> Today = [] { return rav::Today(); };
    /// Shows a secondary window modally; tests replace it so nothing blocks.
    std::function<void(QDialog&)> RunModal;
};

/// Commands whose windows are not part of the program yet. The enable rules consult this set,
/// so such a command stays disabled until it is switched on here.
struct CommandAvailability {
    bool Statistics = false;
    bool HtmlExport = false;
    bool DataExport = false;
    bool Printing = false;
};

inline constexpr int TableRows = MaxTeamSlots;
inline constexpr int LogoCount = MaxLeagues * MaxTeamSlots;
/// Background of a result box with the focus (RGB FF 80 80) and the apply button's colour
/// while typed results wait to be applied (RGB FF E0 C0); Windows colour values.
inline constexpr std::uint32_t ResultFocusColour = 8421631;
inline constexpr std::uint32_t PendingChangesColour = 12640511;

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(MainWindowServices services, QWidget* parent = nullptr);
    ~frmMain() override;

    MainWindowServices& Services() { return services_; }
    LeagueLoader& Loader() { return *loader_; }
    int CurrentLeague() const { return currentLeague_; }
    void SetCurrentLeague(int leagueId) { currentLeague_ = leagueId; }
    const CommandAvailability& Availability() const { return availability_; }
    /// Switches commands on or off as their windows become part of the program.
    void SetAvailability(const CommandAvailability& availability);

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
    /// How often a matchday and its table were drawn (each draw is a full recomputation).
    int MatchdayDrawCount() const { return matchdayDraws_; }
    /// Selects a list entry from code and runs the list's click handler once, as a user's
    /// choice would.
    void SelectLeagueEntry(int list, int entry);
    void SelectDayEntry(int list, int entry);

    // Results entry
    void ApplyResults();
    void cmdUpdateTable_Click() { ApplyResults(); }
    bool HasPendingChanges() const { return pendingChanges_; }

    // Matchday panel
    void RequestPanelToggle();
    void tmrOpenDay_Timer();
    bool IsPanelOpen() const;
    bool IsPanelMoving() const;
    float PanelTop() const { return panel_.Top; }
    void SetDayMenuHighlight(bool on);
    std::uint32_t DayMenuColour() const { return dayMenuColour_; }

    // Commands and downloads
    bool DownloadLeague(int leagueId, bool redraw, int revision);
    void cmdDownloadDays_Click(int index);
    void cmdPreferences_Click();
    void cmdUpdateProgram_Click();
    void cmdInfo_Click();
    void cmdReportBug_Click();
    void lblInfoURL_Click();
    void imgTeamLogo_Click();
    /// Shows the wait notice (start-up and downloads).
    void ShowWaitNotice();
    /// The default button: Enter in the window presses it.
    QPushButton* DefaultButton() const { return defaultButton_; }

    // Controls, named as the rest of the program and its tests refer to them.
    ctrStatusProgressBar* ctrStatusProgress = nullptr;
    std::array<QComboBox*, 2> cmbLiga{};
    std::array<QComboBox*, 2> cmbDays{};
    std::array<QLabel*, TableRows> lblPlace{};
    std::array<ClickableLabel*, TableRows> lblTeamName{};
    std::array<QLabel*, TableRows> lblGames{};
    std::array<QLabel*, TableRows> lblWon{};
    std::array<QLabel*, TableRows> lblDrawn{};
    std::array<QLabel*, TableRows> lblLost{};
    std::array<QLabel*, TableRows> lblGoalsFor{};
    std::array<QLabel*, TableRows> lblGoalColon{};
    std::array<QLabel*, TableRows> lblGoalsAgainst{};
    std::array<QLabel*, TableRows> lblGoalDiff{};
    std::array<QLabel*, TableRows> lblPoints{};
    std::array<QLabel*, TableRows> lblLineBack{};
    std::array<QLabel*, TableRows> imgDiff{};
    std::array<QLabel*, 3> Image4{};
    std::array<QLabel*, LogoCount> imgTeam{};
    std::array<ClickableLabel*, TableRows> lblMinusPoints{};
    std::array<QLabel*, 8> lblHeading{};
    QLabel* lblCurDay = nullptr;
    std::array<FixtureLabel*, MaxMatchSlots> txtDays{};
    std::array<QLineEdit*, 2 * MaxMatchSlots> txtResults{};
    std::array<QLabel*, MaxMatchSlots> lblResultColon{};
    QFrame* fraDays = nullptr;
    QFrame* fraPlaydaysNotAvailable = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* lblWait = nullptr;
    QLabel* lblNewsLine = nullptr;
    ClickableLabel* lblInfoURL = nullptr;
    QLabel* lblSaison = nullptr;
    ClickableLabel* imgTeamLogo = nullptr;
    QFrame* shpBackgroundTop = nullptr;
    QFrame* shpBackgroundRight = nullptr;
    QWidget* picDays = nullptr;
    ClickableLabel* picHideDay = nullptr;
    ClickableLabel* lblDayMenu = nullptr;
    ClickableLabel* Label20 = nullptr;
    std::array<ClickableLabel*, 2> imgOpenDay{};
    QTimer* tmrOpenDay = nullptr;
    QPushButton* cmdShowCurTable = nullptr;
    FilledButton* cmdUpdateTable = nullptr;
    std::array<QPushButton*, 2> cmdDownloadDays{};
    QPushButton* cmdPrintTable = nullptr;
    QPushButton* cmdPrintDay = nullptr;
    QPushButton* cmdPrintTableDay = nullptr;
    QPushButton* cmdStatistics = nullptr;
    QPushButton* cmdHTMLExport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdUpdateProgram = nullptr;
    QPushButton* cmdPreferences = nullptr;
    QPushButton* cmdInfo = nullptr;
    QPushButton* cmdReportBug = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // frm_main.cpp: building the window
    void CreateTopArea();
    void CreateTable();
    void CreateCommandColumn();
    void CreatePanel();
    void CreateResultRows(QWidget* frame);
    void ConnectHandlers();
    void WatchChildren();

    // table_view.cpp
    void DrawPanelSlots(int leagueId, int matchday);
    void DrawTableRow(int row, int leagueId, int matchday, const StandingsTable& now,
                      const StandingsTable& before);
    void SetRowVisible(int row, bool visible);
    void SetRowColours(int row, std::uint32_t back, std::uint32_t text);
    void SetFixturesAvailable(bool available);

    // results_entry_view.cpp
    bool FilterResultKey(int box, QKeyEvent* event);
    void txtResults_GotFocus(int box);
    void txtResults_LostFocus(int box);
    void txtResults_Change(int box);
    void SetPendingChanges(bool pending);

    // matchday_panel.cpp
    void FinishOpening(bool fixturesAvailable);
    void FinishClosing();
    void PlacePanel();

    // main_window_commands.cpp
    void SetDefaultButton(QPushButton* button, bool isDefault);
    void SetCommandEnabled(QPushButton* button, bool enabled);
    bool IsCommandAvailable(const QPushButton* button) const;
    void RunModal(QDialog& window);
    bool PressDefaultButton();

    int BoxIndex(const QObject* object) const;

    MainWindowServices services_;
    std::unique_ptr<LeagueLoader> loader_;
    CommandAvailability availability_;
    int currentLeague_ = -1;
    bool pendingChanges_ = false;
    PanelAnimationState panel_;
    QPushButton* defaultButton_ = nullptr;
    std::uint32_t dayMenuColour_ = 0;
    int matchdayDraws_ = 0;
};

} // namespace rav
