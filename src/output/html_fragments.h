#pragma once

// The two HTML fragments a user pastes into a web page: the standings table of a league after
// a matchday and that matchday's matches. Each fragment is one piece of markup between two
// comment lines; the table and its title bar form a single line, so web editors that wrap at
// line ends cannot break a row. Pictures (logos, rank arrows, the program logo) are loaded
// from below the homepage address, which the data server serves.
//
// Text that comes from season data (team names, kick-off texts) is HTML-escaped: it may have
// come over the network. The built-in names contain no character that needs escaping, so the
// fragments of real data are exactly the markup below. All text is ANSI (Windows-1252).

#include "core/season_data.h"
#include "data_service/endpoints.h"

#include <QString>

#include <string>
#include <string_view>

namespace rav {

/// The text with "&", "<", ">" and '"' written as character references.
std::string HtmlEscaped(std::string_view text);

/// The text in bold blue when isFavourite is set, else unchanged.
std::string HighlightFavourite(std::string_view text, bool isFavourite);

/// "RRGGBB" of the zone colour of a rank position (0-based) of a league.
std::string RankColourHtml(int leagueId, int rankIndex);

/// The rank-change arrow: n.gif unchanged, p.gif moved up, m.gif moved down.
std::string RankChangeImage(int currentRank, int previousRank,
                            const std::string& homepageUrl = HomepageUrl());

/// The logo of a team slot of the league.
std::string TeamImage(int leagueId, int teamSlot, const std::string& homepageUrl = HomepageUrl());

/// The logo of the league's first team slot named teamName (exact comparison); "" when no
/// slot has that name or the name is empty.
std::string TeamImageByName(int leagueId, std::string_view teamName,
                            const std::string& homepageUrl = HomepageUrl());

/// The table after matchday matchdayIndex + 1 with rank arrows against the matchday before.
/// favourite is a team slot or -1; its row is highlighted.
std::string TableHtml(const SeasonData& season, int leagueId, int matchdayIndex, int favourite,
                      const std::string& homepageUrl = HomepageUrl());

/// The matches of matchday matchdayIndex + 1; the favourite (a team slot or -1) is highlighted
/// wherever its name plays.
std::string MatchdayHtml(const SeasonData& season, int leagueId, int matchdayIndex, int favourite,
                         const std::string& homepageUrl = HomepageUrl());

/// What the HTML export writes: which league and matchday, the favourite, which fragments.
struct HtmlExportChoice {
    int LeagueId = 0;
    int MatchdayIndex = 0; ///< 0-based
    int Favourite = -1;    ///< team slot, -1 for none
    bool ExportTable = true;
    bool ExportMatchday = true;
};

/// The table fragment (when chosen) followed by the matchday fragment (when chosen).
std::string HtmlExportText(const SeasonData& season, const HtmlExportChoice& choice,
                           const std::string& homepageUrl = HomepageUrl());

/// The save dialog appends the filter's extension to a name that already has it; this takes
/// the doubled ".html", ".txt" or ".htm" off again.
std::string CorrectedHtmlFileName(std::string fileName);

/// Writes the text and a final CR LF as they are (ANSI bytes). The file is replaced only when
/// the whole text was written; on failure the reason is returned and any old file is kept.
struct FileWriteResult {
    bool Written = false;
    QString Problem;
};
FileWriteResult WriteHtmlFile(const QString& path, const std::string& text);

} // namespace rav
