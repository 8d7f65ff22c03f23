// Drawing a league and a matchday: the twin league and matchday lists, the table rows with
// zone colours, logos, rank changes and deduction markers, and the panel's fixture lines.

#include "core/calendar.h"
#include "core/catalogue.h"
#include "core/matchday_search.h"
#include "core/row_colours.h"
#include "core/standings.h"
#include "main_window/frm_main.h"
#include "main_window/main_window_widgets.h"
#include "main_window/matchday_texts.h"
#include "main_window/twips.h"
#include "settings/qt_ansi.h"
#include "settings/settings_keys.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace rav {
namespace {

template <typename Array>
auto* At(Array& array, int index) {
    return array[static_cast<std::size_t>(index)];
}

QString Number(int value) {
    return QString::number(value);
}

} // namespace

// Changes a league list's selection with its signals blocked, then calls the click handler
// directly, so the handler runs once per call, whether or not the index changed.
void frmMain::SelectLeagueEntry(int list, int entry) {
    {
        const QSignalBlocker blocker(At(cmbLiga, list));
        At(cmbLiga, list)->setCurrentIndex(entry);
    }
    cmbLiga_Click(list);
}

// Matchday lists work the same way: blocked signals, then one direct call of cmbDays_Click.
void frmMain::SelectDayEntry(int list, int entry) {
    {
        const QSignalBlocker blocker(At(cmbDays, list));
        At(cmbDays, list)->setCurrentIndex(entry);
    }
    cmbDays_Click(list);
}

// The two league lists mirror each other: index is the list that changed (0 or 1), other is its
// twin. An empty list, where currentIndex gives -1, does nothing.
void frmMain::cmbLiga_Click(int index) {
    const int other = 1 - index;
    const int entry = At(cmbLiga, index)->currentIndex();
    if (entry < 0) {
        return;
    }
    if (At(cmbLiga, other)->currentIndex() != entry) {
        // The other list's click follows and, with both lists agreeing, switches the league.
        SelectLeagueEntry(other, entry);
        return;
    }
    // The entry's item data holds the league id, so the order of the entries need not follow the
    // ids.
    SwitchLeague(At(cmbLiga, index)->itemData(entry).toInt());
}

// Returns false without drawing when the league is already shown or the id is not a league.
// Otherwise it draws the league, stores it as the last league and puts the hover frame back on the
// first row.
bool frmMain::SwitchLeague(int leagueId) {
    if (leagueId == currentLeague_ || !IsLeagueId(leagueId)) {
        return false;
    }
    currentLeague_ = leagueId;
    const bool result = UpdateData(leagueId);
    WriteSetting(services_.Store, LastLeagueKey, std::to_string(leagueId));
    HighlightRow(0);
    return result;
}

bool frmMain::UpdateData(int leagueId) {
    FillMatchdayLists(leagueId);
    // Logos of every league are hidden first; only the used slots of this league are shown again
    // below.
    for (QLabel* logo : imgTeam) {
        logo->hide();
    }
    const StandingsTable table =
        ComputeStandings(services_.Season, leagueId, -1, services_.Today());
    // Rows are walked by rank: row r shows rank r+1, and the slot holding that rank decides, by
    // having a team name, whether the row and the slot's logo are visible. A rank no slot holds
    // leaves its row as it was.
    for (int r = 0; r < TableRows; ++r) {
        const int slot = SlotOfRank(table, r + 1);
        if (slot < 0) {
            continue;
        }
        const bool used = !table[static_cast<std::size_t>(slot)].Name.empty();
        SetRowVisible(r, used);
        At(imgTeam, leagueId * MaxTeamSlots + slot)->setVisible(used);
    }
    // -1 lets ShowMatchday find the current matchday itself.
    int matchday = -1;
    ShowMatchday(leagueId, matchday);
    return true;
}

// Signals are blocked so that clearing and filling do not fire cmbDays_Click. Matchday n becomes
// entry n-1 in both lists. Filling stops at the first matchday whose first match has no kick-off,
// so no later matchday is listed.
void frmMain::FillMatchdayLists(int leagueId) {
    const QSignalBlocker block0(cmbDays[0]);
    const QSignalBlocker block1(cmbDays[1]);
    cmbDays[0]->clear();
    cmbDays[1]->clear();
    for (int n = 1; n <= MaxMatchdays; ++n) {
        if (services_.Season.MatchAt(leagueId, n, 0).KickOff.empty()) {
            break;
        }
        cmbDays[0]->addItem(ToQString(LongMatchdayEntry(services_.Season, leagueId, n)));
        cmbDays[1]->addItem(ToQString(ShortMatchdayEntry(n)));
    }
}

// matchday is passed in and out: -1 is replaced by the current matchday, and the clamped value
// goes back to the caller.
void frmMain::ShowMatchday(int leagueId, int& matchday) {
    if (matchday == -1) {
        matchday = FindCurrentMatchday(services_.Season, leagueId, false, services_.Today());
    }
    const int count = cmbDays[0]->count();
    if (count == 0) {
        SetFixturesAvailable(false);
    } else {
        SetFixturesAvailable(true);
        // A matchday the lists do not hold cannot be selected; the nearest one they hold is.
        matchday = std::clamp(matchday, 1, count);
        // A list that shows another entry is set, and its click handler re-enters this method with
        // currentLeague_; returning here means only the innermost call, with both lists agreeing,
        // draws. Example: matchday 40 with 34 entries clamps to 34; list 0 moves to entry 33, then
        // list 1, and the third call draws.
        if (cmbDays[0]->currentIndex() != matchday - 1) {
            SelectDayEntry(0, matchday - 1);
            return;
        }
        if (cmbDays[1]->currentIndex() != matchday - 1) {
            SelectDayEntry(1, matchday - 1);
            return;
        }
    }

    ++matchdayDraws_;
    DrawPanelSlots(leagueId, matchday);
    StandingsTable now = ComputeStandings(services_.Season, leagueId, matchday, services_.Today());
    // On matchday 1 this empty table is never read, because rank changes are only computed from
    // matchday 2.
    StandingsTable before{};
    if (matchday > 1) {
        before = ComputeStandings(services_.Season, leagueId, matchday - 1, services_.Today());
    }
    ctrStatusProgress->SetText(std::string_view("Zeige Daten..."));
    for (int r = 0; r < TableRows; ++r) {
        DrawTableRow(r, leagueId, matchday, now, before);
    }
    ctrStatusProgress->SetText(std::string_view("Fertig"));
    ctrStatusProgress->SetCurProgress(0);
    // The wait notice stays up only until the first matchday is drawn.
    lblWait->hide();
    lblCurDay->setText(ToQString(CurrentDayCaption(matchday)));
    SetPendingChanges(false);
}

void frmMain::SetFixturesAvailable(bool available) {
    fraPlaydaysNotAvailable->setVisible(!available);
    SetCommandEnabled(cmdUpdateTable, available);
    SetCommandEnabled(cmdPrintDay, available);
    SetCommandEnabled(cmdPrintTableDay, available);
    // The panel's buttons are the default only while the panel is open; closed, Enter must
    // not reach a button the user cannot see ("Aktuelle Tabelle" stays the default).
    if (IsPanelOpen()) {
        SetDefaultButton(cmdUpdateTable, available);
        SetDefaultButton(cmdDownloadDays[1], !available);
    }
}

// Match slot k owns result boxes 2k (home) and 2k+1 (away) and fixture line k; for example, slot 3
// uses boxes 6 and 7. Slots from MatchesPerMatchday on are hidden and emptied.
void frmMain::DrawPanelSlots(int leagueId, int matchday) {
    const int used = MatchesPerMatchday(leagueId);
    for (int k = 0; k < MaxMatchSlots; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        QLineEdit* home = txtResults[2 * ki];
        QLineEdit* away = txtResults[2 * ki + 1];
        const bool shown = k < used;
        home->setVisible(shown);
        away->setVisible(shown);
        lblResultColon[ki]->setVisible(shown);
        // Without a matchday, that is below 1, every line and box of the slot is emptied.
        if (!shown || matchday < 1) {
            txtDays[ki]->clear();
            home->clear();
            away->clear();
            continue;
        }
        const Match& match = services_.Season.MatchAt(leagueId, matchday, k);
        // A slot without a readable kick-off (an unused slot) shows an empty line rather
        // than the line of a previously shown matchday.
        const auto date = KickOffDate(match.KickOff);
        txtDays[ki]->setText(date ? ToQString(FixtureLine(match, WeekdayAbbreviation(*date)))
                                  : QString());
        // An unplayed match shows empty boxes, not 0:0.
        home->setText(match.Played ? Number(match.HomeGoals) : QString());
        away->setText(match.Played ? Number(match.AwayGoals) : QString());
    }
}

// Deduction markers are handled before the rank lookup, with row used as the team slot. So each
// slot's marker is set on every draw, even when its row returns early below.
void frmMain::DrawTableRow(int row, int leagueId, int matchday, const StandingsTable& now,
                           const StandingsTable& before) {
    const Team& team = services_.Season.TeamAt(leagueId, row);
    ClickableLabel* marker = At(lblMinusPoints, row);
    // A deduction shows from the matchday the league decided it on, like the points it takes.
    const bool deducted = team.PointDeduction != 0 && team.CorrectionsApplyAfter(matchday);
    marker->setVisible(deducted);
    if (deducted) {
        marker->setToolTip(ToQString(DeductionTooltip(team.PointDeduction)));
    }

    // If no slot holds rank row+1, the row keeps the texts and colours it had.
    const int slot = SlotOfRank(now, row + 1);
    if (slot < 0) {
        return;
    }
    const StandingsRow& entry = now[static_cast<std::size_t>(slot)];
    At(lblTeamName, row)->setText(ToQString(entry.Name));
    At(lblGames, row)->setText(Number(entry.GamesPlayed));
    At(lblWon, row)->setText(Number(entry.Won));
    At(lblDrawn, row)->setText(Number(entry.Drawn));
    At(lblLost, row)->setText(Number(entry.Lost));
    At(lblGoalsFor, row)->setText(Number(entry.GoalsFor));
    At(lblGoalsAgainst, row)->setText(Number(entry.GoalsAgainst));
    At(lblGoalDiff, row)->setText(Number(entry.GoalDifference));
    At(lblPoints, row)->setText(Number(entry.Points));
    At(lblPlace, row)->setText(Number(entry.Rank));

    // The slot's logo and deduction marker move to the row's height and keep their x. Example: row
    // 3 gives 1545 + 3 × 360 = 2625 twips, 175 pixels; league 2, slot 5 uses logo 2 × MaxTeamSlots
    // + 5.
    QLabel* logo = At(imgTeam, leagueId * MaxTeamSlots + slot);
    const int logoTop = Px(layout::LogoTop + row * layout::RowPitch);
    logo->move(logo->x(), logoTop);
    At(lblMinusPoints, slot)->move(At(lblMinusPoints, slot)->x(), logoTop);

    // A highlighted team's colours replace the zone colour of its rank.
    if (IsHighlightedTeam(leagueId, entry.Name)) {
        SetRowColours(row, HighlightBackColour, HighlightTextColour);
    } else {
        SetRowColours(row, ColourValue(RowColour(leagueId, row + 1)), NormalTextColour);
    }

    RankChange change = RankChange::Unchanged;
    if (matchday > 1) {
        change = RankChangeOf(matchday, before[static_cast<std::size_t>(slot)].Rank, entry.Rank);
    }
    // The RankChange value indexes the picture in Image4, and is also kept as a property on the
    // label, so it can be read back without comparing pixmaps.
    At(imgDiff, row)->setPixmap(At(Image4, static_cast<int>(change))->pixmap());
    At(imgDiff, row)->setProperty("rankChange", static_cast<int>(change));
}

void frmMain::SetRowVisible(int row, bool visible) {
    // These are the row's eleven cells, its back strip and its rank-change picture. Casting the
    // first two entries fixes the braced list's element type as QLabel*.
    for (QLabel* cell :
         {static_cast<QLabel*>(At(lblPlace, row)), static_cast<QLabel*>(At(lblTeamName, row)),
          At(lblGames, row), At(lblWon, row), At(lblDrawn, row), At(lblLost, row),
          At(lblGoalsFor, row), At(lblGoalColon, row), At(lblGoalsAgainst, row),
          At(lblGoalDiff, row), At(lblPoints, row), At(lblLineBack, row), At(imgDiff, row)}) {
        cell->setVisible(visible);
    }
}

// The back colour goes to the strip's Window role, the text colour to the WindowText role of the
// eleven cells; both arrive as 32-bit values and ColourOf converts them.
void frmMain::SetRowColours(int row, std::uint32_t back, std::uint32_t text) {
    QPalette backPalette = At(lblLineBack, row)->palette();
    backPalette.setColor(QPalette::Window, ColourOf(back));
    At(lblLineBack, row)->setPalette(backPalette);
    for (QLabel* cell :
         {static_cast<QLabel*>(At(lblPlace, row)), static_cast<QLabel*>(At(lblTeamName, row)),
          At(lblGames, row), At(lblWon, row), At(lblDrawn, row), At(lblLost, row),
          At(lblGoalsFor, row), At(lblGoalColon, row), At(lblGoalsAgainst, row),
          At(lblGoalDiff, row), At(lblPoints, row)}) {
        QPalette palette = cell->palette();
        palette.setColor(QPalette::WindowText, ColourOf(text));
        cell->setPalette(palette);
    }
}

void frmMain::cmbDays_Click(int index) {
    // An empty list gives index -1, so matchday 0, and nothing is drawn.
    int matchday = At(cmbDays, index)->currentIndex() + 1;
    if (matchday < 1) {
        return;
    }
    ShowMatchday(currentLeague_, matchday);
}

void frmMain::cmdShowCurTable_Click() {
    int matchday = -1;
    ShowMatchday(currentLeague_, matchday);
}

void frmMain::HighlightRow(int row) {
    // Example: row 2 gives 1560 + 2 × 360 = 2280 twips, 152 pixels. Only the frame's y changes.
    const int top = Px(layout::HighlightTop + layout::RowPitch * row);
    if (Shape1->y() != top) {
        Shape1->move(Shape1->x(), top);
    }
}

void frmMain::lblMinusPoints_Click(int slot) {
    // slot names a team of the league shown now; with no link nothing opens.
    const std::string& link = services_.Season.TeamAt(currentLeague_, slot).DeductionLink;
    if (link.empty()) {
        return;
    }
    services_.Ui.OpenUrl(ToQString(link), QCoreApplication::applicationDirPath());
}

} // namespace rav
