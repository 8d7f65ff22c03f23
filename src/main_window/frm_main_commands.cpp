// The main window's commands: the buttons that open other windows, print or open web pages,
// the download of the shown league, the default button, the window-wide keys and hover
// feedback, and the busy state while the server is asked.

#include "components/print_selection.h"
#include "data_service/endpoints.h"
#include "main_window/command_column.h"
#include "main_window/frm_main.h"
#include "main_window/matchday_panel.h"
#include "main_window/result_boxes.h"
#include "settings/qt_ansi.h"
#include "windows/frm_info.h"
#include "windows/frm_options.h"
#include "windows/frm_update.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace rav {
namespace {

// Return is the main keyboard key and Enter the keypad one; both count.
bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

// Keeps at most one recorded default across all parts. Setting a default clears the previous one,
// while clearing a button only forgets the record if that button was recorded. In FinishOpening,
// clearing cmdShowCurTable empties the record, then cmdUpdateTable becomes the recorded default.
void frmMain::SetDefaultButton(QPushButton* button, bool isDefault) {
    button->setDefault(isDefault);
    if (isDefault) {
        if (defaultButton_ != nullptr && defaultButton_ != button) {
            defaultButton_->setDefault(false);
        }
        defaultButton_ = button;
    } else if (defaultButton_ == button) {
        defaultButton_ = nullptr;
    }
}

// Only statistics, HTML export and data export depend on a window function in services_; every
// other button counts as available.
bool frmMain::IsCommandAvailable(const QPushButton* button) const {
    if (button == column_->cmdStatistics()) {
        return static_cast<bool>(services_.Windows.Statistics);
    }
    if (button == column_->cmdHTMLExport()) {
        return static_cast<bool>(services_.Windows.HtmlExport);
    }
    if (button == column_->cmdExport()) {
        return static_cast<bool>(services_.Windows.DataExport);
    }
    return true;
}

// Because availability is ANDed in, enabling can never turn on a command whose window function is
// empty.
void frmMain::SetCommandEnabled(QPushButton* button, bool enabled) {
    button->setEnabled(enabled && IsCommandAvailable(button));
}

// Returns false when there is no default or it is disabled, so the key falls through to normal
// handling.
bool frmMain::PressDefaultButton() {
    if (defaultButton_ == nullptr || !defaultButton_->isEnabled()) {
        return false;
    }
    defaultButton_->click();
    return true;
}

// Falls back to a plain exec when no RunModal function was given.
void frmMain::RunModal(QDialog& window) {
    if (services_.RunModal) {
        services_.RunModal(window);
    } else {
        window.exec();
    }
}

frmMain::BusyScope::BusyScope(frmMain& window)
    : window_(window) {
    window_.EnterBusy();
}

frmMain::BusyScope::~BusyScope() {
    window_.LeaveBusy();
}

void frmMain::EnterBusy() {
    // Post-increment: only the outermost scope (depth 0 to 1) saves the focus and disables the
    // parts; nested scopes only count.
    if (busyDepth_++ > 0) {
        return;
    }
    focusBeforeBusy_ = focusWidget();
    // Disabling the parts keeps each control's own state: what the operation enables or
    // disables meanwhile takes effect when the parts come back.
    column_->setEnabled(false);
    panel_->setEnabled(false);
    // Override cursors stack, so this is matched by exactly one restore when the outermost scope
    // ends.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void frmMain::LeaveBusy() {
    // Pre-decrement: only the scope that brings the depth back to 0 re-enables the parts.
    if (--busyDepth_ > 0) {
        return;
    }
    column_->setEnabled(true);
    panel_->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // The QPointer is null if the widget was destroyed meanwhile. Focus returns only to a widget
    // that is still enabled and visible.
    if (QWidget* focus = focusBeforeBusy_.data(); focus != nullptr) {
        if (focus->isEnabled() && focus->isVisible()) {
            focus->setFocus(Qt::OtherFocusReason);
        }
    }
}

void frmMain::ShowWaitNotice() {
    column_->ShowWaitNotice();
}

bool frmMain::DownloadLeague(int leagueId, bool redraw, int revision) {
    // The busy state covers the load and the redraw, and ends when the function returns.
    const BusyScope busy(*this);
    ShowWaitNotice();
    // Lets the wait notice paint before the load blocks.
    QCoreApplication::processEvents();
    const bool loaded = loader_->LoadLeagueData(leagueId, true, revision);
    if (loaded && redraw) {
        FillMatchdayLists(leagueId);
        // Passing -1 makes ShowMatchday search for the current matchday.
        int matchday = -1;
        ShowMatchday(leagueId, matchday);
    }
    status_->SetText(std::string_view("Fertig"));
    column_->HideWaitNotice();
    return loaded;
}

void frmMain::cmdDownloadDays_Click(int /*index*/) {
    DownloadLeague(currentLeague_, true, -1);
}

void frmMain::PrintShown(bool printTable, bool printMatchday) {
    // Taken at the moment of printing, so Matchday is 0 when the lists are empty.
    const ShownMatchday shown = Shown();
    PrintSelection(shown.Matchday, shown.LeagueId, printTable, printMatchday, services_.Season,
                   services_.Ui, services_.Dialogs, services_.Now(), QLocale());
}

void frmMain::cmdPrintDay_Click() {
    PrintShown(false, true);
}

void frmMain::cmdPrintTable_Click() {
    PrintShown(true, false);
}

void frmMain::cmdPrintTableDay_Click() {
    PrintShown(true, true);
}

void frmMain::OpenCommandWindow(const std::function<void(const CommandContext&)>& window) {
    if (!window) {
        return;
    }
    // The context is built fresh on each call. RedrawLeague reads currentLeague_ when invoked, not
    // when built, and runs UpdateData for it.
    window({*this, Shown(), *loader_, [this] { UpdateData(currentLeague_); },
            [this](QDialog& dialog) { RunModal(dialog); }});
}

void frmMain::cmdStatistics_Click() {
    OpenCommandWindow(services_.Windows.Statistics);
}

void frmMain::cmdHTMLExport_Click() {
    OpenCommandWindow(services_.Windows.HtmlExport);
}

void frmMain::cmdExport_Click() {
    OpenCommandWindow(services_.Windows.DataExport);
}

void frmMain::cmdPreferences_Click() {
    // The window lives on the stack, parented to the main window, and is destroyed once RunModal
    // returns.
    frmOptions window(services_.Store, services_.Settings, services_.Ui, this);
    RunModal(window);
}

void frmMain::cmdUpdateProgram_Click() {
    frmUpdate window(services_.Http, this, services_.Ui);
    RunModal(window);
}

void frmMain::cmdInfo_Click() {
    frmInfo window(this, services_.Ui);
    RunModal(window);
}

void frmMain::cmdReportBug_Click() {
    services_.Ui.OpenUrl(ToQString(ReportUrl()), QString());
}

void frmMain::lblInfoURL_Click() {
    services_.Ui.OpenUrl(ToQString(HomepageUrl()), QString());
}

void frmMain::imgTeamLogo_Click() {
    services_.Ui.OpenUrl(ToQString(FanclubUrl()), QString());
}

// Escape is always consumed, even while busy, when RequestPanelToggle ignores it. Enter on a
// result box is left to the box. Enter on a focused button clicks it if enabled and is consumed
// either way. Enter anywhere else goes to the default button. Any other key returns false.
bool frmMain::HandleKey(QObject* target, const QKeyEvent& key) {
    if (key.key() == Qt::Key_Escape) {
        RequestPanelToggle();
        return true;
    }
    // A result box applies its results on Enter by itself.
    if (!IsEnter(key) || qobject_cast<ResultBox*>(target) != nullptr) {
        return false;
    }
    // A focused command is the one the user means; elsewhere Enter means the default.
    if (auto* button = qobject_cast<QPushButton*>(target)) {
        if (button->isEnabled()) {
            button->click();
        }
        return true;
    }
    return PressDefaultButton();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Every key press in a watched child passes here with that child as target; returning true
    // stops its delivery.
    if (event->type() == QEvent::KeyPress && HandleKey(watched, *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::mouseMoveEvent(QMouseEvent* event) {
    panel_->SetDayMenuHighlight(false);
    QWidget::mouseMoveEvent(event);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // For keys reaching the window itself the target is the window, so Enter goes to the default
    // button.
    if (!HandleKey(this, *event)) {
        QWidget::keyPressEvent(event);
    }
}

} // namespace rav
