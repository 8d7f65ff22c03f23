// The result boxes of the matchday panel: digits only, the focus colour, the pending-changes
// colour of the apply button, and applying the typed results.

#include "core/catalogue.h"
#include "data_service/league_cache.h"
#include "main_window/frm_main.h"
#include "main_window/main_window_widgets.h"
#include "main_window/result_entry.h"
#include "main_window/twips.h"
#include "settings/qt_ansi.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace rav {
namespace {

void SetBoxBackground(QLineEdit* box, std::uint32_t colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, ColourOf(colour));
    box->setPalette(palette);
}

} // namespace

bool frmMain::FilterResultKey(int /*box*/, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ApplyResults();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab types a character too, but here it moves the focus as in every other control.
        return false;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty() || event->key() == Qt::Key_Delete) {
        // Keys that type nothing (arrows, Delete) keep their usual meaning.
        return false;
    }
    const bool digit =
        text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
    return !digit;
}

void frmMain::txtResults_GotFocus(int box) {
    QLineEdit* edit = txtResults[static_cast<std::size_t>(box)];
    SetBoxBackground(edit, ResultFocusColour);
    // After the event: a mouse click that gave the focus would otherwise clear the selection.
    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    edit->selectAll();
}

void frmMain::txtResults_LostFocus(int box) {
    SetBoxBackground(txtResults[static_cast<std::size_t>(box)], 16777215);
}

void frmMain::txtResults_Change(int /*box*/) {
    SetPendingChanges(true);
}

void frmMain::SetPendingChanges(bool pending) {
    pendingChanges_ = pending;
    if (pending) {
        QPalette palette = cmdUpdateTable->palette();
        palette.setColor(QPalette::Button, ColourOf(PendingChangesColour));
        cmdUpdateTable->setPalette(palette);
        cmdUpdateTable->SetFillColour(ColourOf(PendingChangesColour));
    } else {
        cmdUpdateTable->setPalette(QPalette());
        cmdUpdateTable->SetFillColour(std::nullopt);
    }
}

void frmMain::ApplyResults() {
    int matchday = cmbDays[0]->currentIndex() + 1;
    const int league = currentLeague_;
    if (matchday < 1 || !IsLeagueId(league)) {
        return;
    }
    std::array<std::string, ResultBoxCount> boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = ToAnsi(txtResults[i]->text());
    }
    ApplyResultTexts(services_.Season, league, matchday, boxes);
    ShowMatchday(league, matchday);
    SaveLeagueCache(services_.Store, services_.Season, league);
    SetPendingChanges(false);
}

} // namespace rav
