#pragma once

// The standings table of the main window: a heading line and 22 rows of named cells (rank,
// team, games, won, drawn, lost, goals for, ":", goals against, difference, points) on a
// strip in the rank's zone colour, with a rank-change picture per row. Beside the rows sit
// the logos of every team of every league and a deduction marker per team slot; drawing a
// matchday moves a team's logo and marker to the row its rank gives it. Beside a team's name a
// zone mark can say what is certain about its place at the end of the season (zone_marks.h),
// with the certainty as its tooltip. A frame marks the row under the mouse; the view follows
// the mouse by itself.

#include "core/season_data.h"
#include "core/standings.h"
#include "statistics/zone_certainty.h"

#include <QWidget>

#include <array>
#include <unordered_map>
#include <vector>

class QFrame;
class QLabel;

namespace rav {

class ClickableLabel;

inline constexpr int TableRows = MaxTeamSlots;
inline constexpr int LogoCount = MaxLeagues * MaxTeamSlots;

class StandingsView : public QWidget {
    Q_OBJECT
public:
    explicit StandingsView(QWidget& window);

    /// Shows the rows and logos of the league's used team slots and hides all others, for as
    /// long as the league is shown.
    void ShowLeague(int leagueId, const StandingsTable& table);
    /// Fills every row from `now`, the table after the matchday; `before`, the table after the
    /// matchday before, gives the rank changes (none on matchday 1).
    void DrawMatchday(const SeasonData& season, int leagueId, int matchday,
                      const StandingsTable& now, const StandingsTable& before);
    /// Puts the zone markers, by team slot, beside the names of the rows drawn last; an empty
    /// list takes every mark away.
    void ShowZoneMarkers(const std::vector<ZoneMarker>& bySlot);
    /// Moves the hover frame to the row, unless it is there already.
    void HighlightRow(int row);

Q_SIGNALS:
    /// The deduction marker of a team slot was clicked.
    void deductionClicked(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int CellCount = 11;
    struct Row {
        QLabel* Back = nullptr;
        std::array<QLabel*, CellCount> Cells{};
        QLabel* RankChange = nullptr;
        QLabel* ZoneMark = nullptr;
        int Slot = -1; ///< team slot drawn in the row
    };

    void CreateHeadings();
    void CreateRows();
    void CreateLogosAndMarkers();
    void DrawLogos(int leagueId);
    void DrawDeductionMarker(const SeasonData& season, int leagueId, int matchday, int slot);
    void DrawRow(int row, int leagueId, int matchday, const StandingsTable& now,
                 const StandingsTable& before);
    void DrawZoneMark(int row, const ZoneMarker& marker);
    void SetRowVisible(int row, bool visible);
    void SetRowColours(int row, const QColor& back, const QColor& text);
    void FollowHover(QWidget* part, int row);

    std::array<Row, TableRows> rows_{};
    std::array<QLabel*, 3> rankPictures_{};
    std::array<QLabel*, LogoCount> logos_{};
    std::array<bool, MaxLeagues> logosDrawn_{};
    std::array<ClickableLabel*, TableRows> markers_{};
    QFrame* highlight_ = nullptr;
    std::unordered_map<const QObject*, int> rowOf_;
};

} // namespace rav
