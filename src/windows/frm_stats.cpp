#include "frm_stats.h"

#include "core/catalogue.h"
#include "settings/qt_ansi.h"
#include "statistics/favourite_team.h"
#include "statistics/image_canvas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>

namespace rav {
namespace {

// The client area, in twips.
constexpr int ClientWidth = 9015;
constexpr int ClientHeight = 4500;
constexpr int ChartLeft = 120;
constexpr int ChartTop = 120;
constexpr int SelectionTop = 4080;
constexpr int ListHeight = 315;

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
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
    }
    list->setCurrentIndex(index);
}

} // namespace

frmStats::frmStats(const SeasonData& season, int currentLeague, SettingsStore& store,
                   QWidget* opener, Date today)
    : SecondaryWindow(QStringLiteral("Statistiken"), opener)
    , season_(season)
    , currentLeague_(IsLeagueId(currentLeague) ? currentLeague : 0)
    , store_(store)
    , today_(today) {
    CreateControls();
    Timer1->start();

    // Filled lists select nothing until the loading step chooses the league.
    const QSignalBlocker quietLeagues(cmbLiga);
    const QSignalBlocker quietTeams(cmbTeam);
    for (int league = 0; league < MaxLeagues; ++league) {
        cmbLiga->addItem(ToQString(LeagueName(league, false)));
    }
    for (int slot = 0; slot < TeamCount(currentLeague_); ++slot) {
        cmbTeam->addItem(ToQString(CatalogueTeamName(currentLeague_, slot)));
    }
    cmbLiga->setCurrentIndex(-1);
    cmbTeam->setCurrentIndex(-1);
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
    cmbLiga->setEnabled(false);

    cmbTeam = new QComboBox(this);
    cmbTeam->setObjectName(QStringLiteral("cmbTeam"));
    cmbTeam->setGeometry(TwipsRect(2760, SelectionTop, 2535, ListHeight));
    cmbTeam->setEnabled(false);

    lblHint = new QLabel(QString::fromUtf8("Mögliche Platzierungen sind dunkel hinterlegt"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setGeometry(TwipsRect(5400, SelectionTop, 3495, ClientHeight - SelectionTop));
    lblHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHint->setWordWrap(true);

    // An open list gets the keys itself; Esc there closes the window as it does elsewhere.
    cmbLiga->view()->installEventFilter(this);
    cmbTeam->view()->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);

    connect(Timer1, &QTimer::timeout, this, &frmStats::Timer1_Timer);
    connect(cmbLiga, &QComboBox::currentIndexChanged, this, &frmStats::cmbLiga_Click);
    connect(cmbTeam, &QComboBox::currentIndexChanged, this, &frmStats::cmbTeam_Click);
}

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
    auto history = std::make_unique<RankHistory>();
    BuildRankHistory(*history, season_, [] { QCoreApplication::processEvents(); });
    history_ = std::move(history);
    SelectAndFire(cmbLiga, currentLeague_);
    cmbLiga->setEnabled(true);
    cmbTeam->setEnabled(true);
    lblLoading->hide();
}

void frmStats::cmbLiga_Click(int index) {
    if (!IsLeagueId(index)) {
        return;
    }
    {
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
    const bool valid = favourite && *favourite >= 0 && *favourite < cmbTeam->count();
    SelectAndFire(cmbTeam, valid ? *favourite : -1);
}

void frmStats::cmbTeam_Click(int index) {
    const int league = cmbLiga->currentIndex();
    if (index < 0 || !IsLeagueId(league) || history_ == nullptr) {
        return;
    }
    ShowChart(EstimatedTeamChart(season_, *history_, league, index, today_));
    SaveFavouritePosition(store_, league, index);
}

void frmStats::ClearChart() {
    ImageCanvas canvas(ChartWidthTwips, ChartHeightTwips);
    chartImage_ = canvas.Image();
    picChart->setPixmap(QPixmap::fromImage(chartImage_));
}

void frmStats::ShowChart(const TeamChart& chart) {
    chartImage_ = RenderTeamChart(chart);
    picChart->setPixmap(QPixmap::fromImage(chartImage_));
}

void RunStatisticsWindow(QWidget* opener, const SeasonData& season, int currentLeague,
                         SettingsStore& store, Date today) {
    frmStats window(season, currentLeague, store, opener, today);
    window.exec();
}

} // namespace rav
