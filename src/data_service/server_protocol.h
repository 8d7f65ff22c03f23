#pragma once

// The paths, markers and separators the program and its data server agree on. Both sides
// include this header, so a change of the protocol is one change. No Qt here: the server links
// only the core libraries.

#include <string_view>

namespace rav {

inline constexpr std::string_view LeagueDataPath = "/rav/ud/gd2021.php";
inline constexpr std::string_view ProgramInfoPath = "/rav/dl/fw2021.php";
inline constexpr std::string_view NewsPath = "/rav/ud/news2021.php";

/// LeagueDataPath's query: the league number 1..8 and the revision the client holds (-1: none).
inline constexpr std::string_view LeagueQueryKey = "l";
inline constexpr std::string_view RevisionQueryKey = "ui";
/// ProgramInfoPath's query key and what it selects; on the homepage it selects the report page.
inline constexpr std::string_view SelectorQueryKey = "s";
inline constexpr char SetupAddressSelector = '0';
inline constexpr char VersionHistorySelector = '1';
inline constexpr char LatestVersionSelector = '2';
inline constexpr std::string_view ReportPageSelector = "report";

/// League replies, after Toggle128Text: a marker, or the data part + "<>" + revision.
inline constexpr std::string_view BlockedMarker = "Hn3%pZx6U";
inline constexpr std::string_view EmptyLeagueMarker = "Wc5&yJ1oD";
inline constexpr std::string_view NoChangeMarker = "Tq8#rW2eK";
inline constexpr std::string_view RevisionSeparator = "<>";

/// Any body containing this is the server's not-found page, never an answer.
inline constexpr std::string_view NotFoundText = "Seite nicht gefunden";

} // namespace rav
