#pragma once

// A league as the exact places see it: the points every team holds after each matchday from
// the results entered so far, and every match still without a result. Built from the season
// on the calling thread, it is a plain copy that a worker thread can search undisturbed.

#include "core/season_data.h"

#include <vector>

namespace rav {

/// A match without a result, by team slot; -1 for a name that is no team of the league.
struct OpenMatch {
    int Matchday = 0;
    int Home = -1;
    int Away = -1;

    bool operator==(const OpenMatch&) const = default;
};

struct LeagueOutlook {
    int TeamCount = 0;
    int MatchdayCount = 0;
    /// The matchday the outlook looks from; places are asked for the matchdays after it.
    int Current = 0;
    /// [m][slot] for m = 0..MatchdayCount: points from the results of matchdays 1..m.
    std::vector<std::vector<int>> PointsAfter;
    /// [m][slot]: the table position after matchday m, for a table with nothing left open.
    std::vector<std::vector<int>> RankAfter;
    /// Every match of matchdays 1..MatchdayCount without a result, postponed ones included
    /// under the matchday they belong to.
    std::vector<OpenMatch> Open;
};

LeagueOutlook LeagueOutlookOf(const SeasonData& season, int leagueId, int current);

/// Takes back the results of the league's matchdays after the given one: the season as it
/// stood after that matchday, as far as the results go.
void ForgetResultsAfter(SeasonData& season, int leagueId, int matchday);

} // namespace rav
