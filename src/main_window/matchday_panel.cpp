// The sliding matchday panel: the toggle requests, the animation ticks and the swap of the
// active control set at each end of the motion.

#include "main_window/frm_main.h"
#include "main_window/main_window_widgets.h"
#include "main_window/twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace rav {
namespace {

constexpr std::uint32_t DayMenuRest = 0xE0E0E0;        // RGB 224, 224, 224
constexpr std::uint32_t DayMenuHighlighted = 0x8080FF; // RGB 255, 128, 128

} // namespace

void frmMain::RequestPanelToggle() {
    // A request while the panel moves changes nothing: the motion finishes its way.
    if (!tmrOpenDay->isActive()) {
        tmrOpenDay->start();
    }
}

bool frmMain::IsPanelOpen() const {
    return !imgOpenDay[1]->isHidden();
}

bool frmMain::IsPanelMoving() const {
    return tmrOpenDay->isActive();
}

void frmMain::PlacePanel() {
    picDays->move(picDays->x(), Px(panel_.Top));
}

void frmMain::tmrOpenDay_Timer() {
    if (!IsPanelOpen()) {
        const bool fixturesAvailable = fraPlaydaysNotAvailable->isHidden();
        imgOpenDay[0]->hide();
        lblDayMenu->hide();
        const PanelTick tick = PanelOpeningTick(panel_);
        panel_ = tick.State;
        PlacePanel();
        if (tick.Arrived) {
            tmrOpenDay->stop();
            FinishOpening(fixturesAvailable);
        }
        return;
    }
    const PanelTick tick = PanelClosingTick(panel_);
    panel_ = tick.State;
    PlacePanel();
    if (tick.Arrived) {
        tmrOpenDay->stop();
        FinishClosing();
    }
}

void frmMain::FinishOpening(bool fixturesAvailable) {
    fraDays->setEnabled(true);
    cmbDays[0]->setEnabled(true);
    cmbDays[1]->setEnabled(false);
    cmbLiga[0]->setEnabled(true);
    cmbLiga[1]->setEnabled(false);
    SetDefaultButton(cmdShowCurTable, false);
    SetDefaultButton(cmdUpdateTable, fixturesAvailable);
    SetCommandEnabled(cmdUpdateTable, fixturesAvailable);
    SetCommandEnabled(cmdPrintDay, fixturesAvailable);
    SetCommandEnabled(cmdPrintTableDay, fixturesAvailable);
    SetCommandEnabled(cmdDownloadDays[0], false);
    SetCommandEnabled(cmdDownloadDays[1], true);
    SetDefaultButton(cmdDownloadDays[1], !fixturesAvailable);
    SetCommandEnabled(cmdShowCurTable, false);
    SetCommandEnabled(cmdPrintTable, false);
    if (txtResults[0]->isVisible() && txtResults[0]->isEnabled()) {
        txtResults[0]->setFocus(Qt::OtherFocusReason);
    }
    imgOpenDay[1]->show();
    for (QPushButton* button : {cmdInfo, cmdPreferences, cmdUpdateProgram}) {
        button->setFocusPolicy(Qt::NoFocus);
    }
    SetCommandEnabled(cmdStatistics, false);
}

void frmMain::FinishClosing() {
    cmbDays[0]->setEnabled(false);
    cmbDays[1]->setEnabled(true);
    cmbLiga[0]->setEnabled(false);
    cmbLiga[1]->setEnabled(true);
    fraDays->setEnabled(false);
    SetCommandEnabled(cmdDownloadDays[0], true);
    SetCommandEnabled(cmdDownloadDays[1], false);
    SetCommandEnabled(cmdPrintTable, true);
    SetDefaultButton(cmdUpdateTable, false);
    SetCommandEnabled(cmdUpdateTable, false);
    SetDefaultButton(cmdShowCurTable, true);
    SetCommandEnabled(cmdShowCurTable, true);
    cmdShowCurTable->setFocus(Qt::OtherFocusReason);
    panel_ = {PanelClosedTop, 0};
    PlacePanel();
    lblDayMenu->show();
    SetCommandEnabled(cmdPrintDay, false);
    SetCommandEnabled(cmdPrintTableDay, false);
    imgOpenDay[0]->show();
    imgOpenDay[1]->hide();
    for (QPushButton* button : {cmdInfo, cmdPreferences, cmdUpdateProgram}) {
        button->setFocusPolicy(Qt::StrongFocus);
    }
    SetCommandEnabled(cmdStatistics, true);
}

void frmMain::SetDayMenuHighlight(bool on) {
    dayMenuColour_ = on ? DayMenuHighlighted : DayMenuRest;
    QPalette palette = lblDayMenu->palette();
    palette.setColor(QPalette::Window, ColourOf(dayMenuColour_));
    lblDayMenu->setPalette(palette);
    lblDayMenu->setAutoFillBackground(true);
}

} // namespace rav
