// Drawing a league and a matchday: the twin league and matchday lists kept in step, the table
// with its zone marks and the panel's fixtures.

#include "core/catalogue.h"
#include "core/matchday_search.h"
#include "core/standings.h"
#include "data_service/store_messages.h"
#include "main_window/command_column.h"
#include "main_window/frm_main.h"
#include "main_window/matchday_panel.h"
#include "main_window/matchday_texts.h"
#include "main_window/result_boxes.h"
#include "main_window/standings_view.h"
#include "main_window/zone_marker_job.h"
#include "settings/qt_ansi.h"
#include "settings/settings_keys.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalBlocker>

namespace rav {
namespace {

// Twin arrays are indexed with an int 0 or 1; this converts it for std::array.
template <typename Array>
auto* At(Array& array, int index) {
    return array[static_cast<std::size_t>(index)];
}

} // namespace

// The blocker lives only in the inner scope, so the list's index signals are suppressed while
// setting the entry. The click handler then runs exactly once after the blocker is gone.
void frmMain::SelectLeagueEntry(int list, int entry) {
    {
        const QSignalBlocker blocker(At(leagueLists_, list));
        At(leagueLists_, list)->setCurrentIndex(entry);
    }
    cmbLiga_Click(list);
}

void frmMain::SelectDayEntry(int list, int entry) {
    {
        const QSignalBlocker blocker(At(dayLists_, list));
        At(dayLists_, list)->setCurrentIndex(entry);
    }
    cmbDays_Click(list);
}

// Keeps the twins in step. Say the user picks entry 3 in list 1 while list 0 shows 1:
// SelectLeagueEntry(0, 3) runs cmbLiga_Click(0), which finds both at 3 and switches once.
void frmMain::cmbLiga_Click(int index) {
    const int other = 1 - index;
    const int entry = At(leagueLists_, index)->currentIndex();
    // An empty list gives -1, and nothing happens.
    if (entry < 0) {
        return;
    }
    if (At(leagueLists_, other)->currentIndex() != entry) {
        // The other list's click follows and, with both lists agreeing, switches the league.
        SelectLeagueEntry(other, entry);
        return;
    }
    SwitchLeague(At(leagueLists_, index)->itemData(entry).toInt());
}

bool frmMain::SwitchLeague(int leagueId) {
    // Choosing the shown league again, or an invalid id, returns false without a redraw or a saved
    // setting.
    if (leagueId == currentLeague_ || !IsLeagueId(leagueId)) {
        return false;
    }
    currentLeague_ = leagueId;
    const bool result = UpdateData(leagueId);
    // A failed save is reported but the switch stands.
    if (!WriteSetting(services_.Store, LastLeagueKey, std::to_string(leagueId))) {
        ShowSaveFailedMessage(services_.Store, services_.Ui);
    }
    HighlightRow(0);
    return result;
}

// Draws the full table with matchday -1, then the current matchday. It always returns true.
bool frmMain::UpdateData(int leagueId) {
    FillMatchdayLists(leagueId);
    table_->ShowLeague(leagueId,
                       ComputeStandings(services_.Season, leagueId, -1, services_.Today()));
    int matchday = -1;
    ShowMatchday(leagueId, matchday);
    return true;
}

// Both lists are blocked and rebuilt together, so they hold the same count. The loop stops at the
// first matchday whose first match has no kick-off, giving at most MaxMatchdays entries.
void frmMain::FillMatchdayLists(int leagueId) {
    const QSignalBlocker block0(dayLists_[0]);
    const QSignalBlocker block1(dayLists_[1]);
    dayLists_[0]->clear();
    dayLists_[1]->clear();
    for (int n = 1; n <= MaxMatchdays; ++n) {
        if (services_.Season.MatchAt(leagueId, n, 0).KickOff.empty()) {
            break;
        }
        dayLists_[0]->addItem(ToQString(LongMatchdayEntry(services_.Season, leagueId, n)));
        dayLists_[1]->addItem(ToQString(ShortMatchdayEntry(n)));
    }
}

// matchday is in and out: -1 is replaced by the searched matchday, then clamped to the list. When
// a list is not on that entry, SelectDayEntry re-enters here through cmbDays_Click and this call
// returns; drawing happens in the innermost call. With 34 entries and a search result of 40,
// matchday becomes 34. List 0 is set to index 33, and the nested call sets list 1, then draws.
void frmMain::ShowMatchday(int leagueId, int& matchday) {
    if (matchday == -1) {
        matchday = FindCurrentMatchday(services_.Season, leagueId, false, services_.Today());
    }
    const int count = dayLists_[0]->count();
    if (count == 0) {
        SetFixturesAvailable(false);
    } else {
        SetFixturesAvailable(true);
        // A matchday the lists do not hold cannot be selected; the nearest one they hold is.
        matchday = std::clamp(matchday, 1, count);
        if (dayLists_[0]->currentIndex() != matchday - 1) {
            SelectDayEntry(0, matchday - 1);
            return;
        }
        if (dayLists_[1]->currentIndex() != matchday - 1) {
            SelectDayEntry(1, matchday - 1);
            return;
        }
    }

    panel_->Results().ShowMatchday(services_.Season, leagueId, matchday);
    const StandingsTable now =
        ComputeStandings(services_.Season, leagueId, matchday, services_.Today());
    // Matchday 1 has no previous table, so an empty one is compared against.
    StandingsTable before{};
    if (matchday > 1) {
        before = ComputeStandings(services_.Season, leagueId, matchday - 1, services_.Today());
    }
    status_->SetText(std::string_view("Zeige Daten..."));
    table_->DrawMatchday(services_.Season, leagueId, matchday, now, before);
    FollowZoneMarkers(leagueId, matchday);
    status_->SetText(std::string_view("Fertig"));
    status_->SetCurProgress(0);
    column_->HideWaitNotice();
    column_->SetMatchdayCaption(ToQString(CurrentDayCaption(matchday)));
    // After a redraw the boxes show stored results, so nothing counts as pending.
    panel_->MarkPendingChanges(false);
    Q_EMIT matchdayShown(leagueId, matchday);
}

void frmMain::FollowZoneMarkers(int leagueId, int matchday) {
    // The matchday is recorded for DrawZoneMarkers. A computation starts only when Follow returns
    // a request; the markers held so far are drawn at once.
    zoneMarkersFor_ = {leagueId, matchday};
    if (auto request = zoneMarkers_.Follow(services_.Season, leagueId)) {
        zoneJob_->Start(std::move(*request));
    }
    DrawZoneMarkers();
}

void frmMain::ZoneMarkersComputed(int generation, const std::vector<ZoneMarker>& markers) {
    // Accept decides from the generation whether these markers are taken; only then are they drawn
    // and the signal emitted.
    if (zoneMarkers_.Accept(generation, markers)) {
        DrawZoneMarkers();
        Q_EMIT zoneMarkersShown(zoneMarkersFor_.LeagueId);
    }
}

void frmMain::DrawZoneMarkers() {
    const bool now =
        ZoneMarksApply(services_.Season, zoneMarkersFor_.LeagueId, zoneMarkersFor_.Matchday);
    // When ZoneMarksApply is false the table gets an empty list and shows no marks.
    table_->ShowZoneMarkers(now ? zoneMarkers_.Markers() : std::vector<ZoneMarker>{});
}

void frmMain::SetFixturesAvailable(bool available) {
    panel_->SetFixturesAvailable(available);
    SetCommandEnabled(panel_->cmdUpdateTable(), available);
    SetCommandEnabled(panel_->cmdPrintDay(), available);
    SetCommandEnabled(panel_->cmdPrintTableDay(), available);
    // The panel's buttons are the default only while the panel is open; closed, Enter must
    // not reach a button the user cannot see ("Aktuelle Tabelle" stays the default).
    if (IsPanelOpen()) {
        SetDefaultButton(panel_->cmdUpdateTable(), available);
        // This is the same button as downloadButtons_[1]: without fixtures, Enter downloads.
        SetDefaultButton(panel_->cmdDownloadDays(), !available);
    }
}

void frmMain::cmbDays_Click(int index) {
    // An empty list gives index -1, so matchday 0, and nothing is drawn.
    int matchday = At(dayLists_, index)->currentIndex() + 1;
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
    table_->HighlightRow(row);
}

void frmMain::lblMinusPoints_Click(int slot) {
    // Nothing opens for a team whose deduction link is empty; otherwise the link opens with the
    // program's directory as second argument.
    const std::string& link = services_.Season.TeamAt(currentLeague_, slot).DeductionLink;
    if (link.empty()) {
        return;
    }
    services_.Ui.OpenUrl(ToQString(link), QCoreApplication::applicationDirPath());
}

} // namespace rav
