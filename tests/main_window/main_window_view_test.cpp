// The main window in real widgets: choosing leagues and matchdays, the drawn table, typing and
// applying results, the sliding panel, the commands and printing.

#include "components/printer_choice.h"
#include "core/row_colours.h"
#include "core/standings.h"
#include "core/version.h"
#include "data_service/endpoints.h"
#include "main_window/command_windows.h"
#include "main_window/panel_animation.h"
#include "main_window/twips.h"
#include "main_window_fixture.h"
#include "settings/settings_keys.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <functional>
#include <set>

namespace rav::test {
namespace {

// Test fixture that reaches the real frmMain widgets by object name and index. It drives the panel
// timer by hand instead of waiting on the event loop, and reads back pixmaps, palette colours,
// emitted draws and stored settings so tests can check what the user would see.
class MainWindowViewTest : public MainWindowTest {
protected:
    // Requests a toggle and then runs every timer step at once, so the panel has reached its other
    // end before the test continues.
    void MovePanel() {
        window_->RequestPanelToggle();
        FinishMotion();
    }
    // Motion counts as running while tmrOpenDay is active; the tests show the window stops that
    // timer once the panel arrives.
    bool PanelMoving() { return Find<QTimer>("tmrOpenDay")->isActive(); }
    // Calls the timer handler directly, so a slide takes no real time. The cap of 200 ends the
    // loop if the timer never stops. ticks_ keeps the step count so a test can check how long a
    // slide took, for example 34 steps for closing.
    void FinishMotion() {
        // Reset first, so ticks_ counts only this call's steps.
        ticks_ = 0;
        while (PanelMoving() && ticks_ < 200) {
            window_->tmrOpenDay_Timer();
            ++ticks_;
        }
    }
    // Focus and key-driven tests need the window shown and active. The assertion ends the test if
    // the window never becomes active.
    void ShowActive() {
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // Result boxes come in pairs: box 2k holds match slot k's home goals and box 2k+1 its away
    // goals. Typing 2 in box 0 and 1 in box 1 is stored as HomeGoals 2 and AwayGoals 1.
    QLineEdit* Box(int i) { return Find<QLineEdit>("txtResults", i); }
    // Index 0 is the list on the sliding panel and index 1 the list shown while the panel is
    // closed; only one of the two is enabled at a time.
    QComboBox* LeagueList(int i) { return Find<QComboBox>("cmbLiga", i); }
    // The same index split as the league lists: 0 on the panel, 1 in the closed view.
    QComboBox* DayList(int i) { return Find<QComboBox>("cmbDays", i); }
    // This overload is for per-row label arrays; the one without a row is for single controls.
    QLabel* Label(const char* name, int row) { return Find<QLabel>(name, row); }
    QLabel* Label(const char* name) { return Find<QLabel>(name); }
    /// Top edge in window pixels, wherever the control's part sits.
    int WindowTop(const char* name) { return Find(name)->mapTo(window_.get(), QPoint(0, 0)).y(); }
    /// The rank-change picture drawn in a row: 0 improved, 1 unchanged, 2 worsened.
    int RankChangeShown(int row) {
        // Rows get one of the three reference pictures held in Image4. The same cache key
        // therefore means the same pixmap, and the matching index names the picture that is shown.
        const qint64 shown = Label("imgDiff", row)->pixmap().cacheKey();
        for (int i = 0; i < 3; ++i) {
            if (Label("Image4", i)->pixmap().cacheKey() == shown) {
                return i;
            }
        }
        // No match. Callers treat this as a failure through ASSERT_GE, so the count of moved rows
        // is never built on an unknown picture.
        return -1;
    }
    /// The apply button in the colour of typed results that wait to be applied.
    bool ShowsPendingChanges() {
        // Exact palette colour of the button; PendingChangesShowTheApplyButtonInItsColour checks
        // that the same colour really reaches the screen.
        return Button("cmdUpdateTable")->palette().color(QPalette::Button) ==
               QColor(0xFF, 0xE0, 0xC0);
    }
    // Hovering over the menu strip changes this background between the lit and the resting colour.
    QColor DayMenuColour() { return Label("lblDayMenu")->palette().color(QPalette::Window); }
    // The spy exists only around the action, so only draws caused by the action are counted,
    // including any second draw from one list following the other.
    int CountDraws(const std::function<void()>& action) {
        const QSignalSpy draws(window_.get(), &frmMain::matchdayShown);
        action();
        return static_cast<int>(draws.count());
    }
    // Focus comes first so the box's own key filtering sees the characters as it would from a
    // user; keyClicks sends a press and release for each character.
    void Type(int box, const QString& keys) {
        Box(box)->setFocus();
        QTest::keyClicks(Box(box), keys);
    }
    // Reads back the league id that choosing a league stores, as decimal text.
    std::string StoredLeague() { return ReadSetting(*store_, LastLeagueKey); }
    // Sends the mouse move synchronously at (2,2) inside the widget, with a matching global
    // position, so hover handling runs without a real cursor.
    void Hover(QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
    // Applying results writes league 6's cache entry (see
    // TypedResultAppliedWithEnterUpdatesTableAndCache), so a non-empty entry shows that apply ran.
    bool CacheWritten() {
        return !store_->GetSettingValue(SectionData, LeagueCacheKey(6), "").empty();
    }
    // Step count of the last FinishMotion call.
    int ticks_ = 0;
};

/// Sets the C library's time locale for one test and puts the previous one back.
class TimeLocale {
public:
    // previous_ is declared before ok_, so the current locale is queried before it is changed. It
    // is copied into a std::string because the pointer setlocale returns may be overwritten by the
    // next setlocale call. If the name cannot be set, setlocale returns null and leaves the locale
    // as it was.
    explicit TimeLocale(const char* name)
        : previous_(std::setlocale(LC_TIME, nullptr))
        , ok_(std::setlocale(LC_TIME, name) != nullptr) {}
    // Runs at scope end even when the test skips or fails, so later tests see the previous time
    // locale.
    ~TimeLocale() { std::setlocale(LC_TIME, previous_.c_str()); }
    // No copies, so the saved locale is restored exactly once.
    TimeLocale(const TimeLocale&) = delete;
    TimeLocale& operator=(const TimeLocale&) = delete;
    bool Ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_;
};

// Arrow keys move a league list by one entry. In these cases the list index equals the league id,
// so from 6, Up gives 5 and Down gives 6 again.
TEST_F(MainWindowViewTest, ChoosingALeagueInEitherListDrawsItOnceAndMovesTheOtherList) {
    ShowLeagues(6);
    ShowActive();
    MovePanel(); // the panel's league list is usable only while the panel is open
    const struct {
        int List;
        Qt::Key Key;
        int League;
    } cases[] = {{0, Qt::Key_Up, 5}, {0, Qt::Key_Down, 6}};
    for (const auto& c : cases) {
        // One key press must give exactly one draw, even though the other list is moved to match.
        EXPECT_EQ(CountDraws([&] { QTest::keyClick(LeagueList(c.List), c.Key); }), 1);
        EXPECT_EQ(window_->CurrentLeague(), c.League);
        // The other list follows the choice.
        EXPECT_EQ(LeagueList(1 - c.List)->currentIndex(), c.League);
        // The chosen league is stored as its decimal id.
        EXPECT_EQ(StoredLeague(), std::to_string(c.League));
    }
    // Closes the panel so list 1 is enabled and can take the key.
    MovePanel();
    EXPECT_EQ(CountDraws([&] { QTest::keyClick(LeagueList(1), Qt::Key_Up); }), 1);
    EXPECT_EQ(window_->CurrentLeague(), 5);
    EXPECT_EQ(LeagueList(0)->currentIndex(), 5);

    // The league already shown: no drawing and no settings write.
    WriteSetting(*store_, LastLeagueKey, "untouched");
    // The sentinel value would reveal a write even if the same id were stored again. Both lists'
    // click handlers are called directly with the league already shown.
    EXPECT_EQ(CountDraws([&] {
                  window_->cmbLiga_Click(1);
                  window_->cmbLiga_Click(0);
              }),
              0);
    EXPECT_EQ(StoredLeague(), "untouched");
}

// The deductions are set before the first draw. Team 5's corrections only apply from matchday 3,
// so its marker must stay hidden on matchday 2.
TEST_F(MainWindowViewTest, DrawsTheCurrentMatchdayWithZonesRankChangesAndMarkers) {
    season_->TeamAt(6, 2).PointDeduction = 3;
    season_->TeamAt(6, 4).PointDeduction = 1;
    season_->TeamAt(6, 5).PointDeduction = 2;
    season_->TeamAt(6, 5).CorrectionsFromMatchday = 3;
    ShowLeagues(6);
    // League 6 opens on its current matchday, the second, so both day lists stand at index 1.
    EXPECT_EQ(Label("lblCurDay")->text(), QStringLiteral("<-  2. Spieltag  "));
    EXPECT_EQ(DayList(0)->currentIndex(), 1);
    EXPECT_EQ(DayList(1)->currentIndex(), 1);
    // Entries in list 0 carry the date range after the name; list 1's entry is checked with the
    // name alone.
    EXPECT_EQ(DayList(0)->count(), 3);
    EXPECT_EQ(DayList(0)->itemText(0), QStringLiteral("1. Spieltag (05.09.20 bis 05.09.20)"));
    EXPECT_EQ(DayList(1)->itemText(2), QStringLiteral("3. Spieltag"));

    // Zone colours come as Windows colour values (red in the low byte).
    const auto colourOf = [](std::uint32_t value) {
        return QColor(RedOf(value), GreenOf(value), BlueOf(value));
    };
    // League 6 fills 21 of the MaxTeamSlots rows; every later row is hidden. RowColour takes the
    // 1-based place, so row r asks for place r+1, unless the team in that row is the highlighted
    // one.
    for (int r = 0; r < MaxTeamSlots; ++r) {
        EXPECT_EQ(Label("lblLineBack", r)->isHidden(), r >= 21) << r;
        if (r >= 21) {
            continue;
        }
        const QString team = Label("lblTeamName", r)->text();
        const QColor expected =
            colourOf(IsHighlightedTeam(6, ToAnsi(team)) ? HighlightBackColour
                                                        : ColourValue(RowColour(6, r + 1)));
        EXPECT_EQ(Label("lblLineBack", r)->palette().color(QPalette::Window), expected) << r;
        // The place shown is the 1-based row number.
        EXPECT_EQ(Label("lblPlace", r)->text(), QString::number(r + 1));
    }
    // The highlighted team is drawn white on blue.
    bool highlightSeen = false;
    // highlightSeen keeps the check from passing silently when the highlighted team's name is
    // missing from every row.
    for (int r = 0; r < 21; ++r) {
        if (Label("lblTeamName", r)->text().contains(QStringLiteral("Redazedoved UZ"))) {
            highlightSeen = true;
            EXPECT_EQ(Label("lblPoints", r)->palette().color(QPalette::WindowText),
                      QColor(Qt::white));
        }
    }
    EXPECT_TRUE(highlightSeen);

    // Only the teams of the five 2:2 draws keep their points; some ranks moved.
    int moved = 0;
    for (int r = 0; r < 21; ++r) {
        // If any row showed no known picture, the count below would mean nothing, so the test
        // stops here.
        ASSERT_GE(RankChangeShown(r), 0) << r;
        moved += RankChangeShown(r) != static_cast<int>(RankChange::Unchanged);
    }
    // At least one row must show a rank change other than unchanged.
    EXPECT_GT(moved, 0);

    EXPECT_FALSE(Label("lblMinusPoints", 2)->isHidden());
    // A deduction of 3 gives the plural text, a deduction of 1 the singular.
    EXPECT_EQ(Label("lblMinusPoints", 2)->toolTip(), QStringLiteral("3 Punkte Abzug"));
    EXPECT_EQ(Label("lblMinusPoints", 4)->toolTip(), QStringLiteral("1 Punkt Abzug"));
    EXPECT_TRUE(Label("lblMinusPoints", 3)->isHidden());
    EXPECT_TRUE(Label("lblMinusPoints", 5)->isHidden()) << "decided after matchday 2";

    // Matchday 1 has nothing to compare with.
    window_->SelectDayEntry(1, 0);
    EXPECT_EQ(DayList(0)->currentIndex(), 0);
    for (int r = 0; r < 21; ++r) {
        EXPECT_EQ(RankChangeShown(r), static_cast<int>(RankChange::Unchanged)) << r;
    }
    // Jumps back from matchday 1 to the current matchday, index 1.
    Button("cmdShowCurTable")->click();
    EXPECT_EQ(DayList(1)->currentIndex(), 1);
}

// With 11 teams only five pairings fit per matchday and one team sits out. So the team rows from
// 11 on are hidden, as are the result boxes and colons from slot 5 on.
TEST_F(MainWindowViewTest, ElevenTeamLeagueShowsElevenRowsAndFiveResultRows) {
    ShowLeagues(3);
    for (int r = 0; r < MaxTeamSlots; ++r) {
        EXPECT_EQ(Label("lblTeamName", r)->isHidden(), r >= 11) << r;
    }
    for (int k = 0; k < MaxMatchSlots; ++k) {
        // Checking the home box of each slot is enough; the pair is hidden together with its
        // colon.
        EXPECT_EQ(Box(2 * k)->isHidden(), k >= 5) << k;
        EXPECT_EQ(Label("lblResultColon", k)->isHidden(), k >= 5);
    }
    // Boxes 8 and 9 are slot 4's home and away goals, showing a played 3:4.
    EXPECT_EQ(Box(8)->text(), QStringLiteral("3"));
    EXPECT_EQ(Box(9)->text(), QStringLiteral("4"));
    // A fixture line holds the date and kick-off time, then a tab before the pairing. The line for
    // slot 5, which has no match, is empty.
    EXPECT_TRUE(Label("txtDays", 0)->text().contains(QStringLiteral("  06.09.20 14:00\t  ")));
    EXPECT_TRUE(Label("txtDays", 5)->text().isEmpty());
}

// League 0 has no fixtures. The download frame is shown instead of matchdays, and every command
// that needs a matchday stays disabled whether the panel is closed or open.
TEST_F(MainWindowViewTest, LeagueWithoutFixturesOffersTheDownloadInstead) {
    ShowLeagues(0);
    EXPECT_FALSE(Find("fraPlaydaysNotAvailable")->isHidden());
    EXPECT_EQ(DayList(0)->count(), 0);
    EXPECT_FALSE(Button("cmdUpdateTable")->isEnabled());
    EXPECT_FALSE(Button("cmdPrintDay")->isEnabled());
    EXPECT_FALSE(Button("cmdPrintTableDay")->isEnabled());
    // Closed, the panel's download button is not the default; open, it is.
    EXPECT_FALSE(Button("cmdDownloadDays_1")->isDefault());
    EXPECT_TRUE(Button("cmdShowCurTable")->isDefault());

    MovePanel();
    EXPECT_TRUE(window_->IsPanelOpen());
    EXPECT_FALSE(Button("cmdUpdateTable")->isEnabled());
    EXPECT_FALSE(Button("cmdUpdateTable")->isDefault());
    EXPECT_FALSE(Button("cmdPrintDay")->isEnabled());
    EXPECT_FALSE(Button("cmdPrintTableDay")->isEnabled());
    EXPECT_TRUE(Button("cmdDownloadDays_1")->isEnabled());
    // With the panel open and no matchdays, Enter triggers the download.
    EXPECT_TRUE(Button("cmdDownloadDays_1")->isDefault());
    EXPECT_FALSE(Button("cmdShowCurTable")->isDefault());
}

// Starts on matchday 3, where nothing is played yet, so no box has a result before typing.
TEST_F(MainWindowViewTest, TypedResultAppliedWithEnterUpdatesTableAndCache) {
    ShowLeagues(6);
    ShowActive();
    MovePanel();
    window_->SelectDayEntry(0, 2); // matchday 3, nothing played yet
    const std::string home = season_->MatchAt(6, 3, 0).HomeTeam;
    EXPECT_EQ(Box(0)->text(), QString());

    // The x is rejected, and the typed digit already marks changes as pending.
    Type(0, QStringLiteral("2x"));
    EXPECT_TRUE(ShowsPendingChanges());
    // Box 0 is red while only its half of the pair is filled; it turns white once the away box
    // holds a digit.
    EXPECT_EQ(Box(0)->palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x80));
    // Only digits get through: "a-1 " leaves just "1".
    Type(1, QStringLiteral("a-1 "));
    EXPECT_EQ(Box(0)->text(), QStringLiteral("2"));
    EXPECT_EQ(Box(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(Box(0)->palette().color(QPalette::Base), QColor(Qt::white));
    Type(2, QStringLiteral("03"));
    Type(3, QStringLiteral("0"));
    // Return in a result box applies every pending result at once: slots 0 and 1 here, while slot
    // 2 stays untouched.
    QTest::keyClick(Box(3), Qt::Key_Return);

    const Match& first = season_->MatchAt(6, 3, 0);
    EXPECT_TRUE(first.Played);
    EXPECT_EQ(first.HomeGoals, 2);
    EXPECT_EQ(first.AwayGoals, 1);
    EXPECT_EQ(season_->MatchAt(6, 3, 1).HomeGoals, 3);
    // Box 2 was typed as "03" and is redrawn as "3" after the value is applied.
    EXPECT_EQ(Box(2)->text(), QStringLiteral("3"));
    EXPECT_FALSE(season_->MatchAt(6, 3, 2).Played);
    EXPECT_FALSE(ShowsPendingChanges());
    // Applying also writes the league cache.
    EXPECT_FALSE(store_->GetSettingValue(SectionData, LeagueCacheKey(6), "").empty());

    // The winner's row shows the three points and the climb.
    bool found = false;
    // Rows are matched by converting the shown name back to the stored text; found makes sure the
    // loop checked a row at all.
    for (int r = 0; r < 21; ++r) {
        if (ToAnsi(Label("lblTeamName", r)->text()) == home) {
            found = true;
            EXPECT_EQ(Label("lblGames", r)->text(), QStringLiteral("3"));
            EXPECT_EQ(RankChangeShown(r), static_cast<int>(RankChange::Improved));
        }
    }
    EXPECT_TRUE(found);
}

// Matchday 1's first match is played with 0 away goals. Emptying one box and applying turns the
// match back to unplayed: both goal values are cleared and the home box empties too.
TEST_F(MainWindowViewTest, EmptiedBoxUnplaysAndUnappliedTextIsDroppedOnMatchdaySwitch) {
    ShowLeagues(6);
    ShowActive();
    MovePanel();
    window_->SelectDayEntry(0, 0);
    EXPECT_EQ(Box(1)->text(), QStringLiteral("0"));
    Box(1)->setFocus();
    QTest::keyClick(Box(1), Qt::Key_Backspace);
    EXPECT_EQ(Box(1)->text(), QString());
    Button("cmdUpdateTable")->click();
    EXPECT_FALSE(season_->MatchAt(6, 1, 0).Played);
    EXPECT_EQ(season_->MatchAt(6, 1, 0).HomeGoals, NoGoals);
    EXPECT_EQ(Box(0)->text(), QString());

    // Typed but never applied. Switching matchday and back redraws the stored 1, and the pending
    // state is cleared.
    Type(2, QStringLiteral("5"));
    window_->SelectDayEntry(0, 1);
    window_->SelectDayEntry(0, 0);
    EXPECT_EQ(Box(2)->text(), QStringLiteral("1"));
    EXPECT_EQ(season_->MatchAt(6, 1, 1).HomeGoals, 1);
    EXPECT_FALSE(ShowsPendingChanges());
}

// Opening the panel puts focus in the first result box. Tab and Shift+Tab then move between boxes
// like ordinary focus navigation.
TEST_F(MainWindowViewTest, TabAndShiftTabLeaveAResultBoxAsEverywhereElse) {
    ShowLeagues(6);
    ShowActive();
    MovePanel();
    ASSERT_TRUE(Box(0)->hasFocus());
    QTest::keyClick(Box(0), Qt::Key_Tab);
    EXPECT_TRUE(Box(1)->hasFocus());
    QTest::keyClick(Box(1), Qt::Key_Tab);
    EXPECT_TRUE(Box(2)->hasFocus());
    QTest::keyClick(Box(2), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Box(1)->hasFocus());
    // Typed characters are still filtered.
    const QString before = Box(1)->text();
    // Neither the letter nor the space gets into the box.
    QTest::keyClicks(Box(1), QStringLiteral("x "));
    EXPECT_EQ(Box(1)->text(), before);
}

// All three steps start again on matchday 1, so a jump to index 1 shows that cmdShowCurTable ran.
TEST_F(MainWindowViewTest, EnterPressesTheFocusedButtonOtherwiseTheWindowsDefault) {
    ShowLeagues(6);
    ShowActive();
    QComboBox* days = DayList(1);
    // With the panel closed none of its buttons is the default, whatever matchday is drawn.
    window_->SelectDayEntry(1, 0);
    EXPECT_TRUE(Button("cmdShowCurTable")->isDefault());
    EXPECT_FALSE(Button("cmdUpdateTable")->isDefault());
    EXPECT_FALSE(Button("cmdDownloadDays_1")->isDefault());

    Button("cmdShowCurTable")->setFocus();
    // A focused cmdShowCurTable shows the current matchday. No cache entry appears, because
    // applying results did not run.
    QTest::keyClick(Button("cmdShowCurTable"), Qt::Key_Return);
    EXPECT_EQ(days->currentIndex(), 1);
    EXPECT_FALSE(CacheWritten());

    // Enter in a list presses the default button.
    window_->SelectDayEntry(1, 0);
    days->setFocus();
    // Enter in the list triggers the closed panel's default button, cmdShowCurTable, so the list
    // moves to index 1.
    QTest::keyClick(days, Qt::Key_Enter);
    EXPECT_EQ(days->currentIndex(), 1);
    EXPECT_FALSE(CacheWritten());

    // A focused command that is not the default is the one Enter presses.
    window_->SelectDayEntry(1, 0);
    Button("cmdPreferences")->setFocus();
    QTest::keyClick(Button("cmdPreferences"), Qt::Key_Return);
    // modalWindows_ counts the windows the fixture ran modally: here only the preferences window,
    // and the matchday stays at index 0.
    EXPECT_EQ(modalWindows_, 1);
    EXPECT_EQ(days->currentIndex(), 0);
    EXPECT_FALSE(CacheWritten());

    // Open, the panel's apply button is the default again.
    MovePanel();
    EXPECT_TRUE(Button("cmdUpdateTable")->isDefault());
    EXPECT_FALSE(Button("cmdShowCurTable")->isDefault());
    // With the panel open, Return in the day list reaches cmdUpdateTable, and applying writes the
    // cache.
    QTest::keyClick(DayList(0), Qt::Key_Return);
    EXPECT_TRUE(CacheWritten());
}

// Measures what fraction of the rendered button is exactly the pending colour. The 5% and 50%
// thresholds leave room for the border and the caption's pixels.
TEST_F(MainWindowViewTest, PendingChangesShowTheApplyButtonInItsColour) {
    ShowLeagues(6);
    ShowActive();
    MovePanel();
    const QColor pending(0xFF, 0xE0, 0xC0);
    const auto share = [&] {
        const QImage picture = Button("cmdUpdateTable")->grab().toImage();
        int hits = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                hits += picture.pixelColor(x, y).rgb() == pending.rgb();
            }
        }
        // Matching pixels divided by all pixels of the grabbed image.
        return static_cast<double>(hits) / (picture.width() * picture.height());
    };
    EXPECT_LT(share(), 0.05);
    Type(0, QStringLiteral("4"));
    EXPECT_GT(share(), 0.5);
    QTest::keyClick(Box(0), Qt::Key_Return);
    EXPECT_LT(share(), 0.05);
}

// Uses the real timer at its own interval. After 150 ms the panel must be strictly between its
// ends, so the motion is spread over time rather than done in one jump.
TEST_F(MainWindowViewTest, PanelSlidesAtAPaceAPersonCanFollow) {
    ShowLeagues(6);
    ShowActive();
    auto* timer = window_->findChild<QTimer*>(QStringLiteral("tmrOpenDay"));
    auto* panel = window_->findChild<QWidget*>(QStringLiteral("picDays"));
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(panel, nullptr);
    std::vector<int> tops;
    // Connected after the window's own handler, so it sees each step's new position.
    QObject::connect(timer, &QTimer::timeout, panel, [&] { tops.push_back(panel->y()); });

    window_->RequestPanelToggle();
    QTest::qWait(150);
    EXPECT_TRUE(timer->isActive());
    EXPECT_LT(panel->y(), Px(PanelClosedTop));
    EXPECT_GT(panel->y(), Px(PanelOpenTop));
    // A stuck timer fails the test after 10 seconds instead of hanging it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 10000));

    // Rebuilds the window's steps from PanelOpeningTick, starting from the default state. Each
    // tick's Top is converted with Px and kept, the arriving tick included, just as the slot
    // records a position after each timeout.
    std::vector<int> expected;
    PanelAnimationState state;
    for (bool arrived = false; !arrived;) {
        const PanelTick tick = PanelOpeningTick(state);
        state = tick.State;
        arrived = tick.Arrived;
        expected.push_back(Px(state.Top));
    }
    EXPECT_EQ(tops, expected);
    EXPECT_TRUE(window_->IsPanelOpen());
    // The last position is exactly the open end.
    EXPECT_EQ(panel->y(), Px(PanelOpenTop));
}

// picHideDay must end directly above the status bar, and every pixel between its top and the
// status bar must show its own background colour, so no part of the closed panel shows through.
TEST_F(MainWindowViewTest, NothingOfTheClosedPanelShowsAboveTheStatusBar) {
    ShowLeagues(6);
    ShowActive();
    auto* cover = window_->findChild<QWidget*>(QStringLiteral("picHideDay"));
    auto* status = window_->findChild<QWidget*>(QStringLiteral("ctrStatusProgress"));
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(status, nullptr);
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first row below the cover.
    EXPECT_EQ(cover->geometry().bottom() + 1, status->y());

    const QImage picture = window_->grab().toImage();
    const QRgb bare = cover->palette().color(QPalette::Window).rgb();
    for (int y = cover->y(); y < status->y(); ++y) {
        // Samples every seventh column to keep the pixel scan short.
        for (int x = 0; x < picture.width(); x += 7) {
            ASSERT_EQ(picture.pixelColor(x, y).rgb(), bare) << x << "," << y;
        }
    }
}

// The weekday comes from the C library's LC_TIME. The C locale gives "Sat" and de_DE.UTF-8 gives
// "Sa", while the rest of the line is the same.
TEST_F(MainWindowViewTest, FixtureLinesNameTheWeekdayInTheSystemLanguage) {
    const struct {
        const char* Locale;
        const char* Saturday;
    } cases[] = {{"C", "Sat"}, {"de_DE.UTF-8", "Sa"}};
    ShowLeagues(6);
    for (const auto& c : cases) {
        const TimeLocale locale(c.Locale);
        if (!locale.Ok()) {
            // GTEST_SKIP returns from the whole test. A case that was already checked stays
            // checked, and the locale is restored as the local object goes out of scope.
            GTEST_SKIP() << "locale " << c.Locale
                         << " is not installed (scripts/install-deps.sh generates it)";
        }
        window_->SelectDayEntry(1, 0); // 05.09.20, a Saturday
        // Line layout: weekday, two spaces, date and time, a tab and two spaces, then home team, "
        // -  " and away team.
        EXPECT_EQ(Label("txtDays", 0)->text(),
                  QString::fromLatin1(c.Saturday) + QStringLiteral("  05.09.20 14:00\t  ") +
                      ToQString(season_->MatchAt(6, 1, 0).HomeTeam) + QStringLiteral("  -  ") +
                      ToQString(season_->MatchAt(6, 1, 0).AwayTeam))
            << c.Locale;
    }
}

// The closed panel starts at its exact closed top, with only the closed view's league list
// enabled.
TEST_F(MainWindowViewTest, PanelSlidesBetweenExactEndsAndSwapsTheActiveControls) {
    ShowLeagues(6);
    ShowActive();
    QWidget* panel = Find("picDays");
    EXPECT_FALSE(window_->IsPanelOpen());
    EXPECT_EQ(panel->y(), Px(PanelClosedTop));
    EXPECT_TRUE(LeagueList(1)->isEnabled());
    EXPECT_FALSE(LeagueList(0)->isEnabled());

    // Esc from a result box starts the motion; a second request while it runs is ignored.
    QTest::keyClick(Box(0), Qt::Key_Escape);
    EXPECT_TRUE(PanelMoving());
    int ticks = 0;
    // Five steps by hand, so the toggle request and the close click below both arrive in the
    // middle of the motion.
    for (; ticks < 5; ++ticks) {
        window_->tmrOpenDay_Timer();
    }
    window_->RequestPanelToggle();
    // Clicking the panel's close label while the panel is moving must not reverse the motion
    // either.
    QTest::mouseClick(Label("Label20"), Qt::LeftButton);
    while (PanelMoving() && ticks < 200) {
        window_->tmrOpenDay_Timer();
        ++ticks;
    }
    // The count includes the five steps made before the ignored requests.
    EXPECT_EQ(ticks, 37);
    EXPECT_TRUE(window_->IsPanelOpen());
    EXPECT_EQ(panel->y(), Px(PanelOpenTop));
    EXPECT_TRUE(LeagueList(0)->isEnabled());
    EXPECT_FALSE(LeagueList(1)->isEnabled());
    EXPECT_TRUE(DayList(0)->isEnabled());
    EXPECT_FALSE(DayList(1)->isEnabled());
    EXPECT_TRUE(Find("fraDays")->isEnabled());
    EXPECT_TRUE(Button("cmdUpdateTable")->isDefault());
    EXPECT_FALSE(Button("cmdShowCurTable")->isEnabled());
    EXPECT_FALSE(Button("cmdDownloadDays_0")->isEnabled());
    EXPECT_TRUE(Button("cmdDownloadDays_1")->isEnabled());
    EXPECT_TRUE(Box(0)->hasFocus());
    // While the panel is open, cmdInfo is taken out of keyboard focus; after closing it gets
    // StrongFocus again.
    EXPECT_EQ(Button("cmdInfo")->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(Label("lblDayMenu")->isHidden());

    // Esc in the panel's day list closes the panel; closing takes 34 steps.
    QTest::keyClick(DayList(0), Qt::Key_Escape);
    FinishMotion();
    EXPECT_EQ(ticks_, 34);
    EXPECT_FALSE(window_->IsPanelOpen());
    EXPECT_EQ(panel->y(), Px(PanelClosedTop));
    EXPECT_TRUE(Button("cmdShowCurTable")->isDefault());
    // After closing, focus lands on the closed view's default button.
    EXPECT_TRUE(Button("cmdShowCurTable")->hasFocus());
    EXPECT_FALSE(Button("cmdUpdateTable")->isEnabled());
    EXPECT_TRUE(Button("cmdDownloadDays_0")->isEnabled());
    EXPECT_FALSE(Button("cmdDownloadDays_1")->isEnabled());
    EXPECT_EQ(Button("cmdInfo")->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(Label("lblDayMenu")->isHidden());
}

// The Shape1 frame follows the hovered row. Hovering any control in a row puts the frame on that
// row, and rows are 360 twips apart.
TEST_F(MainWindowViewTest, HoverMovesTheRowHighlightAndLightsTheMenuStrip) {
    ShowLeagues(6);
    // Row 3 starts at 1560 + 3 × 360 = 2640 twips, converted to pixels by Px.
    const int row3 = Px(1560 + 3 * 360);
    Hover(Label("lblPlace", 3));
    EXPECT_EQ(WindowTop("Shape1"), row3);
    Hover(Label("lblPoints", 3));
    Hover(Label("imgDiff", 3));
    Hover(Label("lblLineBack", 3));
    EXPECT_EQ(WindowTop("Shape1"), row3);
    Hover(Label("lblTeamName", 4));
    // Row 4 is one row height lower: row3 + Px(360).
    EXPECT_EQ(WindowTop("Shape1"), row3 + Px(360));

    // Hovering the strip or the imgOpenDay picture lights it; hovering the window or the cover
    // puts it back to the resting colour.
    const QColor lit(255, 128, 128);
    const QColor rest(224, 224, 224);
    Hover(Label("lblDayMenu"));
    EXPECT_EQ(DayMenuColour(), lit);
    Hover(window_.get());
    EXPECT_EQ(DayMenuColour(), rest);
    Hover(Label("imgOpenDay", 0));
    EXPECT_EQ(DayMenuColour(), lit);
    Hover(Label("picHideDay"));
    EXPECT_EQ(DayMenuColour(), rest);
}

// One check of a painted pixel: the control to grab, a point inside it and the colour expected
// there.
struct PaintedColourCase {
    const char* Name;
    const char* Control;
    QPoint At; ///< relative to the control; negative counts from the right or bottom edge
    QColor Expected;
};

// The bordered and coloured labels as they reach the screen: line, background and text each in
// their own colour.
TEST_F(MainWindowViewTest, NoticeRowFrameAndLinkAreDrawnInTheirColours) {
    ShowLeagues(6);
    // Makes the wait notice appear, so it has content to render.
    window_->ShowWaitNotice();
    const std::vector<PaintedColourCase> cases = {
        {"wait notice, left line", "lblWait", {0, 20}, QColor(0xD0, 0xA0, 0x60)},
        {"wait notice, bottom line", "lblWait", {20, -1}, QColor(0xD0, 0xA0, 0x60)},
        {"wait notice, inside", "lblWait", {3, 3}, QColor(0xFF, 0xF4, 0xE0)},
        {"row frame, top line", "Shape1", {40, 0}, QColor(0x1F, 0x4F, 0x8A)},
        {"row frame, right line", "Shape1", {-1, 12}, QColor(0x1F, 0x4F, 0x8A)},
    };
    for (const PaintedColourCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget* control = Find(c.Control);
        const QImage painted = control->grab().toImage();
        // Wraps negative coordinates: with width w, (-1 + w) % w is w - 1, the rightmost column.
        // Non-negative values below w pass through unchanged.
        const QPoint at((c.At.x() + painted.width()) % painted.width(),
                        (c.At.y() + painted.height()) % painted.height());
        EXPECT_EQ(painted.pixelColor(at), c.Expected);
    }
    // The rounded corner is not a square one, and inside the frame the row shows through.
    const QImage frame = Find("Shape1")->grab().toImage();
    // (0,0) lies outside the rounded corner and (10,10) inside the frame, so neither pixel may be
    // the line colour.
    EXPECT_NE(frame.pixelColor(0, 0), QColor(0x1F, 0x4F, 0x8A));
    EXPECT_NE(frame.pixelColor(10, 10), QColor(0x1F, 0x4F, 0x8A));

    // Collects every distinct colour in the control's image. Where glyphs land depends on the
    // font, so only the presence of the text colour is checked.
    const auto textColours = [this](const char* name) {
        std::set<QRgb> colours;
        const QImage painted = Find(name)->grab().toImage();
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                colours.insert(painted.pixel(x, y));
            }
        }
        return colours;
    };
    EXPECT_TRUE(textColours("lblWait").contains(QColor(0xA0, 0x10, 0x10).rgb()));
    EXPECT_TRUE(textColours("lblInfoURL").contains(QColor(0x1F, 0x55, 0xA0).rgb()));
    EXPECT_TRUE(Label("lblInfoURL")->font().underline());
}

// The clicks reach ui_ in order: the bug report page, the homepage from the link label and the fan
// club page from the team logo. The three commands after that each open one modal window.
TEST_F(MainWindowViewTest, CommandsOpenTheirWindowsAndPages) {
    ShowLeagues(6);
    Button("cmdReportBug")->click();
    QTest::mouseClick(Label("lblInfoURL"), Qt::LeftButton);
    QTest::mouseClick(Label("imgTeamLogo"), Qt::LeftButton);
    ASSERT_EQ(ui_.Urls.size(), 3U);
    EXPECT_EQ(ui_.Urls[0], ToQString(ReportUrl()));
    EXPECT_EQ(ui_.Urls[1], ToQString(HomepageUrl()));
    EXPECT_EQ(ui_.Urls[2], ToQString(FanclubUrl()));

    Button("cmdPreferences")->click();
    Button("cmdInfo")->click();
    Button("cmdUpdateProgram")->click();
    EXPECT_EQ(modalWindows_, 3);
}

// Without given windows, the three commands stay disabled. The three rounds check them with the
// panel closed, open and closed again.
TEST_F(MainWindowViewTest, CommandsWhoseWindowsAreNotGivenStayOff) {
    ShowLeagues(6);
    const char* const commands[] = {"cmdStatistics", "cmdHTMLExport", "cmdExport"};
    for (int round = 0; round < 3; ++round) {
        for (const char* name : commands) {
            EXPECT_FALSE(Button(name)->isEnabled()) << name << " round " << round;
        }
        MovePanel();
    }
}

// Each callback checks that the context carries this window and its loader, records its name and
// the shown matchday, and runs an empty dialog modally. It redraws the league only once imported
// is set.
TEST_F(MainWindowViewTest, GivenWindowsOpenOverTheWindowWithTheShownLeagueAndMatchday) {
    std::vector<std::pair<std::string, ShownMatchday>> opened;
    bool imported = false;
    const auto window = [&](const char* name) {
        // name is captured by value because the outer lambda returns before the callback runs;
        // opened and imported live for the whole test.
        return [&opened, &imported, name, this](const CommandContext& context) {
            EXPECT_EQ(&context.Opener, window_.get());
            EXPECT_EQ(&context.Loader, &window_->Loader());
            opened.emplace_back(name, context.Shown);
            QDialog dialog;
            context.RunModal(dialog);
            if (imported) {
                context.RedrawLeague();
            }
        };
    };
    // Replaces the fixture's window with one given the three windows.
    window_ = MakeWindow(*http_, {.Statistics = window("statistics"),
                                  .HtmlExport = window("html"),
                                  .DataExport = window("data")});
    ShowLeagues(6);
    for (const char* name : {"cmdStatistics", "cmdHTMLExport", "cmdExport"}) {
        EXPECT_TRUE(Button(name)->isEnabled()) << name;
    }
    Button("cmdStatistics")->click();
    // Switches to matchday 3, so the second window must see 3 while the first saw 2.
    window_->SelectDayEntry(1, 2);
    Button("cmdHTMLExport")->click();
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[0].first, "statistics");
    EXPECT_EQ(opened[0].second.LeagueId, 6);
    EXPECT_EQ(opened[0].second.Matchday, 2);
    EXPECT_EQ(opened[1].first, "html");
    EXPECT_EQ(opened[1].second.Matchday, 3);
    EXPECT_EQ(modalWindows_, 2);

    // An import redraws the league from its current matchday.
    EXPECT_EQ(CountDraws([&] { Button("cmdExport")->click(); }), 0);
    imported = true;
    // After the import's redraw, exactly one draw happens and the day list is back at the current
    // matchday, index 1, even though matchday 3 was shown before.
    EXPECT_EQ(CountDraws([&] { Button("cmdExport")->click(); }), 1);
    EXPECT_EQ(DayList(1)->currentIndex(), 1);

    // Under the open panel the statistics are out of reach; the exports are not.
    MovePanel();
    EXPECT_FALSE(Button("cmdStatistics")->isEnabled());
    EXPECT_TRUE(Button("cmdHTMLExport")->isEnabled());
    EXPECT_TRUE(Button("cmdExport")->isEnabled());
}

// CurrentPrinter is cleared before and after each test, so a printer chosen in one test never
// carries into the next. The printed PDFs go to the temporary directory, which is removed with the
// fixture.
class MainWindowPrintTest : public MainWindowViewTest {
protected:
    void SetUp() override { CurrentPrinter() = {}; }
    void TearDown() override { CurrentPrinter() = {}; }

    QString Pdf(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // Runs pdftotext with -layout, writing to standard output, and returns whatever was read. A
    // run that has not finished within 30 seconds fails the expectation.
    static QString PdfText(const QString& pdf) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir dir_;
};

// Every command prints the heading of the shown matchday 2. "MANNSCHAFT" marks the table block and
// a kick-off line marks the matchday block, so each case checks which blocks are present. The
// panel is toggled only when its state differs from what the case needs.
TEST_F(MainWindowPrintTest, EachCommandPrintsItsBlocksOfTheShownMatchday) {
    const struct {
        const char* Button;
        bool PanelOpen;
        bool Table;
        bool Matchday;
    } cases[] = {
        {"cmdPrintTable", false, true, false},
        {"cmdPrintDay", true, false, true},
        {"cmdPrintTableDay", true, true, true},
    };
    ShowLeagues(6);
    for (const auto& c : cases) {
        if (window_->IsPanelOpen() != c.PanelOpen) {
            MovePanel();
        }
        ASSERT_TRUE(Button(c.Button)->isEnabled()) << c.Button;
        // The printer dialog is answered in advance with the PDF printer and a file named after
        // the button.
        dialogs_.ChoosePrinter(QString::fromLatin1(PdfPrinterName), Pdf(c.Button));
        Button(c.Button)->click();
        const QString text = PdfText(Pdf(c.Button));
        EXPECT_TRUE(text.contains(QStringLiteral("2. Spieltag (12.09.20 bis 12.09.20)")))
            << c.Button;
        EXPECT_EQ(text.contains(QStringLiteral("MANNSCHAFT")), c.Table) << c.Button;
        EXPECT_EQ(text.contains(QStringLiteral("12.09.20 14:00")), c.Matchday) << c.Button;
    }
    // One printer request per command, and no message shown to the user.
    EXPECT_EQ(dialogs_.printerRequests.size(), 3U);
    EXPECT_TRUE(ui_.Messages.empty());
}

// A stored earlier printer must not be used once the dialog is cancelled: the dialog is asked once
// and no file appears.
TEST_F(MainWindowPrintTest, CancelledPrinterDialogPrintsNothing) {
    ShowLeagues(6);
    // Not even on the printer chosen the time before.
    CurrentPrinter() = {QString::fromLatin1(PdfPrinterName), Pdf("earlier.pdf"), 1, 1};
    dialogs_.Cancel();
    Button("cmdPrintTable")->click();
    EXPECT_EQ(dialogs_.printerRequests.size(), 1U);
    EXPECT_FALSE(QFile::exists(Pdf("earlier.pdf")));
    EXPECT_TRUE(ui_.Messages.empty());
}

TEST_F(MainWindowViewTest, ControlsCarryTheirNamesCaptionsAndTooltips) {
    const struct {
        const char* Name;
        const char* Caption;
        const char* Tooltip;
    } buttons[] = {
        {"cmdShowCurTable", "Aktuelle Tabelle", "Tabelle zu aktuellem Spieltag anzeigen"},
        {"cmdUpdateTable", "Änderungen übernehmen",
         "Aktuelle Änderungen der Ergebnisse übernehmen"},
        {"cmdDownloadDays_0", "Aktuellste Daten aus dem Internet laden",
         "Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"},
        {"cmdDownloadDays_1", "Aktuellste Daten aus dem Internet laden",
         "Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"},
        {"cmdPrintTable", "Tabelle drucken...", "Aktuelle Tabelle drucken lassen"},
        {"cmdPrintDay", "Spieltag drucken...", "Aktuellen Spieltag drucken lassen"},
        {"cmdPrintTableDay", "Tabelle mit Spieltag drucken...",
         "Aktuelle Tabelle mit Spieltag drucken lassen"},
        {"cmdStatistics", "Statistiken...", "Statistiken zu Spieltag und Mannschaften aufrufen"},
        {"cmdHTMLExport", "HTML-Export...", "Export von Tabelle und Spieltag für HTML-Seiten"},
        {"cmdExport", "Daten im-/exportieren...",
         "Daten und Einstellungen von Datei importieren bzw. in Datei exportieren"},
        {"cmdUpdateProgram", "Update suchen...", "Neue Updates des Programms suchen"},
        {"cmdPreferences", "Einstellungen...", "Einstellungen zum Programm"},
        {"cmdInfo", "Info", "Info über RAV"},
        {"cmdReportBug", "Fehler melden...", "Fehler zum Programm melden"},
    };
    for (const auto& b : buttons) {
        auto* button = window_->findChild<QPushButton*>(QString::fromUtf8(b.Name));
        ASSERT_NE(button, nullptr) << b.Name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.Caption)) << b.Name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.Tooltip)) << b.Name;
    }
    EXPECT_EQ(window_->objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(window_->size(), QSize(590, 707));
    // Controls in an array carry their index as a name suffix, for example imgTeam_135 and
    // txtResults_21.
    EXPECT_NE(window_->findChild<QWidget*>(QStringLiteral("imgTeam_135")), nullptr);
    EXPECT_NE(window_->findChild<QWidget*>(QStringLiteral("txtResults_21")), nullptr);
    EXPECT_EQ(Label("lblDayMenu")->text(), QString::fromUtf8("   Spieltag-Menü >>"));
    EXPECT_EQ(Label("Label20")->text(), QString::fromUtf8("   Schließen >>"));
    EXPECT_EQ(Box(0)->font().family(), QStringLiteral("Courier New"));
    // 690 + 17 = 707, the window height, so the status bar sits on the bottom edge.
    EXPECT_EQ(Find("ctrStatusProgress")->geometry(), QRect(0, 690, 590, 17));
    // The cover starts 255 twips below the closed panel's top.
    EXPECT_EQ(Find("picHideDay")->y(), Px(PanelClosedTop + 255));
}

// The program's own windows behind the three commands, each opened over the main window.
TEST_F(MainWindowViewTest, TheProgramsCommandWindowsOpenWithTheirCaptions) {
    // RunModal records each dialog's title instead of showing the dialog.
    std::vector<QString> captions;
    MainWindowServices services{
        .Season = *season_,
        .Store = *store_,
        .Settings = settings_,
        .Http = *http_,
        .Ui = ui_,
        .Dialogs = dialogs_,
        .Today = [] { return FixedToday(); },
        .Now = [] { return FixedNow(); },
        .RunModal = [&captions](QDialog& dialog) { captions.push_back(dialog.windowTitle()); }};
    // The command windows are built from the finished services and stored in them before the
    // window is constructed, so frmMain receives them.
    services.Windows = ProgramCommandWindows(services);
    window_ = std::make_unique<frmMain>(services);
    ShowLeagues(6);
    for (const char* name : {"cmdStatistics", "cmdHTMLExport", "cmdExport"}) {
        Button(name)->click();
    }
    const QString title = QString::fromLatin1(AppTitle);
    // Each title is the window's name, then "  -  ", then AppTitle.
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("Statistiken  -  ") + title,
                                              QStringLiteral("HTML-Export  -  ") + title,
                                              QStringLiteral("Datei Im-/Export  -  ") + title}));
}

} // namespace
} // namespace rav::test
