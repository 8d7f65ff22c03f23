#include "frm_main.h"

#include "core/app_info.h"
#include "core/catalogue.h"
#include "main_window/main_window_images.h"
#include "main_window/main_window_widgets.h"
#include "main_window/result_entry.h"
#include "main_window/twips.h"
#include "settings/qt_ansi.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace rav {
namespace {

constexpr int LogoSize = 330;
constexpr int CellHeight = 330;
// Right-hand command column.
constexpr int ColumnLeft = 6435;
constexpr int ColumnWidth = 2310;

const QColor PanelBack(212, 208, 200);
const QColor WindowBack(236, 233, 227);
const QColor ColumnBack(224, 221, 214);
const QColor HeadingBack(0x2A, 0x6B, 0xAF);

struct Column {
    int Left;
    int Width;
    Qt::Alignment Align;
};

// Screen order of a row's cells: rank, team, games, won, drawn, lost, goals for, ":", goals
// against, difference, points.
constexpr std::array<Column, 11> Columns{{
    {45, 345, Qt::AlignRight},
    {990, 2400, Qt::AlignLeft},
    {3390, 345, Qt::AlignHCenter},
    {3735, 330, Qt::AlignHCenter},
    {4065, 330, Qt::AlignHCenter},
    {4395, 330, Qt::AlignHCenter},
    {4725, 345, Qt::AlignRight},
    {5070, 90, Qt::AlignHCenter},
    {5160, 345, Qt::AlignLeft},
    {5505, 390, Qt::AlignHCenter},
    {5895, 390, Qt::AlignHCenter},
}};
constexpr int TableLeft = 30;
constexpr int TableWidth = 6270;

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

template <typename T>
T* Named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QString Indexed(const char* name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

void Fill(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFont PixelFont(const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFrame* Shape(QWidget* parent, const QString& name, const QRect& rect, const QColor& colour) {
    auto* shape = Named(new QFrame(parent), name);
    shape->setGeometry(rect);
    Fill(shape, colour);
    // Shapes are decoration: the mouse goes through to the window behind them.
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shape;
}

template <typename Button = QPushButton>
Button* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                   const QString& tooltip, const QRect& rect) {
    auto* button = Named(new Button(parent), name);
    button->setText(caption);
    button->setToolTip(tooltip);
    button->setGeometry(rect);
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmMain::frmMain(MainWindowServices services, QWidget* parent)
    : QWidget(parent)
    , services_(std::move(services)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ToQString(AppTitle));
    setFixedSize(Px(layout::WindowWidth), Px(layout::WindowHeight));
    setFont(PixelFont(QStringLiteral("Arial"), 11));
    Fill(this, WindowBack);
    setMouseTracking(true);

    CreateTopArea();
    CreateTable();
    CreateCommandColumn();
    CreatePanel();

    ctrStatusProgress = Named(new ctrStatusProgressBar(this), QStringLiteral("ctrStatusProgress"));
    ctrStatusProgress->SetStatusWidth(layout::StatusWidth);
    ctrStatusProgress->setGeometry(TwipsRect(0, layout::WindowHeight - layout::StatusHeight,
                                             layout::WindowWidth, layout::StatusHeight));

    tmrOpenDay = Named(new QTimer(this), QStringLiteral("tmrOpenDay"));
    tmrOpenDay->setInterval(PanelTickInterval);

    loader_ = std::make_unique<LeagueLoader>(services_.Season, services_.Store, services_.Settings,
                                             services_.Http, *ctrStatusProgress, services_.Ui);
    ConnectHandlers();
    WatchChildren();
    // The window starts with the panel closed: the main area's set of controls is active.
    FinishClosing();
    SetAvailability(availability_);
}

frmMain::~frmMain() = default;

void frmMain::CreateTopArea() {
    shpBackgroundTop = Shape(this, QStringLiteral("shpBackgroundTop"),
                             TwipsRect(0, 0, layout::WindowWidth, 1095), QColor(250, 250, 248));
    auto* topLine = Shape(this, QStringLiteral("linTopArea"),
                          TwipsRect(0, 1080, layout::WindowWidth, 15), QColor(170, 170, 165));
    topLine->raise();

    imgTeamLogo = Named(new ClickableLabel(this), QStringLiteral("imgTeamLogo"));
    imgTeamLogo->setGeometry(TwipsRect(120, 120, 3300, 600));
    imgTeamLogo->setPixmap(BannerPicture(imgTeamLogo->width(), imgTeamLogo->height()));
    imgTeamLogo->setCursor(Qt::PointingHandCursor);

    lblSaison = Named(new QLabel(this), QStringLiteral("lblSaison"));
    lblSaison->setGeometry(TwipsRect(3660, 180, 2700, 420));
    lblSaison->setFont(PixelFont(QStringLiteral("Arial"), 22, true));
    lblSaison->setStyleSheet(QStringLiteral("color: #2A6BAF;"));

    lblNewsLine = Named(new QLabel(this), QStringLiteral("lblNewsLine"));
    lblNewsLine->setGeometry(TwipsRect(120, layout::NewsLineTop, 6150, 240));
    lblNewsLine->setFont(PixelFont(QStringLiteral("Arial"), 11, false));
    lblNewsLine->setStyleSheet(QStringLiteral("color: #404040;"));

    lblInfoURL = Named(new ClickableLabel(this), QStringLiteral("lblInfoURL"));
    lblInfoURL->setGeometry(TwipsRect(ColumnLeft, layout::NewsLineTop, ColumnWidth, 240));
    lblInfoURL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblInfoURL->setToolTip(Utf8("Gehe zur offiziellen Seite der Bundesliga-Tabelle"));
    lblInfoURL->setStyleSheet(QStringLiteral("color: #1F55A0; text-decoration: underline;"));
    lblInfoURL->setCursor(Qt::PointingHandCursor);

    cmdReportBug =
        MakeButton(this, QStringLiteral("cmdReportBug"), Utf8("Fehler melden..."),
                   Utf8("Fehler zum Programm melden"), TwipsRect(ColumnLeft + 810, 180, 1500, 360));
}

void frmMain::CreateTable() {
    shpBackgroundRight =
        Shape(this, QStringLiteral("shpBackgroundRight"),
              TwipsRect(ColumnLeft - 90, 1095, layout::WindowWidth, 8500), ColumnBack);
    static const std::array<const char*, 8> headings{"MANNSCHAFT", "SP",   "S",    "U",
                                                     "N",          "TORE", "DIFF", "PKT"};
    static const std::array<const char*, 8> headingTips{
        "", "Spiele", "Siege", "Unentschieden", "Niederlagen", "", "Tordifferenz", "Punkte"};
    // Column of each heading; "TORE" spans goals for, the colon and goals against.
    static const std::array<std::pair<int, int>, 8> headingColumns{
        {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 8}, {9, 9}, {10, 10}}};
    auto* headerBack =
        Shape(this, QStringLiteral("shpHeaderLine"),
              TwipsRect(TableLeft, layout::HeaderLineTop, TableWidth, 315), HeadingBack);
    headerBack->lower();
    for (int i = 0; i < 8; ++i) {
        auto* label = Named(new QLabel(this), Indexed("lblHeading", i));
        const Column& first = Columns[static_cast<std::size_t>(headingColumns[i].first)];
        const Column& last = Columns[static_cast<std::size_t>(headingColumns[i].second)];
        label->setGeometry(
            TwipsRect(first.Left, layout::HeaderLineTop, last.Left + last.Width - first.Left, 315));
        label->setText(Utf8(headings[static_cast<std::size_t>(i)]));
        label->setToolTip(Utf8(headingTips[static_cast<std::size_t>(i)]));
        label->setAlignment((i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        label->setFont(PixelFont(QStringLiteral("Arial"), 11, true));
        label->setStyleSheet(QStringLiteral("color: white;"));
        lblHeading[static_cast<std::size_t>(i)] = label;
    }

    for (int r = 0; r < TableRows; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        const int top = layout::CellTop + layout::RowPitch * r;
        auto* back = Named(new QLabel(this), Indexed("lblLineBack", r));
        back->setGeometry(TwipsRect(TableLeft, top, TableWidth, CellHeight));
        back->setAutoFillBackground(true);
        back->setProperty("tableRow", r);
        lblLineBack[ri] = back;

        std::array<QLabel*, 11> cells{};
        static const std::array<const char*, 11> names{
            "lblPlace",    "lblTeamName",  "lblGames",        "lblWon",      "lblDrawn", "lblLost",
            "lblGoalsFor", "lblGoalColon", "lblGoalsAgainst", "lblGoalDiff", "lblPoints"};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            QLabel* cell = c == 1 ? new ClickableLabel(this) : new QLabel(this);
            Named(cell, Indexed(names[c], r));
            cell->setGeometry(TwipsRect(Columns[c].Left, top, Columns[c].Width, CellHeight));
            cell->setAlignment(Columns[c].Align | Qt::AlignVCenter);
            cell->setProperty("tableRow", r);
            cell->setMouseTracking(true);
            cells[c] = cell;
        }
        cells[1]->setFont(PixelFont(QStringLiteral("Arial"), 11, true));
        cells[10]->setFont(PixelFont(QStringLiteral("Arial"), 11, true));
        cells[7]->setText(QStringLiteral(":"));
        lblPlace[ri] = cells[0];
        lblTeamName[ri] = static_cast<ClickableLabel*>(cells[1]);
        lblGames[ri] = cells[2];
        lblWon[ri] = cells[3];
        lblDrawn[ri] = cells[4];
        lblLost[ri] = cells[5];
        lblGoalsFor[ri] = cells[6];
        lblGoalColon[ri] = cells[7];
        lblGoalsAgainst[ri] = cells[8];
        lblGoalDiff[ri] = cells[9];
        lblPoints[ri] = cells[10];

        auto* diff = Named(new QLabel(this), Indexed("imgDiff", r));
        diff->setGeometry(TwipsRect(420, layout::DiffTop + layout::RowPitch * r, 195, 195));
        diff->setMouseTracking(true);
        imgDiff[ri] = diff;
    }

    for (int i = 0; i < 3; ++i) {
        auto* picture = Named(new QLabel(this), Indexed("Image4", i));
        picture->setPixmap(RankChangePicture(static_cast<RankChange>(i)));
        picture->hide();
        Image4[static_cast<std::size_t>(i)] = picture;
    }

    for (int i = 0; i < LogoCount; ++i) {
        auto* logo = Named(new QLabel(this), Indexed("imgTeam", i));
        const int league = i / MaxTeamSlots;
        const int slot = i % MaxTeamSlots;
        logo->setGeometry(TwipsRect(layout::LogoLeft, layout::LogoTop + slot * layout::RowPitch,
                                    LogoSize, LogoSize));
        logo->setPixmap(TeamBadge(ToQString(CatalogueTeamName(league, slot)), Px(LogoSize)));
        logo->setAttribute(Qt::WA_TransparentForMouseEvents);
        logo->hide();
        imgTeam[static_cast<std::size_t>(i)] = logo;
    }

    for (int s = 0; s < TableRows; ++s) {
        auto* marker = Named(new ClickableLabel(this), Indexed("lblMinusPoints", s));
        marker->setGeometry(TwipsRect(780, layout::LogoTop + s * layout::RowPitch, 210, 210));
        marker->setText(QStringLiteral("*"));
        marker->setAlignment(Qt::AlignCenter);
        marker->setFont(PixelFont(QStringLiteral("Arial"), 13, true));
        marker->setStyleSheet(QStringLiteral("color: #C01010;"));
        marker->setCursor(Qt::PointingHandCursor);
        marker->hide();
        lblMinusPoints[static_cast<std::size_t>(s)] = marker;
    }

    Shape1 = Named(new QFrame(this), QStringLiteral("Shape1"));
    Shape1->setGeometry(TwipsRect(15, layout::HighlightTop, TableWidth + 30, 360));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px solid #1F4F8A; "
                                         "border-radius: 3px; background: transparent; }"));
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void frmMain::CreateCommandColumn() {
    lblCurDay = Named(new QLabel(this), QStringLiteral("lblCurDay"));
    lblCurDay->setGeometry(TwipsRect(ColumnLeft - 75, layout::CurDayTop, ColumnWidth, 300));
    lblCurDay->setToolTip(Utf8("Spieltag der Tabelle"));
    lblCurDay->setFont(PixelFont(QStringLiteral("Arial"), 13, true));
    lblCurDay->setStyleSheet(QStringLiteral("color: #2A6BAF;"));

    cmbLiga[1] = Named(new QComboBox(this), QStringLiteral("cmbLiga_1"));
    cmbLiga[1]->setGeometry(TwipsRect(ColumnLeft, 1650, ColumnWidth, 345));
    cmbDays[1] = Named(new QComboBox(this), QStringLiteral("cmbDays_1"));
    cmbDays[1]->setGeometry(TwipsRect(ColumnLeft, 2055, ColumnWidth, 345));
    cmbDays[1]->setMaxVisibleItems(20);

    const auto row = [](int top, int height = 390) {
        return TwipsRect(ColumnLeft, top, ColumnWidth, height);
    };
    cmdShowCurTable = MakeButton(this, QStringLiteral("cmdShowCurTable"), Utf8("Aktuelle Tabelle"),
                                 Utf8("Tabelle zu aktuellem Spieltag anzeigen"), row(2505));
    cmdDownloadDays[0] = MakeButton<WrappingButton>(
        this, QStringLiteral("cmdDownloadDays_0"), Utf8("Aktuellste Daten aus dem Internet laden"),
        Utf8("Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"), row(2955, 540));
    cmdPrintTable = MakeButton(this, QStringLiteral("cmdPrintTable"), Utf8("Tabelle drucken..."),
                               Utf8("Aktuelle Tabelle drucken lassen"), row(3690));
    cmdHTMLExport = MakeButton(this, QStringLiteral("cmdHTMLExport"), Utf8("HTML-Export..."),
                               Utf8("Export von Tabelle und Spieltag für HTML-Seiten"), row(4140));
    cmdExport = MakeButton(
        this, QStringLiteral("cmdExport"), Utf8("Daten im-/exportieren..."),
        Utf8("Daten und Einstellungen von Datei importieren bzw. in Datei exportieren"), row(4590));

    lblWait = Named(new QLabel(this), QStringLiteral("lblWait"));
    lblWait->setGeometry(row(5160, 570));
    lblWait->setAlignment(Qt::AlignCenter);
    lblWait->setFont(PixelFont(QStringLiteral("Arial"), 11, true));
    lblWait->setStyleSheet(
        QStringLiteral("color: #A01010; background: #FFF4E0; border: 1px solid #D0A060;"));
    lblWait->hide();

    // Below the panel's open position: covered while the panel is open.
    cmdStatistics =
        MakeButton(this, QStringLiteral("cmdStatistics"), Utf8("Statistiken..."),
                   Utf8("Statistiken zu Spieltag und Mannschaften aufrufen"), row(6435));
    cmdPreferences = MakeButton(this, QStringLiteral("cmdPreferences"), Utf8("Einstellungen..."),
                                Utf8("Einstellungen zum Programm"), row(7245));
    cmdUpdateProgram =
        MakeButton(this, QStringLiteral("cmdUpdateProgram"), Utf8("Update suchen..."),
                   Utf8("Neue Updates des Programms suchen"), row(7695));
    cmdInfo =
        MakeButton(this, QStringLiteral("cmdInfo"), Utf8("Info"), Utf8("Info über RAV"), row(8145));
}

void frmMain::CreatePanel() {
    picDays = Named(new QWidget(this), QStringLiteral("picDays"));
    picDays->setGeometry(
        TwipsRect(0, static_cast<int>(PanelClosedTop), layout::PanelWidth, layout::PanelHeight));
    Fill(picDays, PanelBack);

    const QFont stripFont = PixelFont(QStringLiteral("Arial"), 13, true);
    const QCursor stripCursor = PanelCursor();
    const QString openTip = Utf8("Hier klicken, um das Spieltag-Menü zu öffnen");
    const QString closeTip = Utf8("Hier klicken, um das Spieltag-Menü zu schließen");

    lblDayMenu = Named(new ClickableLabel(picDays), QStringLiteral("lblDayMenu"));
    lblDayMenu->setGeometry(TwipsRect(0, 0, 8805, 315));
    lblDayMenu->setText(Utf8("   Spieltag-Menü >>"));
    lblDayMenu->setToolTip(openTip);
    lblDayMenu->setFont(stripFont);
    lblDayMenu->setCursor(stripCursor);
    lblDayMenu->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDayMenu->setContentsMargins(0, 1, 0, 0);

    Label20 = Named(new ClickableLabel(picDays), QStringLiteral("Label20"));
    Label20->setGeometry(TwipsRect(0, 3300, 8805, 315));
    Label20->setText(Utf8("   Schließen >>"));
    Label20->setToolTip(closeTip);
    Label20->setFont(stripFont);
    Label20->setCursor(stripCursor);
    Label20->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label20->setContentsMargins(0, 1, 0, 0);
    Fill(Label20, QColor(255, 192, 128));

    for (int i = 0; i < 2; ++i) {
        auto* arrow = Named(new ClickableLabel(picDays), Indexed("imgOpenDay", i));
        arrow->setGeometry(TwipsRect(6600, i == 0 ? 0 : 3300, 2100, 255));
        arrow->setPixmap(PanelArrowPicture(i == 0, arrow->width(), arrow->height()));
        arrow->setToolTip(i == 0 ? openTip : closeTip);
        arrow->setCursor(stripCursor);
        imgOpenDay[static_cast<std::size_t>(i)] = arrow;
    }

    fraDays = Named(new QFrame(picDays), QStringLiteral("fraDays"));
    fraDays->setGeometry(TwipsRect(60, 390, 5460, 2865));
    fraDays->setFrameShape(QFrame::StyledPanel);
    fraDays->setFrameShadow(QFrame::Sunken);
    Fill(fraDays, QColor(246, 245, 241));
    CreateResultRows(fraDays);

    fraPlaydaysNotAvailable = Named(new QFrame(picDays), QStringLiteral("fraPlaydaysNotAvailable"));
    fraPlaydaysNotAvailable->setGeometry(fraDays->geometry());
    fraPlaydaysNotAvailable->setFrameShape(QFrame::StyledPanel);
    Fill(fraPlaydaysNotAvailable, QColor(246, 245, 241));
    auto* notice = Named(new QLabel(fraPlaydaysNotAvailable), QStringLiteral("lblNotAvailable"));
    notice->setText(Utf8("Spieltage noch nicht verfügbar!"));
    notice->setFont(PixelFont(QStringLiteral("Arial"), 14, true));
    notice->setStyleSheet(QStringLiteral("color: #A01010;"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setGeometry(fraPlaydaysNotAvailable->rect());
    fraPlaydaysNotAvailable->hide();

    const auto row = [](int top, int height = 390) { return TwipsRect(5640, top, 3030, height); };
    cmbLiga[0] = Named(new QComboBox(picDays), QStringLiteral("cmbLiga_0"));
    cmbLiga[0]->setGeometry(row(390, 345));
    cmbDays[0] = Named(new QComboBox(picDays), QStringLiteral("cmbDays_0"));
    cmbDays[0]->setGeometry(row(780, 345));
    cmbDays[0]->setMaxVisibleItems(20);
    cmdUpdateTable = MakeButton<FilledButton>(
        picDays, QStringLiteral("cmdUpdateTable"), Utf8("Änderungen übernehmen"),
        Utf8("Aktuelle Änderungen der Ergebnisse übernehmen"), row(1230));
    cmdDownloadDays[1] = MakeButton(
        picDays, QStringLiteral("cmdDownloadDays_1"),
        Utf8("Aktuellste Daten aus dem Internet laden"),
        Utf8("Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"), row(1680));
    cmdPrintDay = MakeButton(picDays, QStringLiteral("cmdPrintDay"), Utf8("Spieltag drucken..."),
                             Utf8("Aktuellen Spieltag drucken lassen"), row(2340));
    cmdPrintTableDay = MakeButton(picDays, QStringLiteral("cmdPrintTableDay"),
                                  Utf8("Tabelle mit Spieltag drucken..."),
                                  Utf8("Aktuelle Tabelle mit Spieltag drucken lassen"), row(2790));

    picHideDay = Named(new ClickableLabel(this), QStringLiteral("picHideDay"));
    // Edges rounded to pixels one by one: a height rounded on its own left the pixel row
    // above the status bar uncovered, showing a strip of the closed panel.
    const int coverTop = Px(PanelClosedTop + layout::HideDayOffset);
    const int statusTop = Px(layout::WindowHeight - layout::StatusHeight);
    picHideDay->setGeometry(0, coverTop, Px(layout::WindowWidth), statusTop - coverTop);
    Fill(picHideDay, WindowBack);
    picHideDay->raise();
    SetDayMenuHighlight(false);
}

void frmMain::CreateResultRows(QWidget* frame) {
    constexpr int RowTop = 45;
    constexpr int RowHeight = 255;
    const QFont boxFont = PixelFont(QStringLiteral("Courier New"), 12, true);
    for (int k = 0; k < MaxMatchSlots; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        const int top = RowTop + k * RowHeight;
        auto* line = Named(new FixtureLabel(frame), Indexed("txtDays", k));
        line->setGeometry(TwipsRect(45, top, 4290, RowHeight - 15));
        line->SetTabStop(Px(1530));
        txtDays[ki] = line;
        for (int side = 0; side < 2; ++side) {
            const int box = 2 * k + side;
            auto* edit = Named(new QLineEdit(frame), Indexed("txtResults", box));
            edit->setGeometry(TwipsRect(side == 0 ? 4365 : 4905, top, 435, RowHeight - 15));
            edit->setFont(boxFont);
            edit->setMaxLength(MaxGoalDigits);
            edit->setAlignment(side == 0 ? Qt::AlignRight : Qt::AlignLeft);
            edit->setTextMargins(1, 0, 1, 0);
            txtResults[static_cast<std::size_t>(box)] = edit;
        }
        auto* colon = Named(new QLabel(frame), Indexed("lblResultColon", k));
        colon->setGeometry(TwipsRect(4800, top, 105, RowHeight - 15));
        colon->setText(QStringLiteral(":"));
        colon->setAlignment(Qt::AlignCenter);
        colon->setFont(boxFont);
        lblResultColon[ki] = colon;
    }
}

void frmMain::ConnectHandlers() {
    for (int i = 0; i < 2; ++i) {
        connect(cmbLiga[static_cast<std::size_t>(i)], &QComboBox::activated, this,
                [this, i] { cmbLiga_Click(i); });
        connect(cmbDays[static_cast<std::size_t>(i)], &QComboBox::activated, this,
                [this, i] { cmbDays_Click(i); });
        connect(cmdDownloadDays[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdDownloadDays_Click(i); });
        connect(imgOpenDay[static_cast<std::size_t>(i)], &ClickableLabel::clicked, this,
                &frmMain::RequestPanelToggle);
    }
    connect(lblDayMenu, &ClickableLabel::clicked, this, &frmMain::RequestPanelToggle);
    connect(Label20, &ClickableLabel::clicked, this, &frmMain::RequestPanelToggle);
    connect(lblDayMenu, &ClickableLabel::hovered, this, [this] { SetDayMenuHighlight(true); });
    connect(imgOpenDay[0], &ClickableLabel::hovered, this, [this] { SetDayMenuHighlight(true); });
    connect(picHideDay, &ClickableLabel::hovered, this, [this] { SetDayMenuHighlight(false); });
    connect(tmrOpenDay, &QTimer::timeout, this, &frmMain::tmrOpenDay_Timer);

    connect(cmdShowCurTable, &QPushButton::clicked, this, &frmMain::cmdShowCurTable_Click);
    connect(cmdUpdateTable, &QPushButton::clicked, this, &frmMain::cmdUpdateTable_Click);
    connect(cmdPreferences, &QPushButton::clicked, this, &frmMain::cmdPreferences_Click);
    connect(cmdUpdateProgram, &QPushButton::clicked, this, &frmMain::cmdUpdateProgram_Click);
    connect(cmdInfo, &QPushButton::clicked, this, &frmMain::cmdInfo_Click);
    connect(cmdReportBug, &QPushButton::clicked, this, &frmMain::cmdReportBug_Click);
    connect(lblInfoURL, &ClickableLabel::clicked, this, &frmMain::lblInfoURL_Click);
    connect(imgTeamLogo, &ClickableLabel::clicked, this, &frmMain::imgTeamLogo_Click);
    for (int s = 0; s < TableRows; ++s) {
        connect(lblMinusPoints[static_cast<std::size_t>(s)], &ClickableLabel::clicked, this,
                [this, s] { lblMinusPoints_Click(s); });
    }
    for (int box = 0; box < 2 * MaxMatchSlots; ++box) {
        connect(txtResults[static_cast<std::size_t>(box)], &QLineEdit::textEdited, this,
                [this, box] { txtResults_Change(box); });
    }
}

void frmMain::WatchChildren() {
    // Like a window with key preview: every key of every control passes the window first.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

int frmMain::BoxIndex(const QObject* object) const {
    for (std::size_t i = 0; i < txtResults.size(); ++i) {
        if (txtResults[i] == object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace rav
