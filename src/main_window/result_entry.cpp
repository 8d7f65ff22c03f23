/*
 * Converts box texts to goal numbers and writes them into the season's matches. ApplyResultTexts
 * reads each used slot's pair through GoalsFromText and marks the match played only when both
 * texts parse.
 */
#include "result_entry.h"

#include "core/catalogue.h"

namespace rav {

std::optional<std::int16_t> GoalsFromText(std::string_view text) {
    // The length check comes first, so at most four digits are summed and the value (at most 9999)
    // fits int16_t.
    if (text.empty() || text.size() > static_cast<std::size_t>(MaxGoalDigits)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return static_cast<std::int16_t>(value);
}

void ApplyResultTexts(SeasonData& season, int leagueId, int matchday,
                      const std::array<std::string, ResultBoxCount>& boxes) {
    for (int k = 0; k < MatchesPerMatchday(leagueId); ++k) {
        Match& match = season.MatchAt(leagueId, matchday, k);
        const auto home = GoalsFromText(boxes[static_cast<std::size_t>(2 * k)]);
        const auto away = GoalsFromText(boxes[static_cast<std::size_t>(2 * k + 1)]);
        // E.g. "2" and "" gives no away value, so the match is reset to NoGoals and unplayed.
        if (home && away) {
            match.HomeGoals = *home;
            match.AwayGoals = *away;
            match.Played = true;
        } else {
            match.HomeGoals = NoGoals;
            match.AwayGoals = NoGoals;
            match.Played = false;
        }
    }
}

} // namespace rav
