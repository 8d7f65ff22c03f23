/*
 * Reads and writes one league's favourite-team position as text under the key both windows share;
 * reading yields nothing when the stored text is no integer.
 */
#include "favourite_team.h"

#include "core/number_text.h"
#include "settings/settings_keys.h"

#include <string>

namespace rav {

std::optional<int> ReadFavouritePosition(const SettingsStore& store, int leagueId) {
    return ParseInteger(
        store.GetSettingValue(SectionHtml, FavouriteKey(leagueId), FavouriteDefault));
}

void SaveFavouritePosition(SettingsStore& store, int leagueId, int position) {
    store.SaveSettingValue(SectionHtml, FavouriteKey(leagueId), std::to_string(position));
}

} // namespace rav
