#pragma once

// The season's corrections file: what a league decided beyond the results (points deducted,
// counts or goals corrected), one team per line, UTF-8 CSV with the header
// "league,team,won,lost,drawn,goals_for,goals_against,points,from_matchday,link,reason".
//
//   league         league number 0..7, as in the fixtures file names
//   team           the team's name exactly as in that league's fixtures
//   won .. goals_against, points
//                  subtracted from the computed values (points: the deduction)
//   from_matchday  first matchday whose table shows the correction (1..the league's count)
//   link           address of the decision, shown behind the table's deduction marker
//   reason         free text for the people who keep the file; may contain commas
//
// A line the client could not represent refuses the whole file, with the line and the reason,
// like the fixtures files.

#include "core/season_data.h"
#include "core/team_corrections.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rav::server {

inline constexpr std::string_view CorrectionsFileName = "corrections.csv";
inline constexpr std::string_view CorrectionsCsvHeader =
    "league,team,won,lost,drawn,goals_for,goals_against,points,from_matchday,link,reason";

using LeagueCorrections = std::array<std::vector<TeamCorrection>, MaxLeagues>;

/// The corrections of every league, or nothing with error "<fileName>:<line>: <reason>".
std::optional<LeagueCorrections> ParseCorrectionsCsv(std::string_view csvUtf8,
                                                     std::string_view fileName, std::string& error);

} // namespace rav::server
