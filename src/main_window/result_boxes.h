#pragma once

// The shown matchday inside the matchday panel: per match slot a fixture line and a pair of
// result boxes (box 2k home, 2k + 1 away) with a colon between them. The boxes take digits
// only; Enter in a box asks for the typed results to be applied. The box with the focus is
// coloured, and its text is selected so that typing replaces it.

#include "core/season_data.h"
#include "main_window/result_entry.h"

#include <QFrame>
#include <QLineEdit>

#include <array>
#include <string>

class QLabel;

namespace rav {

class FixtureLabel;

class ResultBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ResultBox(QWidget* parent);

Q_SIGNALS:
    void applyRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetBackground(const QColor& colour);
};

class ResultBoxes : public QFrame {
    Q_OBJECT
public:
    /// `area` in the panel's pixels.
    ResultBoxes(QWidget& panel, const QRect& area);

    /// Fixture lines and results of the league's used match slots; the other slots' boxes
    /// are hidden and their lines emptied.
    void ShowMatchday(const SeasonData& season, int leagueId, int matchday);
    /// The box texts in ANSI, box 2k home and 2k + 1 away of slot k.
    std::array<std::string, ResultBoxCount> Texts() const;
    /// Gives the first box the focus when it can take it.
    void FocusFirstBox();

Q_SIGNALS:
    /// The user changed the text of a box.
    void edited();
    void applyRequested();

private:
    std::array<FixtureLabel*, MaxMatchSlots> txtDays_{};
    std::array<ResultBox*, ResultBoxCount> txtResults_{};
    std::array<QLabel*, MaxMatchSlots> lblResultColon_{};
};

} // namespace rav
