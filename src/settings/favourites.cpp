/*
 * Reads and writes a league's favourite team slot in the HTML section; a stored text that is no
 * integer reads as the parsed FavouriteDefault.
 */
#include "favourites.h"

#include "core/number_text.h"
#include "settings_keys.h"

#include <string>

namespace rav {

int StoredFavourite(const SettingsStore& store, int leagueId) {
    const std::string value =
        store.GetSettingValue(SectionHtml, FavouriteKey(leagueId), FavouriteDefault);
    return ParseInteger(value).value_or(*ParseInteger(FavouriteDefault));
}

void StoreFavourite(SettingsStore& store, int leagueId, int favourite) {
    store.SaveSettingValue(SectionHtml, FavouriteKey(leagueId), std::to_string(favourite));
}

} // namespace rav
