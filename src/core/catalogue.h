#pragma once

// The built-in description of the season's eight leagues: order and LeagueId, names, sizes,
// and the 22 team slots of each league with team name and logo id. Everything that iterates
// over leagues, team slots, match slots or matchdays takes its bounds from here, and the data
// formats refer to teams by their slot number in these lists.

#include "season_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rav {

/// Points of an unused team slot, which keeps it at the bottom of every table.
inline constexpr std::int16_t EmptySlotPoints = -99;

/// True for the ids 0..7.
bool IsLeagueId(int leagueId);

std::int16_t TeamCount(int leagueId);
std::int16_t MatchesPerMatchday(int leagueId);
std::int16_t MatchdayCount(int leagueId);
/// The last index of each count (count minus one), what loops use as their upper bound.
std::int16_t LastTeamIndex(int leagueId);
std::int16_t LastMatchSlotIndex(int leagueId);
std::int16_t LastMatchdayIndex(int leagueId);

/// Short ("1. Bundesliga") or long ("1. Fußball Bundesliga") name, ANSI. Ids other than 1..7
/// give the names of league 0.
const std::string& LeagueName(int leagueId, bool longForm);

/// Team name of a slot (ANSI, empty for unused slots); ids outside 0..7 read as league 0.
const std::string& CatalogueTeamName(int leagueId, int slot);
std::int32_t CatalogueTeamImageId(int leagueId, int slot);
/// Slot of the team with exactly this ANSI name in the league's list; -1 for none (or "").
int CatalogueSlotOfName(int leagueId, std::string_view name);

/// Writes Name and TeamImageId of all 22 slots of the league; no other field is touched.
template <typename Row, std::size_t N>
void LoadTeams(std::array<Row, N>& rows, int leagueId) {
    static_assert(N == MaxTeamSlots);
    for (int slot = 0; slot < MaxTeamSlots; ++slot) {
        rows[static_cast<std::size_t>(slot)].Name = CatalogueTeamName(leagueId, slot);
        rows[static_cast<std::size_t>(slot)].TeamImageId = CatalogueTeamImageId(leagueId, slot);
    }
}

} // namespace rav
