#pragma once

// The statistics window: for one team of one league the chart of its table position after
// every matchday so far and of the places it can still reach. Opening it shows "Lade Daten..."
// with both lists disabled; a one-shot timer then builds the rank history of the whole season
// (letting the window repaint meanwhile), selects the main window's league and with it that
// league's favourite team, whose chart is drawn. Choosing a league or team redraws the chart
// from the history and stores the team as the league's favourite ("HTML"/"fav" + LeagueId,
// shared with the HTML export window). The chart is drawn onto an image that the window shows,
// so it survives covering and repainting. Esc closes the window, also from an open list.
//
// Below the lists the user chooses how the reachable places are found: "Schätzung", the quick
// estimate that every team may win or lose every matchday left (the default), or "Genau", the
// places proven over every outcome of the real remaining fixtures. The exact places are
// computed on a thread of their own, matchday after matchday, each shaded as soon as it is
// known, with a progress text beside the choice; the lists stay usable meanwhile.

#include "core/calendar.h"
#include "core/season_data.h"
#include "settings/settings_store.h"
#include "statistics/rank_history.h"
#include "statistics/team_chart.h"
#include "windows/secondary_window.h"

#include <QImage>

#include <memory>

class QComboBox;
class QLabel;
class QRadioButton;
class QTimer;

namespace rav {

class ExactPlacesJob;

class frmStats : public SecondaryWindow {
    Q_OBJECT
public:
    /// currentLeague is the league the main window shows; today places the chart's markers.
    frmStats(const SeasonData& season, int currentLeague, SettingsStore& store, QWidget* opener,
             Date today = Today());
    ~frmStats() override;

    /// The chart as shown (the background alone while no team is chosen).
    const QImage& ChartImage() const { return chartImage_; }
    /// True once the loading step has run.
    bool IsLoaded() const { return history_ != nullptr; }
    /// True while exact places are still being computed.
    bool IsComputingExactPlaces() const;
    /// What the chart shows now.
    const TeamChart& ShownChart() const { return shownChart_; }

    QLabel* picChart = nullptr;
    QLabel* lblLoading = nullptr;   ///< "Lade Daten...", inside the chart
    QLabel* lblSelection = nullptr; ///< "Auswahl:"
    QComboBox* cmbLiga = nullptr;
    QComboBox* cmbTeam = nullptr;
    QLabel* lblHint = nullptr;
    QLabel* lblMethod = nullptr;         ///< "Berechnung:"
    QRadioButton* optEstimate = nullptr; ///< "Schätzung"
    QRadioButton* optExact = nullptr;    ///< "Genau"
    QLabel* lblExactProgress = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMethodRow();
    void Timer1_Timer();
    void cmbLiga_Click(int index);
    void cmbTeam_Click(int index);
    void optExact_Toggled(bool exact);
    void DrawTeam(int league, int slot);
    void ExactRangeFound(int matchday, int best, int worst);
    void ExactFinished();
    void ClearChart();
    void ShowChart(const TeamChart& chart);

    const SeasonData& season_;
    int currentLeague_;
    SettingsStore& store_;
    Date today_;
    std::unique_ptr<RankHistory> history_;
    TeamChart shownChart_;
    QImage chartImage_;
    ExactPlacesJob* exactJob_ = nullptr;
    int exactColumns_ = 0;
};

/// Opens the statistics window modally over the opener and returns when it is closed.
void RunStatisticsWindow(QWidget* opener, const SeasonData& season, int currentLeague,
                         SettingsStore& store, Date today = Today());

} // namespace rav
