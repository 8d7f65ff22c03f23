// The main window's commands: the buttons that open other windows or web pages, the download
// of the shown league, the default button, and the window-wide keys and hover feedback.

#include "data_service/endpoints.h"
#include "main_window/frm_main.h"
#include "settings/qt_ansi.h"
#include "windows/frm_info.h"
#include "windows/frm_options.h"
#include "windows/frm_update.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rav {

// Keeps at most one button marked as default through this method. Setting a new one clears the
// flag on the previous one, and clearing the tracked one forgets it. Clearing a button that isn't
// tracked only resets that button's own flag.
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

// Maps a button to the availability flag that gates it. The three print buttons share one flag,
// and any button not listed here counts as available.
bool frmMain::IsCommandAvailable(const QPushButton* button) const {
    if (button == cmdStatistics) {
        return availability_.Statistics;
    }
    if (button == cmdHTMLExport) {
        return availability_.HtmlExport;
    }
    if (button == cmdExport) {
        return availability_.DataExport;
    }
    if (button == cmdPrintTable || button == cmdPrintDay || button == cmdPrintTableDay) {
        return availability_.Printing;
    }
    return true;
}

// A command is enabled only when the caller wants it and its availability flag allows it, so a
// gated command stays off however often callers enable it.
void frmMain::SetCommandEnabled(QPushButton* button, bool enabled) {
    button->setEnabled(enabled && IsCommandAvailable(button));
}

// Stores the flags, then recomputes the gated buttons from the panel state. With the panel open,
// statistics and table print go off, and the two matchday prints also need the fixtures shown,
// which is when the not-available frame is hidden. The two exports depend on their flags alone.
void frmMain::SetAvailability(const CommandAvailability& availability) {
    availability_ = availability;
    const bool open = IsPanelOpen();
    const bool fixtures = fraPlaydaysNotAvailable->isHidden();
    SetCommandEnabled(cmdHTMLExport, true);
    SetCommandEnabled(cmdExport, true);
    SetCommandEnabled(cmdStatistics, !open);
    SetCommandEnabled(cmdPrintTable, !open);
    SetCommandEnabled(cmdPrintDay, open && fixtures);
    SetCommandEnabled(cmdPrintTableDay, open && fixtures);
}

// Returns false when there is no default button or it is disabled, so key handlers can pass Enter
// on instead of swallowing it.
bool frmMain::PressDefaultButton() {
    if (defaultButton_ == nullptr || !defaultButton_->isEnabled()) {
        return false;
    }
    defaultButton_->click();
    return true;
}

void frmMain::RunModal(QDialog& window) {
    // An injected runner, when one is set, takes the place of the dialog's own blocking exec.
    if (services_.RunModal) {
        services_.RunModal(window);
    } else {
        window.exec();
    }
}

void frmMain::ShowWaitNotice() {
    lblWait->setText(QStringLiteral("Tabelle wird aktualisiert\nBitte warten..."));
    lblWait->show();
    lblWait->raise();
}

bool frmMain::DownloadLeague(int leagueId, bool redraw, int revision) {
    ShowWaitNotice();
    // Lets the wait notice paint before the load blocks the event loop.
    QCoreApplication::processEvents();
    const bool loaded = loader_->LoadLeagueData(leagueId, true, revision);
    // The lists and the matchday are redrawn only after a successful load that asked for a redraw;
    // -1 goes in as the matchday.
    if (loaded && redraw) {
        FillMatchdayLists(leagueId);
        int matchday = -1;
        ShowMatchday(leagueId, matchday);
    }
    // Reached whether or not the load succeeded, so the wait notice never stays up.
    ctrStatusProgress->SetText(std::string_view("Fertig"));
    lblWait->hide();
    return loaded;
}

void frmMain::cmdDownloadDays_Click(int index) {
    // Every download button loads the current league with revision -1. The index only picks which
    // button is disabled; that button stays disabled, with the wait cursor shown, until the load
    // returns.
    QPushButton* button = cmdDownloadDays[static_cast<std::size_t>(index)];
    button->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DownloadLeague(currentLeague_, true, -1);
    QApplication::restoreOverrideCursor();
    button->setEnabled(true);
}

void frmMain::cmdPreferences_Click() {
    frmOptions window(services_.Store, services_.Settings, this);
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

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape toggles the panel whatever widget has the focus, and the key is consumed.
        if (key->key() == Qt::Key_Escape) {
            RequestPanelToggle();
            return true;
        }
        const int box = BoxIndex(watched);
        // Keys in a result box, Enter included, go to the box handler, whose return value decides
        // whether the key is consumed.
        if (box >= 0) {
            return FilterResultKey(box, key);
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A focused command is the one the user means; elsewhere Enter means the default.
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                if (button->isEnabled()) {
                    button->click();
                }
                // Enter on a focused button is consumed even when the button is disabled, so it
                // never falls through to the default button.
                return true;
            }
            return PressDefaultButton();
        }
        break;
    }
    case QEvent::FocusIn:
        if (const int box = BoxIndex(watched); box >= 0) {
            txtResults_GotFocus(box);
        }
        break;
    case QEvent::FocusOut:
        if (const int box = BoxIndex(watched); box >= 0) {
            txtResults_LostFocus(box);
        }
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        // Widgets carrying a tableRow property name their row directly. Difference pictures have
        // no such property and derive their row from their position.
        if (const QVariant row = watched->property("tableRow"); row.isValid()) {
            HighlightRow(row.toInt());
        } else if (const auto* widget = qobject_cast<QWidget*>(watched);
                   widget != nullptr && widget->objectName().startsWith(u"imgDiff_")) {
            // The picture sits 60 twips below its row's highlight position.
            const double top = widget->y() * 15.0;
            // Pixels times 15 give twips, and rows lie 360 twips apart counting from 1560.
            // Example: a picture at y 132 px is at 1980 twips; (1980 − 1560) / 360 ≈ 1.17, which
            // rounds to row 1.
            HighlightRow(static_cast<int>(std::lround((top - 1560.0) / 360.0)));
        }
        break;
    default:
        break;
    }
    // Focus and hover events are only observed here; they, like unhandled keys, still reach the
    // base filter.
    return QWidget::eventFilter(watched, event);
}

void frmMain::mouseMoveEvent(QMouseEvent* event) {
    // Moving over the window itself, outside any child, puts the header strip back to rest.
    SetDayMenuHighlight(false);
    QWidget::mouseMoveEvent(event);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Window-level fallback for keys no filter took: Escape toggles the panel and Enter presses
    // the default button if one is usable. Anything else, including Enter with no usable default,
    // goes to the base handler.
    if (event->key() == Qt::Key_Escape) {
        RequestPanelToggle();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && PressDefaultButton()) {
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace rav
