/*
 * Builds the main window at a fixed size and wires its parts together. It creates the header,
 * table, command column, sliding panel and status bar as children. It pairs the twin league lists,
 * matchday lists and download buttons into index-matched arrays, then creates the league loader
 * and the zone marker job. ConnectParts routes every signal of the parts to the window's handlers.
 * The window then starts in the closed-panel state, and each child gets the window as event filter
 * so its keys reach HandleKey first.
 */
#include "frm_main.h"

#include "core/app_info.h"
#include "main_window/command_column.h"
#include "main_window/control_building.h"
#include "main_window/main_window_colours.h"
#include "main_window/matchday_panel.h"
#include "main_window/result_boxes.h"
#include "main_window/standings_view.h"
#include "main_window/twips.h"
#include "main_window/window_header.h"
#include "main_window/zone_marker_job.h"
#include "settings/qt_ansi.h"

#include <QComboBox>
#include <QPushButton>

namespace rav {

frmMain::frmMain(MainWindowServices services, QWidget* parent)
    : QWidget(parent)
    , services_(std::move(services)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ToQString(AppTitle));
    setFixedSize(Px(layout::WindowWidth), Px(layout::WindowHeight));
    setFont(UiFont(11));
    Fill(this, colours::WindowBack);
    // With tracking on, mouseMoveEvent arrives without a button held, so moving over the window's
    // own background resets the panel's day menu highlight.
    setMouseTracking(true);

    // In this order: the panel slides over the table and the column, and the cover the panel
    // puts below its header strip lies over everything but the status bar.
    header_ = new MainWindowHeader(*this);
    table_ = new StandingsView(*this);
    column_ = new CommandColumn(*this);
    panel_ = new MatchdayPanel(*this);
    // The status bar spans the full width along the bottom edge: its top is WindowHeight minus
    // StatusHeight.
    status_ = Named(new ctrStatusProgressBar(this), QStringLiteral("ctrStatusProgress"));
    status_->SetStatusWidth(layout::StatusWidth);
    status_->setGeometry(TwipsRect(0, layout::WindowHeight - layout::StatusHeight,
                                   layout::WindowWidth, layout::StatusHeight));

    // Lists use index 0 for the panel's control and 1 for the column's, but the download buttons
    // are reversed (0 is the column's, 1 the panel's); FinishOpening and FinishClosing depend on
    // this numbering.
    leagueLists_ = {panel_->cmbLiga(), column_->cmbLiga()};
    dayLists_ = {panel_->cmbDays(), column_->cmbDays()};
    downloadButtons_ = {column_->cmdDownloadDays(), panel_->cmdDownloadDays()};

    // The loader reports progress on the status bar, so the bar must exist before this line.
    loader_ = std::make_unique<LeagueLoader>(services_.Season, services_.Store, services_.Settings,
                                             services_.Http, *status_, services_.Ui);
    zoneJob_ = std::make_unique<ZoneMarkerJob>();
    // ConnectParts reads the twin arrays and zoneJob_, so it must follow their set-up.
    ConnectParts();
    // Must run after every part is built: findChildren only returns widgets that exist now, and a
    // child added later gets no filter.
    WatchChildren();
    // The window starts with the panel closed: the main area's set of controls is active.
    FinishClosing();
    // The exports are usable in both positions of the panel, once their windows are given.
    SetCommandEnabled(column_->cmdHTMLExport(), true);
    SetCommandEnabled(column_->cmdExport(), true);
}

frmMain::~frmMain() {
    // A computation still running is cancelled and its thread joined before the parts go.
    zoneJob_.reset();
}

ShownMatchday frmMain::Shown() const {
    // The matchday is the panel list's index plus one, so an empty list (index -1) yields 0.
    return {currentLeague_, dayLists_[0]->currentIndex() + 1};
}

void frmMain::ClearLeagueLists() {
    for (QComboBox* list : leagueLists_) {
        list->clear();
    }
}

void frmMain::AddLeagueEntry(const QString& name, int leagueId) {
    for (QComboBox* list : leagueLists_) {
        list->addItem(name, leagueId);
    }
}

void frmMain::ConnectParts() {
    for (int i = 0; i < 2; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        // The lambda captures the twin's index so the handler knows which list fired; activated
        // comes from a user's choice, not from setCurrentIndex.
        connect(leagueLists_[ii], &QComboBox::activated, this, [this, i] { cmbLiga_Click(i); });
        connect(dayLists_[ii], &QComboBox::activated, this, [this, i] { cmbDays_Click(i); });
        // The index is passed but cmdDownloadDays_Click ignores it, so both buttons download the
        // current league.
        connect(downloadButtons_[ii], &QPushButton::clicked, this,
                [this, i] { cmdDownloadDays_Click(i); });
    }
    connect(panel_, &MatchdayPanel::opened, this, &frmMain::FinishOpening);
    connect(panel_, &MatchdayPanel::closed, this, &frmMain::FinishClosing);
    connect(&panel_->Results(), &ResultBoxes::applyRequested, this, &frmMain::ApplyResults);
    connect(table_, &StandingsView::deductionClicked, this, &frmMain::lblMinusPoints_Click);
    connect(zoneJob_.get(), &ZoneMarkerJob::Computed, this, &frmMain::ZoneMarkersComputed);
    connect(header_, &MainWindowHeader::bannerClicked, this, &frmMain::imgTeamLogo_Click);
    connect(header_, &MainWindowHeader::homepageClicked, this, &frmMain::lblInfoURL_Click);
    connect(header_, &MainWindowHeader::reportBugClicked, this, &frmMain::cmdReportBug_Click);

    // Each button is paired with a member handler and connected to its clicked signal in the loop
    // below.
    const std::pair<QPushButton*, void (frmMain::*)()> commands[] = {
        {column_->cmdShowCurTable(), &frmMain::cmdShowCurTable_Click},
        {column_->cmdPrintTable(), &frmMain::cmdPrintTable_Click},
        {column_->cmdHTMLExport(), &frmMain::cmdHTMLExport_Click},
        {column_->cmdExport(), &frmMain::cmdExport_Click},
        {column_->cmdStatistics(), &frmMain::cmdStatistics_Click},
        {column_->cmdPreferences(), &frmMain::cmdPreferences_Click},
        {column_->cmdUpdateProgram(), &frmMain::cmdUpdateProgram_Click},
        {column_->cmdInfo(), &frmMain::cmdInfo_Click},
        {panel_->cmdUpdateTable(), &frmMain::cmdUpdateTable_Click},
        {panel_->cmdPrintDay(), &frmMain::cmdPrintDay_Click},
        {panel_->cmdPrintTableDay(), &frmMain::cmdPrintTableDay_Click},
    };
    for (const auto& [button, handler] : commands) {
        connect(button, &QPushButton::clicked, this, handler);
    }
}

void frmMain::WatchChildren() {
    // Like a window with key preview: every key of every control passes the window first.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

} // namespace rav
