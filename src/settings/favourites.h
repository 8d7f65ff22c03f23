#pragma once

// The favourite team of each league, shared by the HTML export and the statistics window:
// "HTML"/"fav" + LeagueId holds a team slot, or -1 for none; a league never chosen reads as
// slot 0.

#include "settings_store.h"

namespace rav {

inline constexpr int NoFavourite = -1;

/// The stored favourite; a value that is not a number reads as the default slot 0.
int StoredFavourite(const SettingsStore& store, int leagueId);

void StoreFavourite(SettingsStore& store, int leagueId, int favourite);

} // namespace rav
