#pragma once

// The real season 2020/21 from the repository's data folder (the leagues that have files), as
// the program holds it after a download, and the season as it stood on an earlier day.

#include "core/calendar.h"
#include "core/season_data.h"

#include <memory>

namespace rav::test {

/// Every league with a fixtures file under RAV_REAL_SEASON_DIR, converted and parsed the way
/// the server and the program do it. Fails the calling test when a file cannot be read.
std::unique_ptr<SeasonData> LoadRealSeason();

/// Takes back the results of every match kicking off on or after the day: the season as it
/// stood that morning.
void ForgetResultsFrom(SeasonData& season, Date day);

} // namespace rav::test
