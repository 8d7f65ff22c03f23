#include "exact_places.h"

#include "placement_search.h"

namespace rav {
namespace {

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

bool Involves(const OpenMatch& match, int slot) {
    return match.Home == slot || match.Away == slot;
}

// The other teams, numbered without the chosen one.
int OtherIndex(int slot, int chosen) {
    return slot < chosen ? slot : slot - 1;
}

// Most other teams that can end level with or above the team when it loses everything left.
std::optional<int> MostLevelOrAbove(const LeagueOutlook& outlook, int slot, int matchday,
                                    const std::atomic<bool>* cancel) {
    const std::vector<int>& points = outlook.PointsAfter[At(matchday)];
    HandOutProblem problem;
    problem.DrawShare = 1;
    std::vector<int> start(points.begin(), points.end());
    for (const OpenMatch& match : outlook.Open) {
        if (match.Matchday > matchday) {
            continue;
        }
        const bool home = match.Home >= 0 && match.Home != slot;
        const bool away = match.Away >= 0 && match.Away != slot;
        if (home && away) {
            problem.Matches.emplace_back(OtherIndex(match.Home, slot),
                                         OtherIndex(match.Away, slot));
        } else if (home) {
            start[At(match.Home)] += 3; // beats the chosen team or a team the league lacks
        } else if (away) {
            start[At(match.Away)] += 3;
        }
    }
    const int target = points[At(slot)];
    for (int t = 0; t < outlook.TeamCount; ++t) {
        if (t != slot) {
            problem.Need.push_back(target - start[At(t)]);
        }
    }
    return MostTeamsReaching(problem, cancel);
}

// Most other teams that can be kept at or below the team when it wins everything left. A
// team's units are the points it does not take from its matches with the others: it stays
// below when those reach 3 x its matches - (the team's total - its own points).
std::optional<int> MostKeptBelow(const LeagueOutlook& outlook, int slot, int matchday,
                                 const std::atomic<bool>* cancel) {
    const std::vector<int>& points = outlook.PointsAfter[At(matchday)];
    HandOutProblem problem;
    problem.DrawShare = 2;
    int target = points[At(slot)];
    std::vector<int> matchesLeft(At(outlook.TeamCount), 0);
    for (const OpenMatch& match : outlook.Open) {
        if (match.Matchday > matchday) {
            continue;
        }
        if (Involves(match, slot)) {
            target += 3;
            continue;
        }
        if (match.Home >= 0 && match.Away >= 0) {
            problem.Matches.emplace_back(OtherIndex(match.Home, slot),
                                         OtherIndex(match.Away, slot));
            ++matchesLeft[At(match.Home)];
            ++matchesLeft[At(match.Away)];
        }
        // Against a team the league lacks, the known team loses and gains nothing.
    }
    for (int t = 0; t < outlook.TeamCount; ++t) {
        if (t != slot) {
            problem.Need.push_back(3 * matchesLeft[At(t)] - (target - points[At(t)]));
        }
    }
    return MostTeamsReaching(problem, cancel);
}

bool AnythingOpenUpTo(const LeagueOutlook& outlook, int matchday) {
    for (const OpenMatch& match : outlook.Open) {
        if (match.Matchday <= matchday) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<PlaceRange> ExactPlaceRange(const LeagueOutlook& outlook, int slot, int matchday,
                                          const std::atomic<bool>* cancel) {
    if (slot < 0 || slot >= outlook.TeamCount || matchday < 0 ||
        matchday >= static_cast<int>(outlook.PointsAfter.size())) {
        return std::nullopt;
    }
    if (!AnythingOpenUpTo(outlook, matchday)) {
        // Every result is in: the goals have decided the ties.
        const int rank = outlook.RankAfter[At(matchday)][At(slot)];
        return PlaceRange{matchday, rank, rank};
    }
    const std::optional<int> kept = MostKeptBelow(outlook, slot, matchday, cancel);
    if (!kept) {
        return std::nullopt;
    }
    const std::optional<int> level = MostLevelOrAbove(outlook, slot, matchday, cancel);
    if (!level) {
        return std::nullopt;
    }
    return PlaceRange{matchday, outlook.TeamCount - *kept, 1 + *level};
}

std::vector<PlaceRange> ExactPlacements(const LeagueOutlook& outlook, int slot,
                                        const std::atomic<bool>* cancel) {
    std::vector<PlaceRange> ranges;
    for (int m = outlook.Current + 1; m <= outlook.MatchdayCount; ++m) {
        const std::optional<PlaceRange> range = ExactPlaceRange(outlook, slot, m, cancel);
        if (!range) {
            return {};
        }
        ranges.push_back(*range);
    }
    return ranges;
}

} // namespace rav
