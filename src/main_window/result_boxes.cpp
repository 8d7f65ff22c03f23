/*
 * Lays out the matchday panel's fixture lines and digit-only result boxes and fills them from the
 * season data. ResultBoxes creates one fixture label, two ResultBox editors and a colon label per
 * match slot, placed on twips rows. ShowMatchday then shows only the league's used slots and
 * writes each match's line and goals. Box edits and Enter presses are re-emitted as the frame's
 * edited and applyRequested signals, and Texts hands the typed texts back in ANSI.
 */
#include "result_boxes.h"

#include "core/calendar.h"
#include "core/catalogue.h"
#include "main_window/control_building.h"
#include "main_window/main_window_colours.h"
#include "main_window/main_window_widgets.h"
#include "main_window/matchday_texts.h"
#include "main_window/twips.h"
#include "settings/qt_ansi.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace rav {
namespace {

// Inside the frame, in twips from its top-left corner.
constexpr int RowTop = 45;
constexpr int RowPitch = 255;
// Lines are 240 twips high and 255 apart, leaving a 15-twip gap between rows.
constexpr int LineHeight = RowPitch - 15;
constexpr TwipsBox FixtureText{45, 0, 4290, LineHeight};
constexpr TwipsBox HomeBox{4365, 0, 435, LineHeight};
constexpr TwipsBox Colon{4800, 0, 105, LineHeight};
constexpr TwipsBox AwayBox{4905, 0, 435, LineHeight};
// Where the pairing starts in a fixture line, after weekday, date and time.
constexpr int PairingTabStop = 1530;

// Slot k keeps the box's left, width and height; its top is RowTop + k * RowPitch, e.g. slot 2
// gives 45 + 510 = 555 twips.
QRect InRow(const TwipsBox& box, int slot) {
    return TwipsRect(box.Left, RowTop + slot * RowPitch, box.Width, box.Height);
}

QFont BoxFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

// True only for a single character from 0 to 9, so a multi-character text such as composed input
// is rejected.
bool IsDigit(const QString& text) {
    return text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
}

} // namespace

ResultBox::ResultBox(QWidget* parent)
    : QLineEdit(parent) {
    setFont(BoxFont());
    // The same digit limit that GoalsFromText checks when the texts are applied.
    setMaxLength(MaxGoalDigits);
    setTextMargins(1, 0, 1, 0);
}

// Enter is consumed and becomes applyRequested. Editing and focus keys go to QLineEdit. Any other
// key that types something other than one digit is swallowed.
void ResultBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Q_EMIT applyRequested();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab types a character too, but here it moves the focus as in every other control.
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Keys that type nothing (arrows, Home, End) keep their usual meaning.
    if (event->text().isEmpty() || IsDigit(event->text())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Accepting without forwarding drops the character, e.g. a letter or a minus sign never
    // reaches the text.
    event->accept();
}

void ResultBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    SetBackground(colours::ResultFocus);
    // Selecting all makes the first typed digit replace the old result instead of appending to it.
    selectAll();
    // Again after the event: a mouse click that gave the focus clears the selection.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void ResultBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    SetBackground(colours::ResultBack);
}

// Only the Base role of a copy of the palette changes, the role a line edit paints its field with.
void ResultBox::SetBackground(const QColor& colour) {
    QPalette look = palette();
    look.setColor(QPalette::Base, colour);
    setPalette(look);
}

ResultBoxes::ResultBoxes(QWidget& panel, const QRect& area)
    : QFrame(&panel) {
    setObjectName(QStringLiteral("fraDays"));
    setGeometry(area);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    Fill(this, colours::FixturesBack);
    // Slot k gets fixture label k, colon k and boxes 2k (home) and 2k + 1 (away). Texts and
    // ApplyResultTexts read the boxes in this order.
    for (int k = 0; k < MaxMatchSlots; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        auto* line = Named(new FixtureLabel(this), Indexed("txtDays", k));
        line->setGeometry(InRow(FixtureText, k));
        // A common tab stop keeps the pairings of all lines aligned, whatever the width of weekday
        // and date.
        line->SetTabStop(Px(PairingTabStop));
        txtDays_[ki] = line;
        for (int side = 0; side < 2; ++side) {
            const int index = 2 * k + side;
            auto* box = Named(new ResultBox(this), Indexed("txtResults", index));
            box->setGeometry(InRow(side == 0 ? HomeBox : AwayBox, k));
            box->setAlignment(side == 0 ? Qt::AlignRight : Qt::AlignLeft);
            // textEdited fires only on user edits, not on setText, so ShowMatchday filling the
            // boxes does not emit edited.
            connect(box, &QLineEdit::textEdited, this, &ResultBoxes::edited);
            connect(box, &ResultBox::applyRequested, this, &ResultBoxes::applyRequested);
            txtResults_[static_cast<std::size_t>(index)] = box;
        }
        auto* colon = Named(new QLabel(this), Indexed("lblResultColon", k));
        colon->setGeometry(InRow(Colon, k));
        colon->setText(QStringLiteral(":"));
        colon->setAlignment(Qt::AlignCenter);
        colon->setFont(BoxFont());
        lblResultColon_[ki] = colon;
    }
}

// A matchday below 1 blanks every line and box. Slots at or beyond MatchesPerMatchday(leagueId)
// are hidden and cleared, so stale texts never remain in them.
void ResultBoxes::ShowMatchday(const SeasonData& season, int leagueId, int matchday) {
    const int used = MatchesPerMatchday(leagueId);
    for (int k = 0; k < MaxMatchSlots; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        ResultBox* home = txtResults_[2 * ki];
        ResultBox* away = txtResults_[2 * ki + 1];
        const bool shown = k < used;
        home->setVisible(shown);
        away->setVisible(shown);
        lblResultColon_[ki]->setVisible(shown);
        if (!shown || matchday < 1) {
            txtDays_[ki]->clear();
            home->clear();
            away->clear();
            continue;
        }
        const Match& match = season.MatchAt(leagueId, matchday, k);
        // A slot without a readable kick-off (an unused slot) shows an empty line rather
        // than the line of a previously shown matchday.
        const auto date = KickOffDate(match.KickOff);
        txtDays_[ki]->setText(date ? ToQString(FixtureLine(match, WeekdayAbbreviation(*date)))
                                   : QString());
        // Unplayed matches show empty boxes rather than their stored goal values.
        home->setText(match.Played ? QString::number(match.HomeGoals) : QString());
        away->setText(match.Played ? QString::number(match.AwayGoals) : QString());
    }
}

// Returns all boxes, including those of hidden slots, which ShowMatchday left empty.
std::array<std::string, ResultBoxCount> ResultBoxes::Texts() const {
    std::array<std::string, ResultBoxCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = ToAnsi(txtResults_[i]->text());
    }
    return texts;
}

void ResultBoxes::FocusFirstBox() {
    ResultBox* first = txtResults_[0];
    // The box is hidden when the league uses no slot or no matchday is selected; setFocus is then
    // skipped.
    if (first->isVisible() && first->isEnabled()) {
        first->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace rav
