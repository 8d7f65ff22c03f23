/*
 * Builds and updates the league table widget: headings, a row of labels per table position,
 * per-team logos and deduction markers, a rank-change picture and zone mark per row, and a hover
 * frame. Rows are table positions, while logos and markers belong to team slots. DrawRow links the
 * two by looking up the slot at each rank, moving that slot's logo and marker to the row's height
 * and recording the slot for ShowZoneMarkers. Enter and mouse-move events on any part of a row
 * reach eventFilter, which moves the frame to that row.
 */
#include "standings_view.h"

#include "core/catalogue.h"
#include "core/row_colours.h"
#include "main_window/control_building.h"
#include "main_window/main_window_colours.h"
#include "main_window/main_window_images.h"
#include "main_window/main_window_widgets.h"
#include "main_window/matchday_texts.h"
#include "main_window/twips.h"
#include "main_window/zone_marks.h"
#include "settings/qt_ansi.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

namespace rav {
namespace {

// Origin and Area both start at the header height, so the children's layout positions are
// converted through Origin rather than used directly.
constexpr TwipsOrigin Origin{0, layout::HeaderHeight};
constexpr TwipsBox Area{0, layout::HeaderHeight, layout::ColumnAreaLeft, layout::TableAreaHeight};
constexpr int TableLeft = 30;
constexpr int TableWidth = 6270;
constexpr int HeadingHeight = 315;
constexpr int CellHeight = 330;
constexpr int LogoLeft = 600;
constexpr int LogoSize = 330;
constexpr int DiffLeft = 420;
constexpr int DiffSize = 195;
constexpr int MarkerLeft = 780;
constexpr int MarkerSize = 210;
// A zone mark sits a little after the end of the team's name, inside the name's column.
constexpr int ZoneMarkHeight = 195;
constexpr int ZoneMarkGap = 60;
// The hover frame stands 15 twips out of the row on every side.
constexpr int FrameLeft = 15;
constexpr int FrameHeight = 360;

// One cell of a table row: the object-name prefix indexed per row, left and width in twips, and
// horizontal alignment.
struct Column {
    const char* Name;
    int Left;
    int Width;
    Qt::Alignment Align;
};

// Screen order of a row's cells.
constexpr std::array<Column, 11> Columns{{
    {"lblPlace", 45, 345, Qt::AlignRight},
    {"lblTeamName", 990, 2400, Qt::AlignLeft},
    {"lblGames", 3390, 345, Qt::AlignHCenter},
    {"lblWon", 3735, 330, Qt::AlignHCenter},
    {"lblDrawn", 4065, 330, Qt::AlignHCenter},
    {"lblLost", 4395, 330, Qt::AlignHCenter},
    {"lblGoalsFor", 4725, 345, Qt::AlignRight},
    {"lblGoalColon", 5070, 90, Qt::AlignHCenter},
    {"lblGoalsAgainst", 5160, 345, Qt::AlignLeft},
    {"lblGoalDiff", 5505, 390, Qt::AlignHCenter},
    {"lblPoints", 5895, 390, Qt::AlignHCenter},
}};
// The enumerators must follow Columns' order, because cells are indexed by both: GoalDiff is 9,
// the tenth column "lblGoalDiff".
enum Cell {
    Place,
    TeamName,
    Games,
    Won,
    Drawn,
    Lost,
    GoalsFor,
    GoalColon,
    GoalsAgainst,
    GoalDiff,
    Points
};

// A heading covers the columns from FirstColumn to LastColumn. TORE runs from 4725 to 5160 + 345 =
// 5505, so its label is 780 twips wide.
struct Heading {
    const char* Caption;
    const char* Tooltip;
    int FirstColumn;
    int LastColumn;
};

// "TORE" spans goals for, the colon and goals against.
constexpr std::array<Heading, 8> Headings{{
    {"MANNSCHAFT", "", TeamName, TeamName},
    {"SP", "Spiele", Games, Games},
    {"S", "Siege", Won, Won},
    {"U", "Unentschieden", Drawn, Drawn},
    {"N", "Niederlagen", Lost, Lost},
    {"TORE", "", GoalsFor, GoalsAgainst},
    {"DIFF", "Tordifferenz", GoalDiff, GoalDiff},
    {"PKT", "Punkte", Points, Points},
}};

// The one place where Windows colour values (red in the low byte) enter the window: the
// league model keeps its zone colours and the highlighted team's colours that way.
QColor FromWindowsColour(std::uint32_t value) {
    // Each channel is taken from the value through RedOf, GreenOf and BlueOf.
    return {RedOf(value), GreenOf(value), BlueOf(value)};
}

// Converts an int index to size_t for the logo, marker and picture arrays.
template <typename Array>
auto* At(Array& array, int index) {
    return array[static_cast<std::size_t>(index)];
}

QString Number(int value) {
    return QString::number(value);
}

} // namespace

// Children are created in stacking order: row backgrounds first, then cells, logos and markers,
// and the hover frame last, so the frame is drawn above all of them.
StandingsView::StandingsView(QWidget& window)
    : QWidget(&window) {
    setObjectName(QStringLiteral("StandingsView"));
    setGeometry(TwipsRect(Area));
    // Mouse tracking delivers MouseMove without a pressed button, which the hover frame needs.
    setMouseTracking(true);
    CreateHeadings();
    CreateRows();
    CreateLogosAndMarkers();

    highlight_ = Named(new BorderedLabel(this, colours::RowFrame, 3), QStringLiteral("Shape1"));
    highlight_->setGeometry(
        Origin.Rect(FrameLeft, layout::HighlightTop, TableWidth + 2 * FrameLeft, FrameHeight));
    // The frame lets the mouse through, so the row labels beneath it keep receiving hover events.
    highlight_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StandingsView::CreateHeadings() {
    Shape(this, QStringLiteral("shpHeaderLine"),
          Origin.Rect(TableLeft, layout::HeaderLineTop, TableWidth, HeadingHeight),
          colours::HeadingBack);
    for (int i = 0; i < static_cast<int>(Headings.size()); ++i) {
        const Heading& heading = Headings[static_cast<std::size_t>(i)];
        const Column& first = Columns[static_cast<std::size_t>(heading.FirstColumn)];
        const Column& last = Columns[static_cast<std::size_t>(heading.LastColumn)];
        auto* label = Named(new QLabel(this), Indexed("lblHeading", i));
        label->setGeometry(Origin.Rect(first.Left, layout::HeaderLineTop,
                                       last.Left + last.Width - first.Left, HeadingHeight));
        label->setText(Utf8(heading.Caption));
        label->setToolTip(Utf8(heading.Tooltip));
        // Only the first heading (MANNSCHAFT) is left-aligned over the names; all others are
        // centred.
        label->setAlignment((i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        label->setFont(UiFont(11, true));
        SetTextColour(label, colours::HeadingText);
    }
}

void StandingsView::CreateRows() {
    for (int r = 0; r < TableRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        // Cells and background share a top; the rank-change picture uses DiffTop with the same
        // pitch.
        const int top = layout::CellTop + layout::RowPitch * r;
        row.Back = Named(new QLabel(this), Indexed("lblLineBack", r));
        row.Back->setGeometry(Origin.Rect(TableLeft, top, TableWidth, CellHeight));
        row.Back->setAutoFillBackground(true);
        for (std::size_t c = 0; c < Columns.size(); ++c) {
            // Only the team-name cell is clickable.
            QLabel* cell = c == TeamName ? new ClickableLabel(this) : new QLabel(this);
            Named(cell, Indexed(Columns[c].Name, r));
            cell->setGeometry(Origin.Rect(Columns[c].Left, top, Columns[c].Width, CellHeight));
            cell->setAlignment(Columns[c].Align | Qt::AlignVCenter);
            // Each cell tracks the mouse so that MouseMove reaches eventFilter from every part of
            // the row.
            cell->setMouseTracking(true);
            row.Cells[c] = cell;
        }
        row.Cells[TeamName]->setFont(UiFont(11, true));
        row.Cells[Points]->setFont(UiFont(11, true));
        row.Cells[GoalColon]->setText(QStringLiteral(":"));

        row.RankChange = Named(new QLabel(this), Indexed("imgDiff", r));
        row.RankChange->setGeometry(
            Origin.Rect(DiffLeft, layout::DiffTop + layout::RowPitch * r, DiffSize, DiffSize));
        row.RankChange->setMouseTracking(true);

        row.ZoneMark = Named(new QLabel(this), Indexed("lblZoneMark", r));
        row.ZoneMark->setMouseTracking(true);
        // The zone mark stays hidden until DrawZoneMark places and shows it.
        row.ZoneMark->hide();

        for (QLabel* part : row.Cells) {
            FollowHover(part, r);
        }
        FollowHover(row.Back, r);
        FollowHover(row.RankChange, r);
        FollowHover(row.ZoneMark, r);
    }
    // One hidden picture per RankChange value, indexed by its int value. DrawRow copies their
    // pixmaps into the rows.
    for (int i = 0; i < static_cast<int>(rankPictures_.size()); ++i) {
        auto* picture = Named(new QLabel(this), Indexed("Image4", i));
        picture->setPixmap(RankChangePicture(static_cast<RankChange>(i)));
        picture->hide();
        rankPictures_[static_cast<std::size_t>(i)] = picture;
    }
}

void StandingsView::CreateLogosAndMarkers() {
    // Logo i belongs to league i / MaxTeamSlots and slot i % MaxTeamSlots, the index leagueId *
    // MaxTeamSlots + slot used elsewhere. Each logo starts at its slot's row; DrawRow moves it to
    // its team's current row.
    for (int i = 0; i < LogoCount; ++i) {
        const int slot = i % MaxTeamSlots;
        auto* logo = Named(new QLabel(this), Indexed("imgTeam", i));
        logo->setGeometry(
            Origin.Rect(LogoLeft, layout::LogoTop + slot * layout::RowPitch, LogoSize, LogoSize));
        // Logos are not followed for hover and let the mouse through to the row labels beneath.
        logo->setAttribute(Qt::WA_TransparentForMouseEvents);
        logo->hide();
        logos_[static_cast<std::size_t>(i)] = logo;
    }
    // Markers are indexed by team slot, not row, so a click reports the team whatever its current
    // position.
    for (int s = 0; s < TableRows; ++s) {
        auto* marker = Named(new ClickableLabel(this), Indexed("lblMinusPoints", s));
        marker->setGeometry(Origin.Rect(MarkerLeft, layout::LogoTop + s * layout::RowPitch,
                                        MarkerSize, MarkerSize));
        marker->setText(QStringLiteral("*"));
        marker->setAlignment(Qt::AlignCenter);
        marker->setFont(UiFont(13, true));
        SetTextColour(marker, colours::DeductionMarker);
        marker->setCursor(Qt::PointingHandCursor);
        marker->hide();
        // s is captured by value, so each marker reports its own slot.
        connect(marker, &ClickableLabel::clicked, this, [this, s] { Q_EMIT deductionClicked(s); });
        markers_[static_cast<std::size_t>(s)] = marker;
    }
}

// Hides every logo of every league, then shows only this league's used slots. Rows of empty slots
// are hidden, and a rank with no slot leaves its row as it was.
void StandingsView::ShowLeague(int leagueId, const StandingsTable& table) {
    DrawLogos(leagueId);
    for (QLabel* logo : logos_) {
        logo->hide();
    }
    for (int r = 0; r < TableRows; ++r) {
        const int slot = SlotOfRank(table, r + 1);
        if (slot < 0) {
            continue;
        }
        // A slot with an empty team name counts as unused: its row and logo are hidden.
        const bool used = !table[static_cast<std::size_t>(slot)].Name.empty();
        SetRowVisible(r, used);
        At(logos_, leagueId * MaxTeamSlots + slot)->setVisible(used);
    }
}

// A league's logos are drawn when it is first shown: drawing all of them would hold up the
// first table for leagues the user may never look at.
void StandingsView::DrawLogos(int leagueId) {
    // The per-league flag is set before drawing, so each league's badges are rendered at most
    // once.
    bool& drawn = logosDrawn_[static_cast<std::size_t>(leagueId)];
    if (drawn) {
        return;
    }
    drawn = true;
    for (int slot = 0; slot < MaxTeamSlots; ++slot) {
        At(logos_, leagueId * MaxTeamSlots + slot)
            ->setPixmap(TeamBadge(ToQString(CatalogueTeamName(leagueId, slot)), Px(LogoSize)));
    }
}

void StandingsView::DrawMatchday(const SeasonData& season, int leagueId, int matchday,
                                 const StandingsTable& now, const StandingsTable& before) {
    // The same index serves as the team slot for the deduction marker and as the table row for
    // DrawRow.
    for (int r = 0; r < TableRows; ++r) {
        DrawDeductionMarker(season, leagueId, matchday, r);
        DrawRow(r, leagueId, matchday, now, before);
    }
}

void StandingsView::DrawDeductionMarker(const SeasonData& season, int leagueId, int matchday,
                                        int slot) {
    const Team& team = season.TeamAt(leagueId, slot);
    const int deduction = team.PointDeduction;
    // A deduction shows from the matchday the league decided it on, like the points it takes.
    const bool shown = deduction != 0 && team.CorrectionsApplyAfter(matchday);
    ClickableLabel* marker = At(markers_, slot);
    marker->setVisible(shown);
    if (shown) {
        // The tooltip is refreshed only while the marker is shown, for the current deduction
        // value.
        marker->setToolTip(ToQString(DeductionTooltip(deduction)));
    }
}

void StandingsView::DrawRow(int row, int leagueId, int matchday, const StandingsTable& now,
                            const StandingsTable& before) {
    // The team at rank row + 1 fills this row; if no slot has that rank, the row keeps its
    // previous content.
    const int slot = SlotOfRank(now, row + 1);
    if (slot < 0) {
        return;
    }
    const StandingsRow& entry = now[static_cast<std::size_t>(slot)];
    // Recorded so that ShowZoneMarkers can look up this row's team.
    rows_[static_cast<std::size_t>(row)].Slot = slot;
    auto& cells = rows_[static_cast<std::size_t>(row)].Cells;
    cells[TeamName]->setText(ToQString(entry.Name));
    cells[Games]->setText(Number(entry.GamesPlayed));
    cells[Won]->setText(Number(entry.Won));
    cells[Drawn]->setText(Number(entry.Drawn));
    cells[Lost]->setText(Number(entry.Lost));
    cells[GoalsFor]->setText(Number(entry.GoalsFor));
    cells[GoalsAgainst]->setText(Number(entry.GoalsAgainst));
    cells[GoalDiff]->setText(Number(entry.GoalDifference));
    cells[Points]->setText(Number(entry.Points));
    cells[Place]->setText(Number(entry.Rank));

    // The logo and the deduction marker follow their team to its row.
    const int logoTop = Origin.Y(layout::LogoTop + row * layout::RowPitch);
    QLabel* logo = At(logos_, leagueId * MaxTeamSlots + slot);
    logo->move(logo->x(), logoTop);
    At(markers_, slot)->move(At(markers_, slot)->x(), logoTop);

    // The highlighted team's colours replace the rank's zone colour.
    if (IsHighlightedTeam(leagueId, entry.Name)) {
        SetRowColours(row, FromWindowsColour(HighlightBackColour),
                      FromWindowsColour(HighlightTextColour));
    } else {
        // The background follows the position (league and rank), not the team, so zone colours
        // stay fixed while teams move.
        SetRowColours(row, FromWindowsColour(ColourValue(RowColour(leagueId, row + 1))),
                      FromWindowsColour(NormalTextColour));
    }

    RankChange change = RankChange::Unchanged;
    // On matchday 1 there is no previous table, so every row shows Unchanged.
    if (matchday > 1) {
        change = RankChangeOf(matchday, before[static_cast<std::size_t>(slot)].Rank, entry.Rank);
    }
    // The row shows a copy of the pixmap held by the matching hidden source picture.
    rows_[static_cast<std::size_t>(row)].RankChange->setPixmap(
        At(rankPictures_, static_cast<int>(change))->pixmap());
}

// bySlot is indexed by team slot. A row whose recorded slot is negative or beyond the vector gets
// a default-constructed ZoneMarker.
void StandingsView::ShowZoneMarkers(const std::vector<ZoneMarker>& bySlot) {
    for (int r = 0; r < TableRows; ++r) {
        const int slot = rows_[static_cast<std::size_t>(r)].Slot;
        const bool known = slot >= 0 && slot < static_cast<int>(bySlot.size());
        DrawZoneMark(r, known ? bySlot[static_cast<std::size_t>(slot)] : ZoneMarker{});
    }
}

void StandingsView::DrawZoneMark(int row, const ZoneMarker& marker) {
    const Row& parts = rows_[static_cast<std::size_t>(row)];
    const ZoneMarkLook look = ZoneMarkLookOf(marker.Kind);
    // Marks appear only on rows whose background is visible, so rows hidden by ShowLeague get
    // none.
    const bool shown = marker.Kind != ZoneMarkerKind::None && parts.Back->isVisibleTo(this);
    parts.ZoneMark->setVisible(shown);
    // Tooltip and accessible name are updated even when the mark is hidden.
    parts.ZoneMark->setToolTip(ToQString(marker.Text));
    parts.ZoneMark->setAccessibleName(ToQString(marker.Text));
    if (!shown) {
        return;
    }
    // Indexed by look.Tone converted to size_t, so this order follows the tone values.
    static constexpr std::array<QColor, 4> Tones{colours::ZoneMarkTitle, colours::ZoneMarkUpper,
                                                 colours::ZoneMarkSafe, colours::ZoneMarkLower};
    parts.ZoneMark->setPixmap(ZoneMarkPicture(ToQString(look.Letters),
                                              Tones[static_cast<std::size_t>(look.Tone)],
                                              look.Outlined, Px(ZoneMarkHeight)));
    // adjustSize fits the label to the new pixmap, so the width and height read below are the
    // picture's own.
    parts.ZoneMark->adjustSize();

    // Right after the name, but never out of the name's column.
    const QLabel* name = parts.Cells[TeamName];
    const int width = parts.ZoneMark->width();
    // E.g. a name at x 66 px with 100 px of text and a 4 px gap gives 170. With a 160 px column
    // and a 30 px mark, the limit is 196, so the mark sits at 170.
    const int after =
        name->x() + QFontMetrics(name->font()).horizontalAdvance(name->text()) + Px(ZoneMarkGap);
    // Centred vertically on the name cell.
    const int top = name->y() + (name->height() - parts.ZoneMark->height()) / 2;
    parts.ZoneMark->move(std::min(after, name->x() + name->width() - width), top);
}

// Showing a row does not show its zone mark; DrawZoneMark decides that separately.
void StandingsView::SetRowVisible(int row, bool visible) {
    const Row& parts = rows_[static_cast<std::size_t>(row)];
    for (QLabel* cell : parts.Cells) {
        cell->setVisible(visible);
    }
    parts.Back->setVisible(visible);
    parts.RankChange->setVisible(visible);
    if (!visible) {
        parts.ZoneMark->hide();
    }
}

// The background label paints the Window role (it auto-fills), while the cells only take the text
// colour.
void StandingsView::SetRowColours(int row, const QColor& back, const QColor& text) {
    const Row& parts = rows_[static_cast<std::size_t>(row)];
    QPalette backPalette = parts.Back->palette();
    backPalette.setColor(QPalette::Window, back);
    parts.Back->setPalette(backPalette);
    for (QLabel* cell : parts.Cells) {
        QPalette palette = cell->palette();
        palette.setColor(QPalette::WindowText, text);
        cell->setPalette(palette);
    }
}

void StandingsView::HighlightRow(int row) {
    const int top = Origin.Y(layout::HighlightTop + layout::RowPitch * row);
    // Moving only on change avoids a repaint on every mouse move within the same row.
    if (highlight_->y() != top) {
        highlight_->move(highlight_->x(), top);
    }
}

void StandingsView::FollowHover(QWidget* part, int row) {
    // The map lets eventFilter find the row of any watched part.
    rowOf_[part] = row;
    part->installEventFilter(this);
}

bool StandingsView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (const auto found = rowOf_.find(watched); found != rowOf_.end()) {
            HighlightRow(found->second);
        }
    }
    // The base result is returned, so events still reach the watched labels (clicks and tooltips
    // keep working).
    return QWidget::eventFilter(watched, event);
}

} // namespace rav
