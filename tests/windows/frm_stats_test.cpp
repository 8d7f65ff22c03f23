// The statistics window on the real season 2020/21, with "today" fixed and the results of
// later matches taken back, against a settings store in a temporary folder.

#include "core/catalogue.h"
#include "settings/qt_ansi.h"
#include "statistics/exact_places.h"
#include "statistics/image_canvas.h"
#include "statistics/placement_estimate.h"
#include "support/real_season.h"
#include "window_fixture.h"
#include "windows/frm_stats.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>

namespace rav {
namespace {

using namespace std::chrono;

// Monday after matchday 25: SC Freiburg (slot 14) is ninth.
constexpr Date March15 = 2021y / March / 15;
// Slot index stored as the favourite "14" in these tests. Charts and team lists use this slot.
constexpr int Freiburg = 14;

// Fixture on the real season cut back to March15. Every result from that day on is removed before
// each test, so later matches count as unplayed.
class FrmStatsTest : public WindowTest {
protected:
    FrmStatsTest()
        : season(test::LoadRealSeason()) {
        test::ForgetResultsFrom(*season, March15);
    }

    // Builds the window for the given league with March15 as today and shows it. The data loads on
    // a timer tick after showing, so tests wait with Loaded before reading results.
    std::unique_ptr<frmStats> Open(int currentLeague = 0) {
        auto window = std::make_unique<frmStats>(*season, currentLeague, store, &opener, March15);
        window->show();
        return window;
    }
    // Polls IsLoaded for up to five seconds; false means the load did not finish in time.
    static bool Loaded(frmStats& window) {
        return QTest::qWaitFor([&] { return window.IsLoaded(); }, 5000);
    }
    // Reference chart built apart from the window: a fresh rank history from the season, then the
    // estimate chart for league and slot, rendered. The window's image must match it pixel for
    // pixel.
    static QImage Expected(const SeasonData& s, int league, int slot) {
        auto history = std::make_unique<RankHistory>();
        BuildRankHistory(*history, s);
        return RenderTeamChart(EstimatedTeamChart(s, *history, league, slot, March15));
    }
    // An empty canvas of the chart's size: the look before loading, and when no team is chosen.
    static QImage Blank() { return ImageCanvas(ChartWidthTwips, ChartHeightTwips).Image(); }
    // Converts the shown pixmap to RGB32, so a comparison with rendered images cannot fail on
    // image format alone.
    static QImage Shown(frmStats& window) {
        return window.picChart->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Favourites are kept per league under fav0, fav1 and so on in the HTML section, as the text
    // of a list position.
    void StoreFavourite(int league, const char* position) {
        store.SaveSettingValue(SectionHtml, "fav" + std::to_string(league), position);
    }

    std::unique_ptr<SeasonData> season;
};

TEST_F(FrmStatsTest, OpensWithItsLayoutAndLoadsAfterItAppears) {
    StoreFavourite(0, "14");
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Statistiken  -  RAV 20/21 v2.6.1"));
    // 9015 x 4500 twips of chart and lists, and a row for the choice of method.
    EXPECT_EQ(window->size(), QSize(601, 324));
    EXPECT_EQ(window->picChart->geometry(), QRect(8, 8, 585, 257));
    EXPECT_EQ(window->cmbLiga->geometry().topLeft(), QPoint(56, 272));
    EXPECT_EQ(window->cmbTeam->geometry().topLeft(), QPoint(184, 272));
    EXPECT_EQ(window->lblHint->text(),
              QString::fromUtf8("Mögliche Platzierungen sind dunkel hinterlegt"));
    // Before the timer's tick: lists locked, the loading label over an empty chart.
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_FALSE(window->cmbLiga->isEnabled());
    EXPECT_FALSE(window->cmbTeam->isEnabled());
    EXPECT_TRUE(window->lblLoading->isVisible());
    EXPECT_EQ(window->lblLoading->text(), QStringLiteral("Lade Daten..."));
    EXPECT_EQ(Shown(*window), Blank());
    // The team list is already filled before loading, with 18 entries for league 0, though it
    // stays locked.
    EXPECT_EQ(window->cmbTeam->count(), 18);

    ASSERT_TRUE(Loaded(*window));
    EXPECT_TRUE(window->cmbLiga->isEnabled());
    EXPECT_TRUE(window->cmbTeam->isEnabled());
    EXPECT_FALSE(window->lblLoading->isVisible());
    EXPECT_EQ(window->cmbLiga->currentIndex(), 0);
    EXPECT_EQ(window->cmbTeam->currentText(), QStringLiteral("SC Freiburg"));
    // After loading, the stored favourite 14 is chosen and its estimate chart is drawn.
    EXPECT_EQ(Shown(*window), Expected(*season, 0, Freiburg));
}

TEST_F(FrmStatsTest, ChosenTeamBecomesTheLeaguesFavouriteAndIsPreselectedNextTime) {
    {
        auto window = Open(2);
        ASSERT_TRUE(Loaded(*window));
        EXPECT_EQ(window->cmbLiga->currentIndex(), 2);
        EXPECT_EQ(window->cmbTeam->currentIndex(), 0); // nothing stored: "0"
        window->cmbTeam->setCurrentIndex(7);
        // Choosing a team writes its index at once as that league's favourite.
        EXPECT_EQ(store.GetSettingValue(SectionHtml, "fav2", ""), "7");
        EXPECT_EQ(Shown(*window), Expected(*season, 2, 7));
        // Another league: its own favourite, here one the HTML export window stored.
        StoreFavourite(1, "3");
        // Switching league preselects that league's own stored favourite, position 3.
        window->cmbLiga->setCurrentIndex(1);
        EXPECT_EQ(window->cmbTeam->currentIndex(), 3);
        EXPECT_EQ(Shown(*window), Expected(*season, 1, 3));
    }
    // A new window on league 2 restores the favourite the first window wrote.
    auto again = Open(2);
    ASSERT_TRUE(Loaded(*again));
    EXPECT_EQ(again->cmbTeam->currentIndex(), 7);
}

TEST_F(FrmStatsTest, StoredPositionNamingNoTeamLeavesTheChartEmptyUntilOneIsPicked) {
    // A negative number, a position past the last of 18 teams, and a non-number: each leaves no
    // team chosen and a blank chart.
    for (const char* stored : {"-1", "18", "keine"}) {
        StoreFavourite(0, stored);
        auto window = Open();
        ASSERT_TRUE(Loaded(*window));
        EXPECT_EQ(window->cmbTeam->currentIndex(), -1) << stored;
        EXPECT_EQ(Shown(*window), Blank()) << stored;
        // An unusable stored value is kept as it is until a team is picked; after the pick it
        // becomes 14.
        EXPECT_EQ(store.GetSettingValue(SectionHtml, "fav0", ""), stored);
        window->cmbTeam->setCurrentIndex(Freiburg);
        EXPECT_EQ(Shown(*window), Expected(*season, 0, Freiburg)) << stored;
        EXPECT_EQ(store.GetSettingValue(SectionHtml, "fav0", ""), "14");
    }
}

TEST_F(FrmStatsTest, TeamListSkipsEmptySlots) {
    auto window = Open(6);
    ASSERT_TRUE(Loaded(*window));
    EXPECT_EQ(window->cmbTeam->count(), 21); // Regionalliga West: slot 21 is empty
    window->cmbLiga->setCurrentIndex(3);
    // The count follows the teams present, not a fixed number of slots: league 3 lists 11, and
    // entry 10 is catalogue slot 10.
    EXPECT_EQ(window->cmbTeam->count(), 11);
    EXPECT_EQ(window->cmbTeam->itemText(10), ToQString(CatalogueTeamName(3, 10)));
}

TEST_F(FrmStatsTest, ChartSurvivesBeingCoveredAndRepainted) {
    auto window = Open();
    ASSERT_TRUE(Loaded(*window));
    // Showing and hiding a window over the same area makes the stats window repaint. grab then
    // reads what the chart widget paints now, not the pixmap alone.
    QWidget cover;
    cover.setGeometry(window->geometry());
    cover.show();
    cover.hide();
    window->repaint();
    // No favourite is stored, so the chart belongs to slot 0.
    EXPECT_EQ(window->picChart->grab().toImage().convertToFormat(QImage::Format_RGB32),
              Expected(*season, 0, 0));
}

TEST_F(FrmStatsTest, EscClosesTheWindowFromAListAndFromAnOpenList) {
    // Esc goes once to the closed team list and once to its open popup. Both must close the whole
    // window as rejected and leave no popup visible.
    for (const bool open : {false, true}) {
        auto window = Open();
        ASSERT_TRUE(Loaded(*window));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->cmbTeam->setFocus();
        QWidget* target = window->cmbTeam;
        if (open) {
            window->cmbTeam->showPopup();
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->cmbTeam->view()->isVisible(); }));
            target = window->cmbTeam->view();
        }
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << (open ? "open list" : "closed list");
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_FALSE(window->cmbTeam->view()->isVisible());
    }
}

// Reference exact placements, starting from the matchday FindChartMarkers marks current on
// March15, for the given slot.
std::vector<PlaceRange> ExactRanges(const SeasonData& season, int league, int slot) {
    const int current = FindChartMarkers(season, league, March15).Current;
    return ExactPlacements(LeagueOutlookOf(season, league, current), slot);
}

TEST_F(FrmStatsTest, EstimateIsTheDefaultAndGenauShadesTheProvenPlaces) {
    StoreFavourite(0, "14");
    auto window = Open();
    ASSERT_TRUE(Loaded(*window));
    EXPECT_TRUE(window->optEstimate->isChecked());
    EXPECT_EQ(window->optExact->text(), QStringLiteral("Genau"));
    // The estimate runs from matchday 25 and is the window's starting method.
    EXPECT_EQ(window->ShownChart().Ranges, EstimatePlacements(*season, 0, Freiburg, 25));
    const QImage estimate = Shown(*window);

    window->optExact->setChecked(true);
    // Before any result has come back: grid and line, no shading, the lists usable.
    EXPECT_TRUE(window->ShownChart().Ranges.empty());
    EXPECT_TRUE(window->cmbTeam->isEnabled());
    EXPECT_EQ(window->lblExactProgress->text(),
              QStringLiteral("Berechne genaue Platzierungen... 0 von 9 Spieltagen"));
    // Waits up to ten seconds for the background computation to finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsComputingExactPlaces(); }, 10000));
    EXPECT_EQ(window->ShownChart().Ranges, ExactRanges(*season, 0, Freiburg));
    EXPECT_EQ(window->lblExactProgress->text(),
              QStringLiteral("Genaue Platzierungen aller 9 Spieltage berechnet"));
    EXPECT_EQ(Shown(*window), RenderTeamChart(window->ShownChart()));
    EXPECT_NE(Shown(*window), estimate); // matchday 27: twelfth at worst, not thirteenth

    // Back to the estimate, the earlier image returns and the progress text is cleared.
    window->optEstimate->setChecked(true);
    EXPECT_EQ(Shown(*window), estimate);
    EXPECT_TRUE(window->lblExactProgress->text().isEmpty());
}

TEST_F(FrmStatsTest, ChoosingAnotherTeamDropsTheRunningComputation) {
    auto window = Open();
    ASSERT_TRUE(Loaded(*window));
    window->optExact->setChecked(true);
    // Starts the exact computation for slot 14, then moves to slot 6 before it ends. Only slot 6's
    // ranges may end up in the chart.
    window->cmbTeam->setCurrentIndex(Freiburg);
    window->cmbTeam->setCurrentIndex(6); // Bayern München, before Freiburg's results arrive
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsComputingExactPlaces(); }, 10000));
    QTest::qWait(20); // anything of Freiburg's still on its way would arrive now
    EXPECT_EQ(window->ShownChart().Slot, 6);
    EXPECT_EQ(window->ShownChart().Ranges, ExactRanges(*season, 0, 6));
}

TEST_F(FrmStatsTest, ExactPlacesFollowTypedResults) {
    // Freiburg's matchday-26 match, typed in as a 0:3 defeat before the window opens.
    for (int s = 0; s < MaxMatchSlots; ++s) {
        Match& match = season->MatchAt(0, 26, s);
        if (match.HomeTeam == CatalogueTeamName(0, Freiburg) ||
            match.AwayTeam == CatalogueTeamName(0, Freiburg)) {
            const bool home = match.HomeTeam == CatalogueTeamName(0, Freiburg);
            match.HomeGoals = home ? 0 : 3;
            match.AwayGoals = home ? 3 : 0;
            match.Played = true;
        }
    }
    StoreFavourite(0, "14");
    auto window = Open();
    ASSERT_TRUE(Loaded(*window));
    window->optExact->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsComputingExactPlaces(); }, 10000));
    const auto expected = ExactRanges(*season, 0, Freiburg);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.front().Matchday, 27); // the typed result made matchday 26 current
    EXPECT_EQ(window->ShownChart().Ranges, expected);
}

// Not a time limit: the figure for the report, from the command to the chart on screen.
TEST_F(FrmStatsTest, ReportsTheTimeFromOpeningToTheChart) {
    QElapsedTimer clock;
    clock.start();
    auto window = Open();
    // Waits until a team name shows, which happens once loading has filled the chart. Pending
    // paints are then handled before the clock is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->cmbTeam->currentText().isEmpty(); }, 5000));
    QApplication::processEvents();
    // Prints the elapsed milliseconds with a tag in the test log's style; nothing is asserted.
    std::printf("[ figure   ] statistics window: chart on screen %lld ms after opening\n",
                static_cast<long long>(clock.elapsed()));
}

// The screenshot for the record: RAV_STATS_SCREENSHOT=path.png saves the window there.
TEST_F(FrmStatsTest, ShowsAMidTableTeamInMarch) {
    StoreFavourite(0, "14");
    auto window = Open();
    ASSERT_TRUE(Loaded(*window));
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.size(), window->size());
    // Without this variable only the size check runs. With it, the estimate shot is saved to the
    // path, then the exact chart to the same path with .genau.png added.
    const QByteArray path = qgetenv("RAV_STATS_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path)));
        window->optExact->setChecked(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsComputingExactPlaces(); }, 10000));
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().toImage().save(QString::fromLocal8Bit(path) +
                                                  QStringLiteral(".genau.png")));
    }
}

} // namespace
} // namespace rav
