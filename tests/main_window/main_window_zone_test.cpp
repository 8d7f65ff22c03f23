// The zone marks of the main window's table in real widgets, on the real season 2020/21: which
// rows carry which mark, and how the marks follow the league, the matchday shown and typed
// results.

#include "core/catalogue.h"
#include "core/standings.h"
#include "main_window/zone_marks.h"
#include "main_window_fixture.h"
#include "support/real_season.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace rav::test {
namespace {

using namespace std::chrono;

constexpr int Bundesliga = 0;
constexpr int SecondLeague = 1;

class MainWindowZoneTest : public MainWindowTest {
protected:
    /// The window over the real season as it stood on the morning of `day`, with today's date
    /// two days before it.
    void OpenOnSeasonBefore(Date day, int league = Bundesliga) {
        window_.reset();
        full_ = LoadRealSeason();
        *season_ = *full_;
        ForgetResultsFrom(*season_, day);
        const Date today = sys_days{day} - days{2};
        window_ = MakeWindow(*http_, {}, [today] { return today; });
        shown_ = std::make_unique<QSignalSpy>(window_.get(), &frmMain::zoneMarkersShown);
        ShowLeagues(league);
        ASSERT_TRUE(WaitForMarks());
    }

    /// Waits until the markers of the data now drawn have been computed and drawn.
    bool WaitForMarks() {
        const bool arrived = QTest::qWaitFor([&] { return !shown_->isEmpty(); }, 10000);
        shown_->clear();
        return arrived;
    }

    QLabel* MarkOfRow(int row) { return Find<QLabel>("lblZoneMark", row); }
    QLabel* NameOfRow(int row) { return Find<QLabel>("lblTeamName", row); }

    int RowOf(const char* team) {
        for (int row = 0; row < MaxTeamSlots; ++row) {
            if (NameOfRow(row)->text() == QString::fromUtf8(team)) {
                return row;
            }
        }
        ADD_FAILURE() << team << " is in no row";
        return 0;
    }

    /// The tooltip of the team's mark; "" when its row shows none.
    std::string MarkOf(const char* team) {
        const QLabel* mark = MarkOfRow(RowOf(team));
        return mark->isVisibleTo(window_.get()) ? mark->toolTip().toStdString() : std::string();
    }

    int MarksShown() {
        int shown = 0;
        for (int row = 0; row < MaxTeamSlots; ++row) {
            shown += MarkOfRow(row)->isVisibleTo(window_.get()) ? 1 : 0;
        }
        return shown;
    }

    void ChooseMatchday(int matchday) { window_->SelectDayEntry(1, matchday - 1); }

    /// Types the matchday's results as they ended (or leaves the boxes of the match slots
    /// given empty) and applies them.
    void TypeRealResults(int league, int matchday, const std::vector<int>& leftOpen = {}) {
        ChooseMatchday(matchday);
        for (int k = 0; k < MatchesPerMatchday(league); ++k) {
            const Match& match = full_->MatchAt(league, matchday, k);
            const bool open = std::find(leftOpen.begin(), leftOpen.end(), k) != leftOpen.end();
            Find<QLineEdit>("txtResults", 2 * k)
                ->setText(open ? QString() : QString::number(match.HomeGoals));
            Find<QLineEdit>("txtResults", 2 * k + 1)
                ->setText(open ? QString() : QString::number(match.AwayGoals));
        }
        window_->ApplyResults();
    }

    /// The match slot of the team's match on the league's last matchday.
    int LastDaySlotOf(int league, const char* team) {
        const QString name = QString::fromUtf8(team);
        for (int k = 0; k < MatchesPerMatchday(league); ++k) {
            const Match& match = full_->MatchAt(league, MatchdayCount(league), k);
            if (ToQString(match.HomeTeam) == name || ToQString(match.AwayTeam) == name) {
                return k;
            }
        }
        ADD_FAILURE() << team << " does not play on the last matchday";
        return 0;
    }

    std::unique_ptr<SeasonData> full_;
    std::unique_ptr<QSignalSpy> shown_;
};

TEST_F(MainWindowZoneTest, BundesligaAfterMatchday33MarksTheChampionAndTheRelegated) {
    OpenOnSeasonBefore(2021y / May / 22);
    const struct {
        const char* Team;
        const char* Mark;
    } cases[] = {
        {"Bayern München", "Meister"},
        {"FC Schalke 04", "Rechnerisch abgestiegen"},
        {"RB Leipzig", ""},        // second, no zone of its own
        {"1. FC Köln", ""},        // 17th: the last day can still save it or send it down
        {"Werder Bremen", ""},     // 16th: likewise
        {"Borussia Dortmund", ""}, // upper half: being safe is no news there
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarkOf(c.Team), c.Mark) << c.Team;
    }

    // The mark sits in its team's row, after the name and inside the name's column, and
    // names the certainty to assistive tools as well.
    const QLabel* name = NameOfRow(RowOf("FC Schalke 04"));
    const QLabel* mark = MarkOfRow(RowOf("FC Schalke 04"));
    EXPECT_EQ(mark->accessibleName(), QStringLiteral("Rechnerisch abgestiegen"));
    EXPECT_GE(mark->geometry().top(), name->geometry().top());
    EXPECT_LE(mark->geometry().bottom(), name->geometry().bottom());
    EXPECT_GT(mark->x(), name->x() + name->fontMetrics().horizontalAdvance(name->text()));
    EXPECT_LE(mark->geometry().right(), name->geometry().right());
}

TEST_F(MainWindowZoneTest, NoMarksInAnOrdinaryMidSeason) {
    OpenOnSeasonBefore(2021y / January / 29); // after matchday 18
    EXPECT_EQ(MarksShown(), 0);
}

TEST_F(MainWindowZoneTest, EveryRowCarriesTheMarkOfItsOwnTeam) {
    OpenOnSeasonBefore(2021y / May / 22);
    // Both leagues, each after a change of the other, with rows in a different order.
    for (const int league : {SecondLeague, Bundesliga}) {
        window_->SwitchLeague(league);
        EXPECT_EQ(MarksShown(), 0) << "the other league's marks stay until computed";
        ASSERT_TRUE(WaitForMarks());
        const std::vector<ZoneMarker> expected = ComputeZoneMarkers(*season_, league);
        const StandingsTable table = ComputeStandings(*season_, league, 34);
        int marks = 0;
        for (int row = 0; row < TeamCount(league); ++row) {
            const auto& marker = expected[static_cast<std::size_t>(SlotOfRank(table, row + 1))];
            const QLabel* mark = MarkOfRow(row);
            EXPECT_EQ(mark->isVisibleTo(window_.get()), !marker.Text.empty()) << "row " << row;
            EXPECT_EQ(mark->toolTip(), ToQString(marker.Text)) << "row " << row;
            marks += marker.Text.empty() ? 0 : 1;
        }
        EXPECT_GE(marks, 2) << "league " << league;
    }
}

TEST_F(MainWindowZoneTest, MarksStandBesideTheTableOfNowOnly) {
    OpenOnSeasonBefore(2021y / May / 22);
    // Matchday 34 is shown at first; the table after 33 holds every result as well.
    const struct {
        int Matchday;
        bool Marked;
    } cases[] = {{33, true}, {32, false}, {1, false}, {34, true}};
    for (const auto& c : cases) {
        ChooseMatchday(c.Matchday);
        EXPECT_EQ(MarkOf("Bayern München"), c.Marked ? "Meister" : "") << c.Matchday;
    }
    EXPECT_TRUE(shown_->isEmpty()) << "choosing a matchday computes nothing again";
}

TEST_F(MainWindowZoneTest, MarksFollowTypedResults) {
    OpenOnSeasonBefore(2021y / May / 22);
    const int cologne = LastDaySlotOf(Bundesliga, "1. FC Köln");
    const std::vector<int> everyMatch{0, 1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        const char* What;
        std::vector<int> LeftOpen;
        const char* Cologne;
        const char* Bremen;
    } steps[] = {
        // Köln won against Schalke, Bremen lost at home to Gladbach, Bielefeld won.
        {"as played", {}, "Rechnerisch in der Relegation", "Rechnerisch abgestiegen"},
        // With Bielefeld out of reach, Köln and Bremen share 16th and 17th place somehow.
        {"Köln's match open",
         {cologne},
         "Rechnerisch mindestens Relegation",
         "Rechnerisch mindestens Relegation"},
        {"all open again", everyMatch, "", ""},
    };
    for (const auto& step : steps) {
        TypeRealResults(Bundesliga, 34, step.LeftOpen);
        ASSERT_TRUE(WaitForMarks()) << step.What;
        EXPECT_EQ(MarkOf("1. FC Köln"), step.Cologne) << step.What;
        EXPECT_EQ(MarkOf("Werder Bremen"), step.Bremen) << step.What;
        EXPECT_EQ(MarkOf("Bayern München"), "Meister") << step.What;
    }
}

TEST_F(MainWindowZoneTest, ClosingWhileComputingLeavesNothingBehind) {
    OpenOnSeasonBefore(2021y / May / 22);
    TypeRealResults(Bundesliga, 34); // starts a computation
    window_.reset();
    QTest::qWait(20); // nothing of it may reach the window that is gone
    EXPECT_TRUE(shown_->isEmpty());
}

} // namespace
} // namespace rav::test
