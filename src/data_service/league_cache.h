#pragma once

// The local cache of the season: one scrambled text value per league in the settings store
// ("Data"/"20" + LeagueId). The text (LeagueCacheText) holds all 462 match slots, matchday-major,
// records separated by "|", six ";"-separated fields each: Played ("Wahr"/"Falsch"), KickOff,
// AwayGoals, HomeGoals, AwayTeam, HomeTeam. The league's team corrections follow the match
// records (core/team_corrections.h); readers that stop after 462 records never see them.

#include "core/season_data.h"
#include "data_service/feedback.h"
#include "settings/settings_store.h"

#include <optional>
#include <string>
#include <string_view>

namespace rav {

/// The unscrambled cache text of a league.
std::string LeagueCacheText(const SeasonData& season, int leagueId);

/// Reads an unscrambled cache text into the league's match slots and corrections; false when
/// the text is cut short or a record is damaged (slots read before it keep their new values).
bool ReadLeagueCacheText(std::string_view text, LeagueSeason& league, int leagueId);

/// Stores the league's cache text, scrambled, and the revision it belongs to when one is
/// given, in one save: no crash can leave the text of one revision beside the number of
/// another. False when the store could not be written.
bool SaveLeagueCache(SettingsStore& store, const SeasonData& season, int leagueId,
                     std::optional<int> revision = std::nullopt);

/// Reads the league from the store. False without a message when nothing is stored; false
/// after the "Fehlerhafte Daten" message when the stored value is damaged.
bool LoadLeagueCache(const SettingsStore& store, SeasonData& season, StatusProgress& status,
                     MessageSink& messages, int leagueId);

/// The box shown for a damaged cache value; a damaged server reply shows it too.
void ShowDamagedDataMessage(MessageSink& messages);

} // namespace rav
