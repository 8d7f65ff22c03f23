/*
 * Builds the matchday panel from child widgets placed by twips boxes relative to the panel, plus a
 * cover widget on the window itself, and runs the panel's slide with a timer. Each tick advances
 * motion_ by an opening or a closing step and moves the panel to the new top. Which step applies
 * comes from IsOpen, which reads the closing arrow's visibility. Arrival stops the timer, swaps
 * strips and arrows, and emits opened or closed; edits in the result boxes colour the apply button
 * until MarkPendingChanges(false) clears it.
 */
#include "matchday_panel.h"

#include "main_window/control_building.h"
#include "main_window/main_window_colours.h"
#include "main_window/main_window_images.h"
#include "main_window/main_window_widgets.h"
#include "main_window/result_boxes.h"
#include "main_window/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace rav {
namespace {

// Inside the panel, in twips from its top-left corner (the panel moves, its content not).
constexpr int StripWidth = 8805;
constexpr int StripHeight = 315;
constexpr int FootStripTop = 3300;
constexpr int ArrowLeft = 6600;
constexpr int ArrowWidth = 2100;
constexpr int ArrowHeight = 255;
constexpr TwipsBox HeaderStrip{0, 0, StripWidth, StripHeight};
constexpr TwipsBox FootStrip{0, FootStripTop, StripWidth, StripHeight};
constexpr TwipsBox Fixtures{60, 390, 5460, 2865};
constexpr int ListsLeft = 5640;
constexpr int ListsWidth = 3030;

constexpr TwipsBox OnTheRight(int top, int height = 390) {
    return {ListsLeft, top, ListsWidth, height};
}

// The right-hand controls share one column; the lists are 345 high and the buttons 390. For
// example, the league list at 390 ends at 735 and the matchday list starts at 780.
constexpr TwipsBox LeagueList = OnTheRight(390, 345);
constexpr TwipsBox DayList = OnTheRight(780, 345);
constexpr TwipsBox UpdateTable = OnTheRight(1230);
constexpr TwipsBox DownloadDays = OnTheRight(1680);
constexpr TwipsBox PrintDay = OnTheRight(2340);
constexpr TwipsBox PrintTableDay = OnTheRight(2790);

const char* const OpenTip = "Hier klicken, um das Spieltag-Menü zu öffnen";
const char* const CloseTip = "Hier klicken, um das Spieltag-Menü zu schließen";

ClickableLabel* Strip(QWidget* panel, const QString& name, const TwipsBox& box, const char* caption,
                      const char* tooltip) {
    auto* strip = Named(new ClickableLabel(panel), name);
    strip->setGeometry(TwipsRect(box));
    strip->setText(Utf8(caption));
    strip->setToolTip(Utf8(tooltip));
    strip->setFont(UiFont(13, true));
    // The strips show the double-arrow panel pointer.
    strip->setCursor(PanelCursor());
    strip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    strip->setContentsMargins(0, 1, 0, 0);
    return strip;
}

} // namespace

MatchdayPanel::MatchdayPanel(QWidget& window)
    : QWidget(&window) {
    setObjectName(QStringLiteral("picDays"));
    setGeometry(
        TwipsRect(0, static_cast<int>(PanelClosedTop), layout::PanelWidth, layout::PanelHeight));
    Fill(this, colours::PanelBack);
    CreateStrips();
    CreateContent();
    CreateCover(window);

    tmrOpenDay_ = Named(new QTimer(this), QStringLiteral("tmrOpenDay"));
    tmrOpenDay_->setInterval(PanelTickInterval);
    connect(tmrOpenDay_, &QTimer::timeout, this, &MatchdayPanel::Tick);
    // Any edit in a result box colours the apply button; nothing in this file clears it.
    connect(results_, &ResultBoxes::edited, this, [this] { MarkPendingChanges(true); });

    // Closed at rest.
    imgOpenDay_[1]->hide();
    // The header strip starts unlit; with the closing arrow hidden just above, IsOpen reports
    // closed.
    SetDayMenuHighlight(false);
}

void MatchdayPanel::CreateStrips() {
    lblDayMenu_ =
        Strip(this, QStringLiteral("lblDayMenu"), HeaderStrip, "   Spieltag-Menü >>", OpenTip);
    Label20_ = Strip(this, QStringLiteral("Label20"), FootStrip, "   Schließen >>", CloseTip);
    Fill(Label20_, colours::CloseStripBack);
    // Arrow 0 opens the panel and sits on the header strip; arrow 1 closes it and sits on the foot
    // strip. Both arrows and both strips request the same toggle, and Tick chooses the direction.
    for (int i = 0; i < 2; ++i) {
        const bool opens = i == 0;
        auto* arrow = Named(new ClickableLabel(this), Indexed("imgOpenDay", i));
        arrow->setGeometry(
            TwipsRect({ArrowLeft, opens ? 0 : FootStripTop, ArrowWidth, ArrowHeight}));
        // The picture is drawn at the label's pixel size, which is known only after setGeometry.
        arrow->setPixmap(PanelArrowPicture(opens, arrow->width(), arrow->height()));
        arrow->setToolTip(Utf8(opens ? OpenTip : CloseTip));
        arrow->setCursor(PanelCursor());
        connect(arrow, &ClickableLabel::clicked, this, &MatchdayPanel::RequestToggle);
        imgOpenDay_[static_cast<std::size_t>(i)] = arrow;
    }
    connect(lblDayMenu_, &ClickableLabel::clicked, this, &MatchdayPanel::RequestToggle);
    connect(Label20_, &ClickableLabel::clicked, this, &MatchdayPanel::RequestToggle);
    // Only the header strip and its opening arrow light the strip on hover; the cover puts it back
    // to rest.
    connect(lblDayMenu_, &ClickableLabel::hovered, this, [this] { SetDayMenuHighlight(true); });
    connect(imgOpenDay_[0], &ClickableLabel::hovered, this, [this] { SetDayMenuHighlight(true); });
}

void MatchdayPanel::CreateContent() {
    results_ = new ResultBoxes(*this, TwipsRect(Fixtures));

    // The notice frame takes the result boxes' exact box and is created after them, so when shown
    // it lies over them. While it is hidden, fixtures count as available.
    fraPlaydaysNotAvailable_ = Named(new QFrame(this), QStringLiteral("fraPlaydaysNotAvailable"));
    fraPlaydaysNotAvailable_->setGeometry(TwipsRect(Fixtures));
    fraPlaydaysNotAvailable_->setFrameShape(QFrame::StyledPanel);
    Fill(fraPlaydaysNotAvailable_, colours::FixturesBack);
    auto* notice = Named(new QLabel(fraPlaydaysNotAvailable_), QStringLiteral("lblNotAvailable"));
    notice->setText(Utf8("Spieltage noch nicht verfügbar!"));
    notice->setFont(UiFont(14, true));
    SetTextColour(notice, colours::NoFixturesText);
    notice->setAlignment(Qt::AlignCenter);
    // The notice fills the frame at the size the frame has now.
    notice->setGeometry(fraPlaydaysNotAvailable_->rect());
    fraPlaydaysNotAvailable_->hide();

    cmbLiga_ = Named(new QComboBox(this), QStringLiteral("cmbLiga_0"));
    cmbLiga_->setGeometry(TwipsRect(LeagueList));
    cmbDays_ = Named(new QComboBox(this), QStringLiteral("cmbDays_0"));
    cmbDays_->setGeometry(TwipsRect(DayList));
    cmbDays_->setMaxVisibleItems(20);
    cmdUpdateTable_ = MakeButton<FilledButton>(
        this, QStringLiteral("cmdUpdateTable"), Utf8("Änderungen übernehmen"),
        Utf8("Aktuelle Änderungen der Ergebnisse übernehmen"), TwipsRect(UpdateTable));
    cmdDownloadDays_ = MakeButton(
        this, QStringLiteral("cmdDownloadDays_1"), Utf8("Aktuellste Daten aus dem Internet laden"),
        Utf8("Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"),
        TwipsRect(DownloadDays));
    cmdPrintDay_ = MakeButton(this, QStringLiteral("cmdPrintDay"), Utf8("Spieltag drucken..."),
                              Utf8("Aktuellen Spieltag drucken lassen"), TwipsRect(PrintDay));
    cmdPrintTableDay_ = MakeButton(
        this, QStringLiteral("cmdPrintTableDay"), Utf8("Tabelle mit Spieltag drucken..."),
        Utf8("Aktuelle Tabelle mit Spieltag drucken lassen"), TwipsRect(PrintTableDay));
}

void MatchdayPanel::CreateCover(QWidget& window) {
    picHideDay_ = Named(new ClickableLabel(&window), QStringLiteral("picHideDay"));
    // Edges rounded to pixels one by one: a height rounded on its own left the pixel row
    // above the status bar uncovered, showing a strip of the closed panel.
    const int coverTop = Px(PanelClosedTop + layout::HideDayOffset);
    const int statusTop = Px(layout::WindowHeight - layout::StatusHeight);
    picHideDay_->setGeometry(0, coverTop, Px(layout::WindowWidth), statusTop - coverTop);
    Fill(picHideDay_, colours::WindowBack);
    // Raised above the window's children created so far, this panel included, so the closed
    // panel's body stays hidden.
    picHideDay_->raise();
    connect(picHideDay_, &ClickableLabel::hovered, this, [this] { SetDayMenuHighlight(false); });
}

void MatchdayPanel::RequestToggle() {
    // A request during motion is dropped, since the timer already runs. The running motion keeps
    // its direction, because IsOpen changes only on arrival.
    if (!tmrOpenDay_->isActive()) {
        tmrOpenDay_->start();
    }
}

bool MatchdayPanel::IsOpen() const {
    return !imgOpenDay_[1]->isHidden();
}

void MatchdayPanel::Place() {
    // Only the vertical position follows the motion; Px turns its twips top into pixels.
    move(x(), Px(motion_.Top));
}

void MatchdayPanel::Tick() {
    if (!IsOpen()) {
        // Read before the step, so opened reports the state as it was when the last step began.
        const bool fixturesAvailable = FixturesAvailable();
        // The header strip and its arrow disappear on the first opening step and return only when
        // the closing motion arrives.
        imgOpenDay_[0]->hide();
        lblDayMenu_->hide();
        const PanelTick tick = PanelOpeningTick(motion_);
        motion_ = tick.State;
        Place();
        // Arrival shows the closing arrow, which flips IsOpen to true.
        if (tick.Arrived) {
            tmrOpenDay_->stop();
            imgOpenDay_[1]->show();
            Q_EMIT opened(fixturesAvailable);
        }
        return;
    }
    // While the panel is open, ticks close it; IsOpen stays true until the closing arrival hides
    // the arrow.
    const PanelTick tick = PanelClosingTick(motion_);
    motion_ = tick.State;
    Place();
    if (tick.Arrived) {
        tmrOpenDay_->stop();
        lblDayMenu_->show();
        imgOpenDay_[0]->show();
        imgOpenDay_[1]->hide();
        Q_EMIT closed();
    }
}

void MatchdayPanel::SetDayMenuHighlight(bool on) {
    Fill(lblDayMenu_, on ? colours::DayMenuHighlighted : colours::DayMenuRest);
}

void MatchdayPanel::SetFixturesAvailable(bool available) {
    // A visible frame means there are no fixtures; FixturesAvailable reads the same flag back.
    fraPlaydaysNotAvailable_->setVisible(!available);
}

bool MatchdayPanel::FixturesAvailable() const {
    return fraPlaydaysNotAvailable_->isHidden();
}

void MatchdayPanel::MarkPendingChanges(bool pending) {
    if (pending) {
        // Both the palette's button colour and the fill are set; with a fill, FilledButton paints
        // the colour itself inside the frame.
        QPalette palette = cmdUpdateTable_->palette();
        palette.setColor(QPalette::Button, colours::PendingChanges);
        cmdUpdateTable_->setPalette(palette);
        cmdUpdateTable_->SetFillColour(colours::PendingChanges);
    } else {
        // Clearing gives the button a default-constructed palette and the style's own face back.
        cmdUpdateTable_->setPalette(QPalette());
        cmdUpdateTable_->SetFillColour(std::nullopt);
    }
}

// Defined here, where FilledButton is a complete type, because the conversion to QPushButton*
// needs the full definition.
QPushButton* MatchdayPanel::cmdUpdateTable() const {
    return cmdUpdateTable_;
}

} // namespace rav
