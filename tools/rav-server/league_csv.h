#pragma once

// Turns one league's fixtures file (UTF-8 CSV with the header
// "matchday,date,time,home,away,home_goals,away_goals") into the one-line text the client
// parses: records separated by ";", six "|" fields each (matchday, kick-off DDMMYYhhmm, home
// and away team slot in the league's catalogue list, home and away goals). Matchday and
// kick-off are left empty when they repeat the previous record's, as the client carries them.
//
// The client fills match slots 0, 1, 2, ... of a matchday in record order and restarts at
// slot 0 whenever the matchday number changes, so a matchday must form one unbroken block of
// at most MatchesPerMatchday rows; anything else would overwrite matches on the client and is
// refused here, like every other row the client could not represent.

#include <optional>
#include <string>
#include <string_view>

namespace rav::server {

/// The header line every fixtures file starts with.
inline constexpr std::string_view LeagueCsvHeader =
    "matchday,date,time,home,away,home_goals,away_goals";

struct ConvertedLeague {
    std::string DataText; ///< Windows-1252; empty when the file holds no matches
    int RecordCount = 0;
    int MatchdayCount = 0; ///< distinct matchdays present
};

/// Converts the file's content. On failure returns nothing and sets error to
/// "<fileName>:<line>: <reason>" (or "<fileName>: <reason>" for whole-file problems).
std::optional<ConvertedLeague> ConvertLeagueCsv(int leagueId, std::string_view csvUtf8,
                                                std::string_view fileName, std::string& error);

/// Slot of a team in the league's catalogue list by its UTF-8 name, exactly as spelled there;
/// -1 when the league has no such team.
int CatalogueSlotOfTeam(int leagueId, std::string_view utf8Name);

/// Kick-off digits DDMMYYhhmm from "YYYY-MM-DD" (a year 2000..2099) and "HH:MM", or nothing
/// when either is not a valid date or time of day.
std::optional<std::string> KickOffDigits(std::string_view isoDate, std::string_view time);

} // namespace rav::server
