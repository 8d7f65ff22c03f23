#pragma once

// The combinatorial core of the exact places. Both questions ("how many teams can end at
// least level with this team?" and "how many can be kept from passing it?") come down to one
// problem: teams that each need some units, and matches between them, each of which hands out
// 3 units to one side or DrawShare units to both. What is the largest number of teams that
// can all get what they need at once?
//
// The search is a branch and bound over the outcomes of the matches and over which teams are
// to reach. A team that has what it needs, or can no longer get it, gives all its remaining
// matches away, which is never worse; a team that must reach loses no more than it can spare.
// Two bounds say how many teams must miss out: a flow relaxation (each match hands out up to
// 3 units to a side and up to 3, or 4 when a draw gives 2 each, in all) and a budget of the
// units that wins and draws waste. While the bounds say some team must miss out, the search
// branches on the team that misses most (without it, then with it for certain); otherwise on
// a match the flow split in a way no outcome covers. The flow's split, rounded, and a short
// local search from the root give solutions early. Every branch is explored unless a bound
// rules it out, so the answer is exact; on the real seasons a grid of all teams and
// matchdays takes milliseconds, while made-up tight cases of 20 teams can take seconds.

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

namespace rav {

struct HandOutProblem {
    /// Units each side gets from a draw (1 or 2); a win hands out 3 to the winner.
    int DrawShare = 1;
    /// Units each team needs; 0 or less means it has them already.
    std::vector<int> Need;
    /// Pairs of team indexes.
    std::vector<std::pair<int, int>> Matches;
};

/// The largest number of teams that can reach their need together; nothing when cancel was
/// set during the search.
std::optional<int> MostTeamsReaching(const HandOutProblem& problem,
                                     const std::atomic<bool>* cancel = nullptr);

} // namespace rav
