// The window's side of the matchday panel: toggle requests, and the swap of the active control
// set when the panel arrives at either end.

#include "main_window/command_column.h"
#include "main_window/frm_main.h"
#include "main_window/matchday_panel.h"
#include "main_window/result_boxes.h"

#include <QComboBox>
#include <QPushButton>

namespace rav {

// While busy the request is dropped and the panel stays where it is.
void frmMain::RequestPanelToggle() {
    if (!IsBusy()) {
        panel_->RequestToggle();
    }
}

void frmMain::tmrOpenDay_Timer() {
    panel_->Tick();
}

bool frmMain::IsPanelOpen() const {
    return panel_->IsOpen();
}

// Runs on the panel's opened signal. It makes the panel's set active: list index 0 and download
// button 1 are enabled, and the column's twins are disabled. With fixtures the apply button
// becomes the default; without them the panel's download button does, so Enter either applies or
// downloads.
void frmMain::FinishOpening(bool fixturesAvailable) {
    panel_->Results().setEnabled(true);
    dayLists_[0]->setEnabled(true);
    dayLists_[1]->setEnabled(false);
    leagueLists_[0]->setEnabled(true);
    leagueLists_[1]->setEnabled(false);
    SetDefaultButton(column_->cmdShowCurTable(), false);
    SetDefaultButton(panel_->cmdUpdateTable(), fixturesAvailable);
    SetCommandEnabled(panel_->cmdUpdateTable(), fixturesAvailable);
    SetCommandEnabled(panel_->cmdPrintDay(), fixturesAvailable);
    SetCommandEnabled(panel_->cmdPrintTableDay(), fixturesAvailable);
    SetCommandEnabled(downloadButtons_[0], false);
    SetCommandEnabled(downloadButtons_[1], true);
    SetDefaultButton(downloadButtons_[1], !fixturesAvailable);
    SetCommandEnabled(column_->cmdShowCurTable(), false);
    SetCommandEnabled(column_->cmdPrintTable(), false);
    // The focus moves into the result boxes so typing can start at once.
    panel_->Results().FocusFirstBox();
    // The commands under the open panel leave the tab order.
    for (QPushButton* button :
         {column_->cmdInfo(), column_->cmdPreferences(), column_->cmdUpdateProgram()}) {
        button->setFocusPolicy(Qt::NoFocus);
    }
    // Statistics stays off while the panel is open; SetCommandEnabled in FinishClosing turns it
    // back on only if its window is given.
    SetCommandEnabled(column_->cmdStatistics(), false);
}

// Runs on the panel's closed signal and from the constructor. It mirrors FinishOpening: the
// column's twins are active, the panel's commands are off, and cmdShowCurTable becomes the default
// and takes the focus.
void frmMain::FinishClosing() {
    dayLists_[0]->setEnabled(false);
    dayLists_[1]->setEnabled(true);
    leagueLists_[0]->setEnabled(false);
    leagueLists_[1]->setEnabled(true);
    panel_->Results().setEnabled(false);
    SetCommandEnabled(downloadButtons_[0], true);
    SetCommandEnabled(downloadButtons_[1], false);
    SetCommandEnabled(column_->cmdPrintTable(), true);
    SetDefaultButton(panel_->cmdUpdateTable(), false);
    SetCommandEnabled(panel_->cmdUpdateTable(), false);
    SetDefaultButton(column_->cmdShowCurTable(), true);
    SetCommandEnabled(column_->cmdShowCurTable(), true);
    column_->cmdShowCurTable()->setFocus(Qt::OtherFocusReason);
    SetCommandEnabled(panel_->cmdPrintDay(), false);
    SetCommandEnabled(panel_->cmdPrintTableDay(), false);
    for (QPushButton* button :
         {column_->cmdInfo(), column_->cmdPreferences(), column_->cmdUpdateProgram()}) {
        // The commands hidden while the panel was open rejoin the tab order.
        button->setFocusPolicy(Qt::StrongFocus);
    }
    SetCommandEnabled(column_->cmdStatistics(), true);
}

} // namespace rav
