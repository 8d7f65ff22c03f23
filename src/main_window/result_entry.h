#pragma once

// Applying typed results to the season: a match counts as played only when both of its boxes
// hold a goal number; every other pair, including a half-filled one, resets the match. Goal
// values are 16-bit, so a box takes at most MaxGoalDigits digits.

#include "core/season_data.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rav {

inline constexpr int MaxGoalDigits = 4;
inline constexpr int ResultBoxCount = 2 * MaxMatchSlots;

/// The goal number of a box text: one to MaxGoalDigits digits, leading zeros allowed ("03" is
/// 3). Nothing for an empty box and for text that is not such a number (it can arrive by
/// pasting), so that such a pair counts as empty.
std::optional<std::int16_t> GoalsFromText(std::string_view text);

/// Writes HomeGoals, AwayGoals and Played of every used match slot of the matchday from the
/// box texts (box 2k home, 2k + 1 away of slot k). Teams and kick-offs stay untouched.
void ApplyResultTexts(SeasonData& season, int leagueId, int matchday,
                      const std::array<std::string, ResultBoxCount>& boxes);

} // namespace rav
