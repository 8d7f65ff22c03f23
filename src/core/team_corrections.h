#pragma once

// A league's corrections of its teams (won, lost and drawn counts, goals, a points deduction
// with a link to the decision, and the matchday from which they count) as records that travel
// after the match records: in the server's league text and in the league's cache text.
//
// The records are chosen so that a reader that knows only match records passes over them: a
// league text record with ten fields instead of six is skipped, and a cache reader stops after
// the 462 match records. The link is the only free text; it is percent-encoded wherever it
// would meet a separator of either format.

#include "season_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rav {

struct TeamCorrection {
    int Slot = 0; ///< team slot in the league's catalogue list
    std::int16_t Won = 0;
    std::int16_t Lost = 0;
    std::int16_t Drawn = 0;
    std::int16_t GoalsFor = 0;
    std::int16_t GoalsAgainst = 0;
    std::int16_t PointDeduction = 0;
    std::int16_t FromMatchday = 0; ///< 0 or 1: the whole season
    std::string Link;              ///< ANSI

    bool operator==(const TeamCorrection&) const = default;
};

/// First field of every correction record, in both formats.
inline constexpr std::string_view CorrectionRecordTag = "K";

/// "K|slot|won|lost|drawn|goals for|goals against|deduction|from matchday|link".
std::string CorrectionLeagueRecord(const TeamCorrection& correction);
/// The same fields separated by ";", for the cache text.
std::string CorrectionCacheRecord(const TeamCorrection& correction);

/// A correction from the fields of a record already split at its separator, or nothing when
/// the fields are not a well-formed correction of a team slot 0..21.
std::optional<TeamCorrection> ParseCorrectionFields(const std::vector<std::string_view>& fields);

/// True when the split record starts with the correction tag (whatever else it holds).
bool IsCorrectionRecord(const std::vector<std::string_view>& fields);

/// The teams of the league with any correction set, in slot order.
std::vector<TeamCorrection> CorrectionsOf(const LeagueSeason& league);

/// Clears every team's corrections, then sets the given ones.
void ApplyCorrections(LeagueSeason& league, const std::vector<TeamCorrection>& corrections);

} // namespace rav
