#pragma once

// The favourite team of each league: the list position of the team last chosen in the
// statistics window or the HTML export window, kept under "HTML"/"fav" + LeagueId. Both
// windows read and write the same key, so a choice in one is preselected in the other. The
// HTML export window stores "-1" when its user chose no favourite.

#include "settings/settings_store.h"

#include <optional>

namespace rav {

/// The stored position ("0" when nothing is stored); nothing when the text is no number.
/// The position may name no team (e.g. -1); the caller checks it against its list.
std::optional<int> ReadFavouritePosition(const SettingsStore& store, int leagueId);

void SaveFavouritePosition(SettingsStore& store, int leagueId, int position);

} // namespace rav
