/*
 * Builds the right-hand column of the main window at fixed twip positions and keeps pointers to
 * its controls for the window. All controls share the left edge ColumnLeft and the width
 * ColumnWidth, stacked top to bottom: caption, league list, matchday list, the upper commands, the
 * wait notice, then the lower commands. The wait notice stays hidden until ShowWaitNotice.
 */
#include "command_column.h"

#include "main_window/control_building.h"
#include "main_window/main_window_colours.h"
#include "main_window/main_window_widgets.h"
#include "main_window/twips.h"

#include <QComboBox>
#include <QLabel>

namespace rav {
namespace {

// This is the column's own top-left corner, equal to Area's. Children are placed through
// Origin.Rect, while the column itself is placed through TwipsRect.
constexpr TwipsOrigin Origin{layout::ColumnAreaLeft, layout::HeaderHeight};
constexpr TwipsBox Area{layout::ColumnAreaLeft, layout::HeaderHeight,
                        layout::WindowWidth - layout::ColumnAreaLeft, layout::ColumnAreaHeight};
constexpr int ColumnLeft = 6435;
constexpr int ColumnWidth = 2310;
constexpr int ButtonHeight = 390;
constexpr int ListHeight = 345;
// The matchday caption stands a little to the left of the column.
constexpr TwipsBox MatchdayCaption{ColumnLeft - 75, 1230, ColumnWidth, 300};

// The height defaults to a button's 390. For example, ShowCurTable spans 2505 to 2895, which
// leaves 60 twips before DownloadDays at 2955.
constexpr TwipsBox InColumn(int top, int height = ButtonHeight) {
    return {ColumnLeft, top, ColumnWidth, height};
}

constexpr TwipsBox LeagueList = InColumn(1650, ListHeight);
constexpr TwipsBox DayList = InColumn(2055, ListHeight);
constexpr TwipsBox ShowCurTable = InColumn(2505);
// The height is 540 rather than 390, giving the download button room for its long caption.
constexpr TwipsBox DownloadDays = InColumn(2955, 540);
constexpr TwipsBox PrintTable = InColumn(3690);
constexpr TwipsBox HtmlExport = InColumn(4140);
constexpr TwipsBox DataExport = InColumn(4590);
// The notice sits between DataExport, which ends at 4980, and Statistics at 6435, so when shown it
// covers no other command.
constexpr TwipsBox WaitNotice = InColumn(5160, 570);
// Below the open panel's top edge: covered while the panel is open.
constexpr TwipsBox Statistics = InColumn(6435);
// The three lowest commands are 450 apart and each 390 high, leaving 60 twips between them; Info
// ends at 8535.
constexpr TwipsBox Preferences = InColumn(7245);
constexpr TwipsBox UpdateProgram = InColumn(7695);
constexpr TwipsBox Info = InColumn(8145);

} // namespace

CommandColumn::CommandColumn(QWidget& window)
    : QWidget(&window) {
    setObjectName(QStringLiteral("CommandColumn"));
    setGeometry(TwipsRect(Area));
    // Mouse moves reach the column even when no button is held.
    setMouseTracking(true);
    // The background is created first, so every later child is stacked above it, and mouse input
    // passes through it to them.
    Shape(this, QStringLiteral("shpBackgroundRight"), Origin.Rect(Area), colours::ColumnBack);

    lblCurDay_ = Named(new QLabel(this), QStringLiteral("lblCurDay"));
    lblCurDay_->setGeometry(Origin.Rect(MatchdayCaption));
    lblCurDay_->setToolTip(Utf8("Spieltag der Tabelle"));
    lblCurDay_->setFont(UiFont(13, true));
    SetTextColour(lblCurDay_, colours::MatchdayCaption);

    // The "_1" and "_0" suffixes follow the name_index form that Indexed builds for control
    // arrays.
    cmbLiga_ = Named(new QComboBox(this), QStringLiteral("cmbLiga_1"));
    cmbLiga_->setGeometry(Origin.Rect(LeagueList));
    cmbDays_ = Named(new QComboBox(this), QStringLiteral("cmbDays_1"));
    cmbDays_->setGeometry(Origin.Rect(DayList));
    // At most 20 matchdays show in the open list before it scrolls.
    cmbDays_->setMaxVisibleItems(20);

    cmdShowCurTable_ =
        MakeButton(this, QStringLiteral("cmdShowCurTable"), Utf8("Aktuelle Tabelle"),
                   Utf8("Tabelle zu aktuellem Spieltag anzeigen"), Origin.Rect(ShowCurTable));
    cmdDownloadDays_ = MakeButton<WrappingButton>(
        this, QStringLiteral("cmdDownloadDays_0"), Utf8("Aktuellste Daten aus dem Internet laden"),
        Utf8("Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"),
        Origin.Rect(DownloadDays));
    cmdPrintTable_ = MakeButton(this, QStringLiteral("cmdPrintTable"), Utf8("Tabelle drucken..."),
                                Utf8("Aktuelle Tabelle drucken lassen"), Origin.Rect(PrintTable));
    cmdHTMLExport_ = MakeButton(this, QStringLiteral("cmdHTMLExport"), Utf8("HTML-Export..."),
                                Utf8("Export von Tabelle und Spieltag für HTML-Seiten"),
                                Origin.Rect(HtmlExport));
    cmdExport_ =
        MakeButton(this, QStringLiteral("cmdExport"), Utf8("Daten im-/exportieren..."),
                   Utf8("Daten und Einstellungen von Datei importieren bzw. in Datei exportieren"),
                   Origin.Rect(DataExport));

    lblWait_ = Named(new BorderedLabel(this, colours::WaitBorder), QStringLiteral("lblWait"));
    lblWait_->setGeometry(Origin.Rect(WaitNotice));
    lblWait_->setAlignment(Qt::AlignCenter);
    lblWait_->setFont(UiFont(11, true));
    Fill(lblWait_, colours::WaitBack);
    SetTextColour(lblWait_, colours::WaitText);
    lblWait_->hide();

    cmdStatistics_ = MakeButton(this, QStringLiteral("cmdStatistics"), Utf8("Statistiken..."),
                                Utf8("Statistiken zu Spieltag und Mannschaften aufrufen"),
                                Origin.Rect(Statistics));
    cmdPreferences_ = MakeButton(this, QStringLiteral("cmdPreferences"), Utf8("Einstellungen..."),
                                 Utf8("Einstellungen zum Programm"), Origin.Rect(Preferences));
    cmdUpdateProgram_ =
        MakeButton(this, QStringLiteral("cmdUpdateProgram"), Utf8("Update suchen..."),
                   Utf8("Neue Updates des Programms suchen"), Origin.Rect(UpdateProgram));
    cmdInfo_ = MakeButton(this, QStringLiteral("cmdInfo"), Utf8("Info"), Utf8("Info über RAV"),
                          Origin.Rect(Info));
}

void CommandColumn::SetMatchdayCaption(const QString& caption) {
    lblCurDay_->setText(caption);
}

void CommandColumn::ShowWaitNotice() {
    lblWait_->setText(QStringLiteral("Tabelle wird aktualisiert\nBitte warten..."));
    lblWait_->show();
    // raise keeps the notice above the column's other children while it is shown.
    lblWait_->raise();
}

void CommandColumn::HideWaitNotice() {
    lblWait_->hide();
}

} // namespace rav
