#pragma once

// The matchday menu: a panel that slides up from the bottom of the main window over the lower
// part of the table. It holds the shown matchday's result boxes, its own league and matchday
// lists and the apply, download and matchday print commands, between a header strip that opens
// it and a strip at its foot that closes it. Closed, a cover in the window hides everything
// below the header strip. Each tick of its timer moves the panel one step; on arrival it tells
// the window, which then decides which of its twin controls are active.

#include "main_window/panel_animation.h"

#include <QWidget>

#include <array>

class QComboBox;
class QFrame;
class QPushButton;
class QTimer;

namespace rav {

class ClickableLabel;
class FilledButton;
class ResultBoxes;

class MatchdayPanel : public QWidget {
    Q_OBJECT
public:
    explicit MatchdayPanel(QWidget& window);

    /// Starts the motion towards the other end; a request while the panel moves changes
    /// nothing, the motion finishes its way.
    void RequestToggle();
    /// One step of the motion (the timer's tick).
    void Tick();
    /// Open exactly when the closing arrow shows: from the end of the opening motion to the end
    /// of the closing one.
    bool IsOpen() const;

    /// Lights the header strip (the mouse is over it) or puts it back to rest.
    void SetDayMenuHighlight(bool on);

    /// Shows the fixtures, or the notice that the league has none yet.
    void SetFixturesAvailable(bool available);
    bool FixturesAvailable() const;
    /// Typed results wait to be applied: the apply button shows it in its colour.
    void MarkPendingChanges(bool pending);

    ResultBoxes& Results() { return *results_; }
    QComboBox* cmbLiga() const { return cmbLiga_; }
    QComboBox* cmbDays() const { return cmbDays_; }
    QPushButton* cmdUpdateTable() const;
    QPushButton* cmdDownloadDays() const { return cmdDownloadDays_; }
    QPushButton* cmdPrintDay() const { return cmdPrintDay_; }
    QPushButton* cmdPrintTableDay() const { return cmdPrintTableDay_; }

Q_SIGNALS:
    /// The panel is up; `fixturesAvailable` as it was when the last step began.
    void opened(bool fixturesAvailable);
    /// The panel is down.
    void closed();

private:
    void CreateStrips();
    void CreateContent();
    void CreateCover(QWidget& window);
    void Place();

    std::array<ClickableLabel*, 2> imgOpenDay_{};
    ClickableLabel* lblDayMenu_ = nullptr;
    ClickableLabel* Label20_ = nullptr;
    ClickableLabel* picHideDay_ = nullptr;
    ResultBoxes* results_ = nullptr;
    QFrame* fraPlaydaysNotAvailable_ = nullptr;
    QComboBox* cmbLiga_ = nullptr;
    QComboBox* cmbDays_ = nullptr;
    FilledButton* cmdUpdateTable_ = nullptr;
    QPushButton* cmdDownloadDays_ = nullptr;
    QPushButton* cmdPrintDay_ = nullptr;
    QPushButton* cmdPrintTableDay_ = nullptr;
    QTimer* tmrOpenDay_ = nullptr;
    PanelAnimationState motion_;
};

} // namespace rav
