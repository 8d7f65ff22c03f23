#include "placement_search.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <random>

namespace rav {
namespace {

// Dinic's maximum flow on a graph of a few hundred nodes, rebuilt for every bound.
class SmallFlow {
public:
    void Reset(int nodes) {
        edges_.clear();
        adjacent_.resize(static_cast<std::size_t>(nodes));
        for (auto& list : adjacent_) {
            list.clear();
        }
        level_.assign(static_cast<std::size_t>(nodes), 0);
        next_.assign(static_cast<std::size_t>(nodes), 0);
    }

    /// Returns the edge's number, for Flow.
    int AddEdge(int from, int to, int capacity) {
        const int edge = static_cast<int>(edges_.size());
        adjacent_[At(from)].push_back(edge);
        edges_.push_back({to, capacity, capacity});
        adjacent_[At(to)].push_back(edge + 1);
        edges_.push_back({from, 0, 0});
        return edge;
    }

    /// Units the last MaxFlow sent along the edge.
    int Flow(int edge) const { return edges_[At(edge)].Full - edges_[At(edge)].Capacity; }

    int MaxFlow(int source, int sink) {
        int total = 0;
        while (Levels(source, sink)) {
            std::fill(next_.begin(), next_.end(), 0);
            while (const int pushed = Push(source, sink, std::numeric_limits<int>::max())) {
                total += pushed;
            }
        }
        return total;
    }

private:
    struct Edge {
        int To;
        int Capacity;
        int Full;
    };

    static std::size_t At(int i) { return static_cast<std::size_t>(i); }

    bool Levels(int source, int sink) {
        std::fill(level_.begin(), level_.end(), -1);
        queue_.clear();
        queue_.push_back(source);
        level_[At(source)] = 0;
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            const int node = queue_[head];
            for (const int e : adjacent_[At(node)]) {
                const Edge& edge = edges_[At(e)];
                if (edge.Capacity > 0 && level_[At(edge.To)] < 0) {
                    level_[At(edge.To)] = level_[At(node)] + 1;
                    queue_.push_back(edge.To);
                }
            }
        }
        return level_[At(sink)] >= 0;
    }

    int Push(int node, int sink, int limit) {
        if (node == sink) {
            return limit;
        }
        auto& list = adjacent_[At(node)];
        for (int& i = next_[At(node)]; i < static_cast<int>(list.size()); ++i) {
            Edge& edge = edges_[At(list[At(i)])];
            if (edge.Capacity <= 0 || level_[At(edge.To)] != level_[At(node)] + 1) {
                continue;
            }
            if (const int pushed = Push(edge.To, sink, std::min(limit, edge.Capacity))) {
                edge.Capacity -= pushed;
                edges_[At(list[At(i)] ^ 1)].Capacity += pushed;
                return pushed;
            }
        }
        return 0;
    }

    std::vector<Edge> edges_;
    std::vector<std::vector<int>> adjacent_;
    std::vector<int> level_;
    std::vector<int> next_;
    std::vector<int> queue_;
};

// Need of a team the search has given up: it can never reach it.
constexpr int GivenUp = std::numeric_limits<int>::max() / 4;

class Search {
public:
    Search(const HandOutProblem& problem, const std::atomic<bool>* cancel)
        : drawShare_(problem.DrawShare)
        , need_(problem.Need)
        , got_(problem.Need.size(), 0)
        , open_(problem.Need.size(), 0)
        , required_(problem.Need.size(), false)
        , matchesOf_(problem.Need.size())
        , cancel_(cancel) {
        for (const auto& [a, b] : problem.Matches) {
            if (a == b || !IsTeam(a) || !IsTeam(b)) {
                continue;
            }
            const int m = static_cast<int>(sides_.size());
            sides_.push_back({a, b});
            matchesOf_[At(a)].push_back(m);
            matchesOf_[At(b)].push_back(m);
            ++open_[At(a)];
            ++open_[At(b)];
        }
        decided_.assign(sides_.size(), false);
        split_.assign(sides_.size(), {0, 0});
    }

    std::optional<int> Run() {
        Explore();
        if (cancelled_) {
            return std::nullopt;
        }
        return best_;
    }

private:
    using Outcome = std::pair<int, int>;

    // One undoable step: a match played, a team given up or a team required.
    struct Step {
        enum class Kind { Match, GiveUp, Require } What;
        int Index;
        int A;
        int B;
    };

    static std::size_t At(int i) { return static_cast<std::size_t>(i); }
    bool IsTeam(int t) const { return t >= 0 && t < static_cast<int>(need_.size()); }
    int Teams() const { return static_cast<int>(need_.size()); }
    int Matches() const { return static_cast<int>(sides_.size()); }

    bool Reached(int t) const { return got_[At(t)] >= need_[At(t)]; }
    /// Units the team can still do without: what it could get beyond its need.
    int Slack(int t) const { return got_[At(t)] + 3 * open_[At(t)] - need_[At(t)]; }
    bool Alive(int t) const { return !Reached(t) && Slack(t) >= 0; }
    int Missing(int t) const { return need_[At(t)] - got_[At(t)]; }

    Outcome AWins() const { return {3, 0}; }
    Outcome BWins() const { return {0, 3}; }
    Outcome Draw() const { return {drawShare_, drawShare_}; }

    void Assign(int match, Outcome outcome) {
        const auto [a, b] = sides_[At(match)];
        decided_[At(match)] = true;
        got_[At(a)] += outcome.first;
        got_[At(b)] += outcome.second;
        --open_[At(a)];
        --open_[At(b)];
        trail_.push_back({Step::Kind::Match, match, outcome.first, outcome.second});
    }

    void GiveUp(int team) {
        trail_.push_back({Step::Kind::GiveUp, team, need_[At(team)], 0});
        need_[At(team)] = GivenUp;
    }

    void Require(int team) {
        trail_.push_back({Step::Kind::Require, team, 0, 0});
        required_[At(team)] = true;
    }

    void UndoTo(std::size_t mark) {
        while (trail_.size() > mark) {
            const Step last = trail_.back();
            trail_.pop_back();
            switch (last.What) {
            case Step::Kind::Match: {
                const auto [a, b] = sides_[At(last.Index)];
                decided_[At(last.Index)] = false;
                got_[At(a)] -= last.A;
                got_[At(b)] -= last.B;
                ++open_[At(a)];
                ++open_[At(b)];
                break;
            }
            case Step::Kind::GiveUp:
                need_[At(last.Index)] = last.A;
                break;
            case Step::Kind::Require:
                required_[At(last.Index)] = false;
                break;
            }
        }
    }

    // A team that has its need, or can no longer reach it, loses every match it has left:
    // that costs it nothing and gives its opponents the most.
    void GiveAwayMatchesOfSettledTeams() {
        worklist_.clear();
        for (int t = 0; t < Teams(); ++t) {
            if (open_[At(t)] > 0 && !Alive(t)) {
                worklist_.push_back(t);
            }
        }
        while (!worklist_.empty()) {
            const int t = worklist_.back();
            worklist_.pop_back();
            for (const int m : matchesOf_[At(t)]) {
                if (decided_[At(m)]) {
                    continue;
                }
                const auto [a, b] = sides_[At(m)];
                const int other = a == t ? b : a;
                const bool otherWasAlive = Alive(other);
                Assign(m, a == t ? BWins() : AWins());
                if (otherWasAlive && !Alive(other) && open_[At(other)] > 0) {
                    worklist_.push_back(other);
                }
            }
        }
    }

    // A team that must reach its need: one the search requires, or any alive team once
    // nothing less than all of them beats the best found.
    bool MustReach(int t, bool allAlive) const {
        return !Reached(t) && (required_[At(t)] || allAlive);
    }

    bool RequiredTeamLost() const {
        for (int t = 0; t < Teams(); ++t) {
            if (required_[At(t)] && !Reached(t) && !Alive(t)) {
                return true;
            }
        }
        return false;
    }

    // An outcome that would cost a team that must reach its need more than it can spare is
    // ruled out; a match left with one outcome gets it. False when a team that must reach
    // its need can no longer make it.
    bool ForceOutcomes(bool allAlive) {
        const int drawCost = 3 - drawShare_;
        for (bool changed = true; changed;) {
            changed = false;
            for (int m = 0; m < Matches(); ++m) {
                if (decided_[At(m)]) {
                    continue;
                }
                const auto [a, b] = sides_[At(m)];
                const bool mustA = MustReach(a, allAlive);
                const bool mustB = MustReach(b, allAlive);
                if (!mustA && !mustB) {
                    continue;
                }
                const bool aWins = !mustB || Slack(b) >= 3;
                const bool bWins = !mustA || Slack(a) >= 3;
                const bool draw =
                    (!mustA || Slack(a) >= drawCost) && (!mustB || Slack(b) >= drawCost);
                const int choices = int{aWins} + int{bWins} + int{draw};
                if (choices == 0) {
                    return false;
                }
                if (choices == 1) {
                    const bool aliveA = Alive(a);
                    const bool aliveB = Alive(b);
                    Assign(m, aWins ? AWins() : (bWins ? BWins() : Draw()));
                    if ((mustA && !Alive(a) && !Reached(a)) ||
                        (mustB && !Alive(b) && !Reached(b))) {
                        return false;
                    }
                    if ((aliveA && !Alive(a)) || (aliveB && !Alive(b))) {
                        GiveAwayMatchesOfSettledTeams();
                        if (RequiredTeamLost()) {
                            return false;
                        }
                    }
                    changed = true;
                }
            }
        }
        return true;
    }

    // How many teams that need not reach must miss out: the larger of what the flow
    // relaxation and the unit budget prove; nothing when even dropping all of them does not
    // let the others reach.
    std::optional<int> CertainMisses(const std::vector<int>& alive, bool allAlive) {
        const std::optional<int> byFlow = MissesByFlow(alive, allAlive);
        if (!byFlow) {
            return std::nullopt;
        }
        const std::optional<int> byBudget = MissesByBudget(alive, allAlive);
        if (!byBudget) {
            return std::nullopt;
        }
        return std::max(*byFlow, *byBudget);
    }

    // The smallest number of teams whose values add up to the shortfall; nothing when all of
    // them together do not.
    static std::optional<int> TeamsToCover(std::vector<int>& values, int shortfall) {
        if (shortfall <= 0) {
            return 0;
        }
        std::sort(values.begin(), values.end(), std::greater<>());
        int teams = 0;
        for (const int value : values) {
            ++teams;
            shortfall -= value;
            if (shortfall <= 0) {
                return teams;
            }
        }
        return std::nullopt;
    }

    // Each match hands out up to 3 units to a side and up to 3 (4 when a draw gives 2 each)
    // in all. Dropping a team lowers the shortfall by its own missing units at most. Keeps
    // how the flow split each match, which guides the heuristic and the branching.
    std::optional<int> MissesByFlow(const std::vector<int>& alive, bool allAlive) {
        flow_.Reset(2 + Teams() + Matches());
        constexpr int Source = 0;
        constexpr int Sink = 1;
        const int perMatch = std::max(3, 2 * drawShare_);
        int demand = 0;
        values_.clear();
        for (const int t : alive) {
            demand += Missing(t);
            if (!MustReach(t, allAlive)) {
                values_.push_back(Missing(t));
            }
            flow_.AddEdge(2 + t, Sink, Missing(t));
        }
        flowEdges_.clear();
        for (int m = 0; m < Matches(); ++m) {
            if (decided_[At(m)]) {
                continue;
            }
            const auto [a, b] = sides_[At(m)];
            const int node = 2 + Teams() + m;
            flow_.AddEdge(Source, node, perMatch);
            const int toA = flow_.AddEdge(node, 2 + a, 3);
            const int toB = flow_.AddEdge(node, 2 + b, 3);
            flowEdges_.push_back({m, toA, toB});
        }
        const int shortfall = demand - flow_.MaxFlow(Source, Sink);
        for (const auto& [m, toA, toB] : flowEdges_) {
            split_[At(m)] = {flow_.Flow(toA), flow_.Flow(toB)};
        }
        return TeamsToCover(values_, shortfall);
    }

    // Units come in threes (a win) or in DrawShare per side (a draw, which hands out 2 x
    // DrawShare - 3 units more than a win), so a team rarely takes exactly what it misses:
    // units beyond its need are wasted. All open matches are between alive teams, which
    // gives the budget 3 x matches + (2 x DrawShare - 3) x draws >= missing + waste. Each
    // team's least possible waste, less its half of the draws' extra units, is found from
    // its missing units and match count alone; teams whose share the budget cannot carry
    // must miss out. Values are doubled to keep the halves whole.
    std::optional<int> MissesByBudget(const std::vector<int>& alive, bool allAlive) {
        int openMatches = 0;
        for (int m = 0; m < Matches(); ++m) {
            openMatches += decided_[At(m)] ? 0 : 1;
        }
        const int drawExtra = 2 * drawShare_ - 3;
        int deficit = -6 * openMatches;
        values_.clear();
        for (const int t : alive) {
            int leastCost = std::numeric_limits<int>::max();
            for (int draws = 0; draws <= open_[At(t)]; ++draws) {
                const int uncovered = Missing(t) - drawShare_ * draws;
                const int wins = uncovered > 0 ? (uncovered + 2) / 3 : 0;
                if (wins + draws > open_[At(t)]) {
                    continue;
                }
                const int waste = 3 * wins + drawShare_ * draws - Missing(t);
                leastCost = std::min(leastCost, 2 * waste - drawExtra * draws);
            }
            deficit += 2 * Missing(t) + leastCost;
            if (!MustReach(t, allAlive)) {
                values_.push_back(2 * Missing(t) + leastCost);
            }
        }
        return TeamsToCover(values_, deficit);
    }

    // The outcome closest to how the flow split the match: a side that got nothing loses, a
    // split a draw covers is a draw, anything else goes to the larger share (inexact).
    Outcome Rounded(int match, bool& exact) const {
        const auto [toA, toB] = split_[At(match)];
        exact = true;
        if (toB == 0) {
            return AWins();
        }
        if (toA == 0) {
            return BWins();
        }
        if (toA <= drawShare_ && toB <= drawShare_) {
            return Draw();
        }
        exact = false;
        return toA >= toB ? AWins() : BWins();
    }

    // Plays every open match as the flow suggests and counts the teams that get their need:
    // real outcomes, so a lower bound for this node.
    int RoundedCount() {
        const std::size_t mark = trail_.size();
        bool exact = true;
        for (int m = 0; m < Matches(); ++m) {
            if (!decided_[At(m)]) {
                Assign(m, Rounded(m, exact));
            }
        }
        int reached = 0;
        for (int t = 0; t < Teams(); ++t) {
            reached += Reached(t) ? 1 : 0;
        }
        UndoTo(mark);
        return reached;
    }

    // The state local search starts from: the root's open matches as the flow rounded them.
    struct Start {
        std::vector<int> Open;
        std::vector<Outcome> Played;
        std::vector<int> Got;
        std::vector<int> Need;
    };

    Start CurrentStart() const {
        Start start;
        start.Got = got_;
        start.Need = need_;
        for (int m = 0; m < Matches(); ++m) {
            if (!decided_[At(m)]) {
                bool exact = true;
                const Outcome outcome = Rounded(m, exact);
                const auto [a, b] = sides_[At(m)];
                start.Open.push_back(m);
                start.Played.push_back(outcome);
                start.Got[At(a)] += outcome.first;
                start.Got[At(b)] += outcome.second;
            }
        }
        return start;
    }

    // Changes one outcome at a time, mostly the one that helps a team still short of its
    // need the most, now and then a random one to get out of a dead end. It finds full
    // solutions of tight problems that the branching would reach only late. Returns the
    // most teams reaching found: real outcomes, so a lower bound.
    int LocalSearchCount(const Start& start, int steps) {
        std::vector<int> got = start.Got;
        std::vector<Outcome> played = start.Played;
        std::vector<std::vector<int>> ofTeam(At(Teams()));
        for (std::size_t k = 0; k < start.Open.size(); ++k) {
            const auto [a, b] = sides_[At(start.Open[k])];
            ofTeam[At(a)].push_back(static_cast<int>(k));
            ofTeam[At(b)].push_back(static_cast<int>(k));
        }
        const std::array<Outcome, 3> outcomes{AWins(), Draw(), BWins()};
        const auto reaching = [&] {
            int count = 0;
            for (int t = 0; t < Teams(); ++t) {
                count += got[At(t)] >= start.Need[At(t)] ? 1 : 0;
            }
            return count;
        };
        // Whether a team is short of its need, and by how much: both to be made smaller.
        const auto shortOf = [&](int t, int units) {
            const int missing = std::max(start.Need[At(t)] - units, 0);
            return std::pair<int, int>{missing > 0 ? 1 : 0, missing};
        };
        const auto randomBelow = [&](std::size_t n) {
            return static_cast<std::size_t>(random_() % n);
        };
        int bestCount = reaching();
        std::vector<int> behind;
        for (int step = 0; step < steps; ++step) {
            behind.clear();
            for (int t = 0; t < Teams(); ++t) {
                if (got[At(t)] < start.Need[At(t)] && !ofTeam[At(t)].empty()) {
                    behind.push_back(t);
                }
            }
            if (behind.empty()) {
                break;
            }
            const auto& matches = ofTeam[At(behind[randomBelow(behind.size())])];
            std::size_t pick = static_cast<std::size_t>(matches[randomBelow(matches.size())]);
            Outcome pickOutcome = outcomes[randomBelow(3)];
            if (randomBelow(8) != 0) {
                std::pair<int, int> bestDelta{std::numeric_limits<int>::max(), 0};
                for (const int k : matches) {
                    const Outcome now = played[At(k)];
                    const auto [a, b] = sides_[At(start.Open[At(k)])];
                    for (const Outcome& outcome : outcomes) {
                        if (outcome == now) {
                            continue;
                        }
                        const auto beforeA = shortOf(a, got[At(a)]);
                        const auto beforeB = shortOf(b, got[At(b)]);
                        const auto afterA = shortOf(a, got[At(a)] - now.first + outcome.first);
                        const auto afterB = shortOf(b, got[At(b)] - now.second + outcome.second);
                        const std::pair<int, int> delta{
                            afterA.first + afterB.first - beforeA.first - beforeB.first,
                            afterA.second + afterB.second - beforeA.second - beforeB.second};
                        if (delta < bestDelta) {
                            bestDelta = delta;
                            pick = static_cast<std::size_t>(k);
                            pickOutcome = outcome;
                        }
                    }
                }
            }
            const auto [a, b] = sides_[At(start.Open[pick])];
            got[At(a)] += pickOutcome.first - played[pick].first;
            got[At(b)] += pickOutcome.second - played[pick].second;
            played[pick] = pickOutcome;
            bestCount = std::max(bestCount, reaching());
        }
        return bestCount;
    }

    // Where the flow split a match in a way no outcome covers, the relaxation cheated: the
    // match of the team with least to spare among those. Without one, the open match of the
    // tightest team against the tightest opponent.
    int ChooseMatch(const std::vector<int>& alive) const {
        int chosen = -1;
        int chosenSlack = std::numeric_limits<int>::max();
        for (int m = 0; m < Matches(); ++m) {
            bool exact = true;
            if (decided_[At(m)] || (Rounded(m, exact), exact)) {
                continue;
            }
            const auto [a, b] = sides_[At(m)];
            const int slack = std::min(Slack(a), Slack(b));
            if (slack < chosenSlack) {
                chosen = m;
                chosenSlack = slack;
            }
        }
        if (chosen >= 0) {
            return chosen;
        }
        int tightest = alive.front();
        for (const int t : alive) {
            if (Slack(t) < Slack(tightest)) {
                tightest = t;
            }
        }
        for (const int m : matchesOf_[At(tightest)]) {
            if (decided_[At(m)]) {
                continue;
            }
            const auto [a, b] = sides_[At(m)];
            const int other = a == tightest ? b : a;
            if (Slack(other) < chosenSlack) {
                chosen = m;
                chosenSlack = Slack(other);
            }
        }
        return chosen;
    }

    // The team most likely to miss out: the one that misses most, among those not required.
    int ChooseTeam(const std::vector<int>& alive) const {
        int chosen = -1;
        for (const int t : alive) {
            if (!required_[At(t)] && (chosen < 0 || Missing(t) > Missing(chosen))) {
                chosen = t;
            }
        }
        return chosen;
    }

    int Optimistic() const {
        int count = 0;
        for (int t = 0; t < Teams(); ++t) {
            count += Reached(t) || Alive(t) ? 1 : 0;
        }
        return count;
    }

    void Explore() {
        if (Stopped()) {
            return;
        }
        const std::size_t mark = trail_.size();
        Visit();
        UndoTo(mark);
    }

    void Visit() {
        GiveAwayMatchesOfSettledTeams();
        if (RequiredTeamLost()) {
            return;
        }
        // Once only all alive teams together beat the best, every one of them must reach.
        const bool allAlive = best_ >= Optimistic() - 1;
        if (!ForceOutcomes(allAlive)) {
            return;
        }
        std::vector<int> alive;
        int reached = 0;
        for (int t = 0; t < Teams(); ++t) {
            if (Reached(t)) {
                ++reached;
            } else if (Alive(t)) {
                alive.push_back(t);
            }
        }
        const int optimistic = reached + static_cast<int>(alive.size());
        if (alive.empty() || optimistic <= best_) {
            best_ = std::max(best_, reached);
            return;
        }
        const std::optional<int> misses = CertainMisses(alive, allAlive);
        if (!misses) {
            return;
        }
        const int bound = optimistic - *misses;
        best_ = std::max(best_, RoundedCount());
        if (rootBound_ < 0) {
            rootBound_ = bound;
            rootStart_ = CurrentStart();
        }
        // Now and then a fresh try from the root: long searches are those that miss a
        // solution which the bound says may exist.
        if (bound > best_ && nodes_ % LocalSearchEvery == 1) {
            const int steps = nodes_ == 1 ? 100 * static_cast<int>(alive.size()) : LocalSearchSteps;
            best_ = std::max(best_, LocalSearchCount(rootStart_, steps));
        }
        if (bound <= best_) {
            return;
        }
        const int team = *misses > 0 ? ChooseTeam(alive) : -1;
        if (team >= 0) {
            BranchOnTeam(team);
        } else {
            BranchOnMatch(ChooseMatch(alive));
        }
    }

    // Some team must miss out: first without this one, then with it for certain.
    void BranchOnTeam(int team) {
        for (const bool giveUp : {true, false}) {
            if (best_ >= rootBound_) {
                return; // nothing better exists
            }
            const std::size_t mark = trail_.size();
            if (giveUp) {
                GiveUp(team);
            } else {
                Require(team);
            }
            Explore();
            UndoTo(mark);
        }
    }

    void BranchOnMatch(int match) {
        const auto [a, b] = sides_[At(match)];
        // The flow's favourite first; then the side with less to spare; a draw that gives 2
        // each hands out the most units and comes before the other win.
        bool exact = true;
        const Outcome first = Rounded(match, exact);
        const bool aFirst = first == AWins() || (first == Draw() && Slack(a) <= Slack(b));
        std::array<Outcome, 3> order{aFirst ? AWins() : BWins(), Draw(),
                                     aFirst ? BWins() : AWins()};
        if (first == Draw()) {
            order = {Draw(), order[0], order[2]};
        }
        for (const Outcome& outcome : order) {
            if (best_ >= rootBound_) {
                return;
            }
            const std::size_t mark = trail_.size();
            Assign(match, outcome);
            Explore();
            UndoTo(mark);
        }
    }

    bool Stopped() {
        if ((nodes_++ & 0xFF) == 0 && cancel_ != nullptr && cancel_->load()) {
            cancelled_ = true;
        }
        return cancelled_;
    }

    struct FlowEdges {
        int Match;
        int ToA;
        int ToB;
    };

    int drawShare_;
    std::vector<int> need_;
    std::vector<int> got_;
    std::vector<int> open_;
    std::vector<bool> required_;
    std::vector<std::pair<int, int>> sides_;
    std::vector<std::vector<int>> matchesOf_;
    std::vector<bool> decided_;
    std::vector<std::pair<int, int>> split_;
    std::vector<Step> trail_;
    std::vector<int> worklist_;
    std::vector<int> values_;
    std::vector<FlowEdges> flowEdges_;
    SmallFlow flow_;
    const std::atomic<bool>* cancel_;
    int best_ = 0;
    int rootBound_ = -1;
    long long nodes_ = 0;
    bool cancelled_ = false;
    std::minstd_rand random_{2021};
    Start rootStart_;
    static constexpr long long LocalSearchEvery = 2048;
    static constexpr int LocalSearchSteps = 20000;
};

} // namespace

std::optional<int> MostTeamsReaching(const HandOutProblem& problem,
                                     const std::atomic<bool>* cancel) {
    return Search(problem, cancel).Run();
}

} // namespace rav
