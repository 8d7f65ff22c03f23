#pragma once

// Everything the data server answers with, loaded from its data folder in one go:
//
//   <data>/season-2020-21/league<L>.csv   fixtures and results of league L (0..7), UTF-8
//   <data>/season-2020-21/corrections.csv deductions and corrections (optional; see
//                                         corrections_csv.h), sent after the league's matches
//   <data>/server/version.txt             newest program version (optional; default: this
//                                         build's own version)
//   <data>/server/history.txt             version history, UTF-8, LF line ends
//   <data>/server/news.txt                news line, UTF-8 (first line is served)
//
// A league without a file, or whose file holds no matches, is an empty league: it has no data
// text and no revision. Texts are kept as the Windows-1252 bytes the client expects. A load
// either succeeds completely or fails with a message; the server keeps serving the data it
// had until a load succeeds.

#include "core/season_data.h"
#include "core/version.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rav::server {

inline constexpr std::string_view SeasonFolder = "season-2020-21";
inline constexpr std::string_view ServerTextFolder = "server";
/// Served when the data folder names no version: the version this server was built with.
inline constexpr std::string_view DefaultLatestVersion = ProgramVersion;

struct LeagueContent {
    std::string DataText;       ///< empty = the league has no data
    std::int32_t Revision = -1; ///< -1 for an empty league
    int RecordCount = 0;
    int MatchdayCount = 0;

    bool HasData() const { return !DataText.empty(); }
};

struct ServerData {
    std::array<LeagueContent, MaxLeagues> Leagues;
    std::string LatestVersion; ///< ANSI, one line
    std::string History;       ///< ANSI, lines separated by LF, no line feed at the end
    std::string News;          ///< ANSI, one line
};

/// Revision of a league's data text: the 32-bit FNV-1a hash of its bytes with the sign bit
/// cleared, so it is the same on every start and changes with any change of the text.
std::int32_t LeagueRevision(std::string_view dataText);

/// File name of a league's fixtures ("league0.csv" .. "league7.csv").
std::string LeagueFileName(int leagueId);

/// Loads the whole data folder; on failure returns nothing and sets error.
std::optional<ServerData> LoadServerData(const std::filesystem::path& dataDir, std::string& error);

/// One line naming each league's record count and revision, for the log.
std::string DataSummary(const ServerData& data);

} // namespace rav::server
