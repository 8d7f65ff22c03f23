#pragma once

// A full season made up for measuring: every league has all its fixtures (a double round
// robin of its teams, a free team each matchday when the count is odd), kick-off dates a week
// apart from 18.09.20 and pseudo-random results from a fixed seed, so every run sees the same
// season.

#include "core/season_data.h"

#include <memory>
#include <string>

namespace rav::bench {

std::unique_ptr<SeasonData> MakeFullSeason();

/// The league's matches in the server's text format, as the data server would send them.
std::string LeagueDataTextOf(const SeasonData& season, int leagueId);

} // namespace rav::bench
