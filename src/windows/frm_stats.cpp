/*
 * Builds the statistics window from fixed twips positions and wires its lists, the method choice
 * and a loading timer to the handlers that draw a team's chart. Loading runs once from the timer;
 * only after it sets history_ do list choices draw anything. DrawTeam always computes the
 * estimated chart first; in exact mode it drops the estimated ranges and lets ExactPlacesJob
 * refill them one matchday at a time through ExactRangeFound. Every redraw or clear stops the job
 * first, and shownChart_ and chartImage_ always hold what picChart shows.
 */
#include "frm_stats.h"

#include "core/catalogue.h"
#include "frm_stats_exact.h"
#include "settings/qt_ansi.h"
#include "statistics/favourite_team.h"
#include "statistics/image_canvas.h"
#include "statistics/league_outlook.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace rav {
namespace {

// The client area, in twips: the chart and the selection row, and a row below them for the
// choice between the estimate and the exact places.
constexpr int ClientWidth = 9015;
// MethodTop minus SelectionTop, 390 twips, is the height the hint label gets so that it wraps
// within the selection row.
constexpr int ClientHeight = 4860;
constexpr int MethodTop = 4470;
constexpr int ChartLeft = 120;
constexpr int ChartTop = 120;
constexpr int SelectionTop = 4080;
constexpr int ListHeight = 315;

// Converts each of the four twips values separately through PixelOf.
QRect TwipsRect(int left, int top, int width, int height) {
    return {PixelOf(left), PixelOf(top), PixelOf(width), PixelOf(height)};
}

QFont ArialBold(double points) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

// Selects the entry so that the list's handler runs even when it was selected already, as
// choosing an entry from code does in the lists of this program.
void SelectAndFire(QComboBox* list, int index) {
    {
        // The reset to -1 is silent, so the next call always changes the index and emits
        // currentIndexChanged once. An index of -1 therefore emits nothing at all.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
    }
    list->setCurrentIndex(index);
}

} // namespace

// A currentLeague that IsLeagueId rejects falls back to league 0, so the loading step always
// selects a real league.
frmStats::frmStats(const SeasonData& season, int currentLeague, SettingsStore& store,
                   QWidget* opener, Date today)
    : SecondaryWindow(QStringLiteral("Statistiken"), opener)
    , season_(season)
    , currentLeague_(IsLeagueId(currentLeague) ? currentLeague : 0)
    , store_(store)
    , today_(today) {
    CreateControls();
    // The 1 ms timer fires only once the event loop runs, so the window with "Lade Daten..." is up
    // before the slow loading begins.
    Timer1->start();

    // Filled lists select nothing until the loading step chooses the league.
    const QSignalBlocker quietLeagues(cmbLiga);
    // Adding the first item to an empty list selects it; the blockers, held until the constructor
    // ends, keep the handlers from running for that, and both lists are then set back to no
    // selection.
    const QSignalBlocker quietTeams(cmbTeam);
    for (int league = 0; league < MaxLeagues; ++league) {
        cmbLiga->addItem(ToQString(LeagueName(league, false)));
    }
    for (int slot = 0; slot < TeamCount(currentLeague_); ++slot) {
        cmbTeam->addItem(ToQString(CatalogueTeamName(currentLeague_, slot)));
    }
    cmbLiga->setCurrentIndex(-1);
    cmbTeam->setCurrentIndex(-1);
    // exactJob_ already exists here because CreateControls made it, so the Stop inside ClearChart
    // has an object to act on.
    ClearChart();
}

frmStats::~frmStats() = default;

void frmStats::CreateControls() {
    setObjectName(QStringLiteral("frmStats"));
    setFixedSize(PixelOf(ClientWidth), PixelOf(ClientHeight));
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    picChart = new QLabel(this);
    picChart->setObjectName(QStringLiteral("picChart"));
    picChart->setGeometry(TwipsRect(ChartLeft, ChartTop, ChartWidthTwips, ChartHeightTwips));
    picChart->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // A child of picChart, so its geometry is relative to the chart, and hiding it uncovers the
    // chart.
    lblLoading = new QLabel(QStringLiteral("Lade Daten..."), picChart);
    lblLoading->setObjectName(QStringLiteral("lblLoading"));
    lblLoading->setGeometry(TwipsRect(0, 1680, ChartWidthTwips, 255));
    lblLoading->setAlignment(Qt::AlignCenter);
    lblLoading->setFont(ArialBold(11.25));

    lblSelection = new QLabel(QStringLiteral("Auswahl:"), this);
    lblSelection->setObjectName(QStringLiteral("lblSelection"));
    lblSelection->setGeometry(TwipsRect(120, SelectionTop, 720, ListHeight));

    cmbLiga = new QComboBox(this);
    cmbLiga->setObjectName(QStringLiteral("cmbLiga"));
    cmbLiga->setGeometry(TwipsRect(840, SelectionTop, 1815, ListHeight));
    // Both lists stay disabled until Timer1_Timer has built the history.
    cmbLiga->setEnabled(false);

    cmbTeam = new QComboBox(this);
    cmbTeam->setObjectName(QStringLiteral("cmbTeam"));
    cmbTeam->setGeometry(TwipsRect(2760, SelectionTop, 2535, ListHeight));
    cmbTeam->setEnabled(false);

    lblHint = new QLabel(QString::fromUtf8("Mögliche Platzierungen sind dunkel hinterlegt"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setGeometry(TwipsRect(5400, SelectionTop, 3495, MethodTop - SelectionTop));
    lblHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHint->setWordWrap(true);

    CreateMethodRow();

    // An open list gets the keys itself; Esc there closes the window as it does elsewhere.
    cmbLiga->view()->installEventFilter(this);
    cmbTeam->view()->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Not single-shot by itself; Timer1_Timer stops it at once, so the handler runs once.
    Timer1->setInterval(1);

    connect(Timer1, &QTimer::timeout, this, &frmStats::Timer1_Timer);
    connect(cmbLiga, &QComboBox::currentIndexChanged, this, &frmStats::cmbLiga_Click);
    connect(cmbTeam, &QComboBox::currentIndexChanged, this, &frmStats::cmbTeam_Click);
}

void frmStats::CreateMethodRow() {
    lblMethod = new QLabel(QStringLiteral("Berechnung:"), this);
    lblMethod->setObjectName(QStringLiteral("lblMethod"));
    lblMethod->setGeometry(TwipsRect(120, MethodTop, 1020, ListHeight));
    optEstimate = new QRadioButton(QString::fromUtf8("Schätzung"), this);
    optEstimate->setObjectName(QStringLiteral("optEstimate"));
    optEstimate->setGeometry(TwipsRect(1200, MethodTop, 1275, ListHeight));
    optEstimate->setChecked(true);
    optEstimate->setToolTip(
        QString::fromUtf8("Jede Mannschaft kann jeden Spieltag gewinnen oder verlieren"));
    optExact = new QRadioButton(QStringLiteral("Genau"), this);
    optExact->setObjectName(QStringLiteral("optExact"));
    optExact->setGeometry(TwipsRect(2520, MethodTop, 1000, ListHeight));
    optExact->setToolTip(
        QString::fromUtf8("Alle Ausgänge der noch ausstehenden Spiele durchgerechnet"));
    lblExactProgress = new QLabel(this);
    lblExactProgress->setObjectName(QStringLiteral("lblExactProgress"));
    lblExactProgress->setGeometry(TwipsRect(3600, MethodTop, 5295, ListHeight));

    // Parented to the window, so it is deleted with it, and its destructor stops and joins any
    // running thread.
    exactJob_ = new ExactPlacesJob(this);
    connect(optExact, &QRadioButton::toggled, this, &frmStats::optExact_Toggled);
    connect(exactJob_, &ExactPlacesJob::RangeFound, this, &frmStats::ExactRangeFound);
    connect(exactJob_, &ExactPlacesJob::Finished, this, &frmStats::ExactFinished);
}

bool frmStats::IsComputingExactPlaces() const {
    return exactJob_->Running();
}

// On Esc inside an open list, both popups are hidden before reject so none stays open after the
// dialog ends; returning true keeps the list from handling the key too. All other events go to the
// base class.
bool frmStats::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        (watched == cmbLiga->view() || watched == cmbTeam->view())) {
        cmbLiga->hidePopup();
        cmbTeam->hidePopup();
        reject();
        return true;
    }
    return SecondaryWindow::eventFilter(watched, event);
}

void frmStats::Timer1_Timer() {
    Timer1->stop();
    // history_ is set only after the build completes, so IsLoaded and the guards in the handlers
    // never see a half-built history. processEvents keeps the window repainting meanwhile.
    auto history = std::make_unique<RankHistory>();
    BuildRankHistory(*history, season_, [] { QCoreApplication::processEvents(); });
    history_ = std::move(history);
    // The league list is at -1 here, so this always runs cmbLiga_Click, even for league 0.
    SelectAndFire(cmbLiga, currentLeague_);
    cmbLiga->setEnabled(true);
    cmbTeam->setEnabled(true);
    lblLoading->hide();
}

void frmStats::cmbLiga_Click(int index) {
    // Any index IsLeagueId rejects, such as a selection cleared by SelectAndFire, leaves the team
    // list as it is.
    if (!IsLeagueId(index)) {
        return;
    }
    {
        // Without the blocker, the first added name would be selected and run cmbTeam_Click, which
        // saves position 0 as the favourite before the stored one is read below.
        const QSignalBlocker quiet(cmbTeam);
        cmbTeam->clear();
        for (int slot = 0; slot < TeamCount(index); ++slot) {
            const std::string& name = CatalogueTeamName(index, slot);
            if (!name.empty()) {
                cmbTeam->addItem(ToQString(name));
            }
        }
    }
    ClearChart();
    // A stored position that names no team (the HTML export window writes -1 for none)
    // selects none: the chart stays empty until the user picks a team.
    const std::optional<int> favourite = ReadFavouritePosition(store_, index);
    // The stored position must lie in [0, count). For example, with 18 teams a stored 18 fails,
    // and so does -1.
    const bool valid = favourite && *favourite >= 0 && *favourite < cmbTeam->count();
    // With -1 nothing fires, because SelectAndFire emits only on a real change, so no chart is
    // drawn and no favourite is saved.
    SelectAndFire(cmbTeam, valid ? *favourite : -1);
}

void frmStats::cmbTeam_Click(int index) {
    const int league = cmbLiga->currentIndex();
    // Rejects a cleared team list, a league list with no selection, and choices made before
    // loading has finished.
    if (index < 0 || !IsLeagueId(league) || history_ == nullptr) {
        return;
    }
    DrawTeam(league, index);
    // The list position is stored as the league's favourite, and the next cmbLiga_Click for that
    // league reads it back.
    SaveFavouritePosition(store_, league, index);
}

// toggled fires when optExact becomes checked and when it becomes unchecked, so either switch
// redraws. DrawTeam reads the state from optExact itself, which is why the flag goes unused.
void frmStats::optExact_Toggled(bool /*exact*/) {
    const int league = cmbLiga->currentIndex();
    const int slot = cmbTeam->currentIndex();
    if (slot >= 0 && IsLeagueId(league) && history_ != nullptr) {
        DrawTeam(league, slot);
    }
}

void frmStats::DrawTeam(int league, int slot) {
    // Stopping first drops any ranges still coming for the previous team or method; Stop waits for
    // that thread.
    exactJob_->Stop();
    lblExactProgress->clear();
    TeamChart chart = EstimatedTeamChart(season_, *history_, league, slot, today_);
    if (optExact->isChecked()) {
        // The grid and the rank line at once; the ranges as they are proven.
        exactColumns_ = static_cast<int>(chart.Ranges.size());
        chart.Ranges.clear();
        // With no ranges to compute, no job starts and the progress label stays empty.
        if (exactColumns_ > 0) {
            lblExactProgress->setText(QStringLiteral("Berechne genaue Platzierungen... 0 von ") +
                                      QString::number(exactColumns_) +
                                      QStringLiteral(" Spieltagen"));
            exactJob_->Start(LeagueOutlookOf(season_, league, chart.Markers.Current), slot);
        }
    }
    ShowChart(chart);
}

// Builds on shownChart_ rather than recomputing, so each delivered range adds to the ones shown so
// far. The third delivery of 12 reads "3 von 12 Spieltagen".
void frmStats::ExactRangeFound(int matchday, int best, int worst) {
    TeamChart chart = shownChart_;
    chart.Ranges.push_back({matchday, best, worst});
    lblExactProgress->setText(QStringLiteral("Berechne genaue Platzierungen... ") +
                              QString::number(chart.Ranges.size()) + QStringLiteral(" von ") +
                              QString::number(exactColumns_) + QStringLiteral(" Spieltagen"));
    ShowChart(chart);
}

// Runs only when the job completes all matchdays; a stopped job never calls it, so its text never
// replaces a newer run's progress.
void frmStats::ExactFinished() {
    lblExactProgress->setText(QStringLiteral("Genaue Platzierungen aller ") +
                              QString::number(exactColumns_) +
                              QStringLiteral(" Spieltage berechnet"));
}

// Stops the job, shows a blank canvas of chart size, and resets shownChart_ so no earlier ranges
// get reused.
void frmStats::ClearChart() {
    exactJob_->Stop();
    lblExactProgress->clear();
    shownChart_ = TeamChart{};
    ImageCanvas canvas(ChartWidthTwips, ChartHeightTwips);
    // Kept in a member so ChartImage returns exactly what picChart shows.
    chartImage_ = canvas.Image();
    picChart->setPixmap(QPixmap::fromImage(chartImage_));
}

void frmStats::ShowChart(const TeamChart& chart) {
    shownChart_ = chart;
    chartImage_ = RenderTeamChart(chart);
    picChart->setPixmap(QPixmap::fromImage(chartImage_));
}

// The window lives on the stack, and exec blocks until it is closed.
void RunStatisticsWindow(QWidget* opener, const SeasonData& season, int currentLeague,
                         SettingsStore& store, Date today) {
    frmStats window(season, currentLeague, store, opener, today);
    window.exec();
}

} // namespace rav
