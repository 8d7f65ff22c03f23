/*
 * Builds HTML fragments for a league's table and for one matchday's fixtures. Each fragment has
 * start and end comment markers, a title bar, a header row, its rows and a footer linking to the
 * given homepage. Team names, the league name and kick-off text pass through HtmlEscaped before
 * going into markup, and the favourite's values are wrapped by HighlightFavourite. HtmlExportText
 * joins the chosen fragments, and WriteHtmlFile saves them with a trailing CRLF through QSaveFile.
 */
#include "output/html_fragments.h"

#include "core/catalogue.h"
#include "core/row_colours.h"
#include "core/standings.h"
#include "core/text_equals.h"

#include <QSaveFile>

namespace rav {
namespace {

constexpr std::string_view CrLf = "\r\n";
// Closes every image tag built by Picture, which gives each image name a .gif extension.
constexpr std::string_view ImageEnd = R"(.gif" style="vertical-align:middle;" />)";

// Built once on first use and kept in a function-local static.
const std::string& TitleBarStart() {
    static const std::string text =
        R"(<table style="padding: 0px 3px 0px 3px; width:580px; border:1px solid #000000; )"
        R"(border-bottom:0px; font-family:Arial; font-size:12pt; font-weight:bold; )"
        R"(color:#000000; background-color:#DDDDDD;"><tr><td>)";
    return text;
}

constexpr std::string_view TableHeader =
    R"(<table cellspacing="1px" style="width:580px; border:1px solid #000000; )"
    R"(font-family:Arial; font-size:10pt"><tr style="background-color:#000000; color:#FFFFFF;">)"
    R"(<td><b>&nbsp;Platz&nbsp;</b></td><td><b>&nbsp;Mannschaft&nbsp;</b></td>)"
    R"(<td><b>&nbsp;Spiele&nbsp;</b></td>)"
    R"(<td style="width:30px; text-align:center;"><b>S</b></td>)"
    R"(<td style="width:30px; text-align:center;"><b>U</b></td>)"
    R"(<td style="width:30px; text-align:center;"><b>N</b></td>)"
    R"(<td style="width:50px; text-align:center;"><b>&nbsp;Tore&nbsp;</b></td>)"
    R"(<td style="width:45px; text-align:center;"><b>&nbsp;Diff.&nbsp;</b></td>)"
    R"(<td><b>&nbsp;Punkte&nbsp;</b></td></tr>)";

constexpr std::string_view MatchdayHeader =
    R"(<table cellspacing="1px" style="width:580px; border:1px solid #000000; )"
    R"(font-family:Arial; font-size:10pt"><tr style="background-color:#000000; color:#FFFFFF;">)"
    R"(<td style="width:110px;"><b>&nbsp;Datum&nbsp;</b></td>)"
    R"(<td style="text-align:right; width:200px;"><b>&nbsp;Heimmannschaft&nbsp;</b></td>)"
    R"(<td style="width:50px;"></td>)"
    R"(<td style="text-align:left; width:200px;"><b>&nbsp;Gastmannschaft&nbsp;</b></td></tr>)";

constexpr std::string_view CentredCell = R"(<td style="text-align:center">)";

// matchdayIndex is zero-based and the bar shows it plus one, so index 0 reads "1. Spieltag".
std::string TitleBar(int leagueId, int matchdayIndex) {
    return TitleBarStart() + HtmlEscaped(LeagueName(leagueId, false)) +
           R"(</td><td style="text-align:right;">)" + std::to_string(matchdayIndex + 1) +
           ". Spieltag</td></tr></table>";
}

// The outer table's "color:FFFFFF" without "#" and "font-decoration:underlined" are what
// pages made with earlier versions carry; they stay so that old and new fragments match.
std::string Footer(const std::string& homepageUrl) {
    return R"(<table style="text-align:right; padding: 0px 3px 0px 3px; width:580px; border:0px; )"
           R"(font-family:Arial; font-size:8pt; color:FFFFFF; background-color:#000000;">)"
           R"(<tr><td style="text-align:center;"><a href=")" +
           homepageUrl +
           R"(" target="_blank" style="font-decoration:underlined; color:#FFFFFF;" )"
           R"(title="RAV - Die Bundesliga Tabelle"><img src=")" +
           homepageUrl + R"(img/rav_logo.png" /></a></td></tr></table><br /><br />)";
}

// Example: homepage "h/" and name "p" give the source "h/i/p.gif".
std::string Picture(const std::string& homepageUrl, std::string_view name) {
    return R"(<img src=")" + homepageUrl + "i/" + std::string(name) + std::string(ImageEnd);
}

std::string CentredValue(const std::string& value, bool favourite) {
    return std::string(CentredCell) + HighlightFavourite(value, favourite) + "</td>";
}

// A previousRank equal to row.Rank gives the unchanged arrow. The row colour follows the rank, not
// the slot.
std::string TableRow(const StandingsRow& row, int slot, int leagueId, int previousRank,
                     bool favourite, const std::string& homepageUrl) {
    const auto h = [favourite](const std::string& text) {
        return HighlightFavourite(text, favourite);
    };
    // RankColourHtml takes a zero-based rank index and adds one back itself.
    std::string html =
        R"(<tr style="background-color:#)" + RankColourHtml(leagueId, row.Rank - 1) + R"(;">)";
    html += R"(<td style="text-align:right"><b>)" + h(std::to_string(row.Rank)) + "</b>&nbsp;" +
            RankChangeImage(row.Rank, previousRank, homepageUrl) + "&nbsp;&nbsp;</td>";
    html +=
        "<td>" + TeamImage(leagueId, slot, homepageUrl) + " " + h(HtmlEscaped(row.Name)) + "</td>";
    // One centred cell for each value, in the header's order: games, won, drawn, lost.
    for (const std::int16_t value : {row.GamesPlayed, row.Won, row.Drawn, row.Lost}) {
        html += CentredValue(std::to_string(value), favourite);
    }
    html += CentredValue(std::to_string(row.GoalsFor) + ":" + std::to_string(row.GoalsAgainst),
                         favourite);
    html += CentredValue(std::to_string(row.GoalDifference), favourite);
    html += std::string(CentredCell) + "<b>" + h(std::to_string(row.Points)) + "</b></td>";
    html += "</tr>";
    return html;
}

bool IsMatchdayIndex(int matchdayIndex) {
    return matchdayIndex >= 0 && matchdayIndex < MaxMatchdays;
}

// A favourite outside 0..MaxTeamSlots-1, such as -1, marks nobody. Matches carry names rather than
// slots, so the favourite is recognised by comparing its catalogue name.
bool IsFavouriteName(int leagueId, int favourite, const std::string& teamName) {
    return favourite >= 0 && favourite < MaxTeamSlots &&
           TextEquals(CatalogueTeamName(leagueId, favourite), teamName);
}

std::string MatchRow(const Match& match, int leagueId, int favourite,
                     const std::string& homepageUrl) {
    std::string html = R"(<tr style="background-color:#DDF0DD;">)";
    html += R"(<td style="width:100px;">&nbsp;)" + HtmlEscaped(match.KickOff) + "&nbsp;</td>";
    html += R"(<td style="width:220px; text-align:right;">)" +
            HighlightFavourite(HtmlEscaped(match.HomeTeam),
                               IsFavouriteName(leagueId, favourite, match.HomeTeam)) +
            " " + TeamImageByName(leagueId, match.HomeTeam, homepageUrl) + "&nbsp;</td>";
    // An unplayed match shows an empty " : " instead of a score.
    if (match.Played) {
        html += std::string(CentredCell) + std::to_string(match.HomeGoals) + " : " +
                std::to_string(match.AwayGoals) + "</td>";
    } else {
        html += std::string(CentredCell) + "&nbsp;:&nbsp;</td>";
    }
    html += R"(<td style="width:220px; text-align:left;">&nbsp;)" +
            TeamImageByName(leagueId, match.AwayTeam, homepageUrl) + " " +
            HighlightFavourite(HtmlEscaped(match.AwayTeam),
                               IsFavouriteName(leagueId, favourite, match.AwayTeam)) +
            "</td>";
    html += "</tr>";
    return html;
}

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

// Works character by character, so the '&' of an inserted entity is never escaped again. Only &,
// <, > and the double quote are replaced, and a single quote passes unchanged.
std::string HtmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string HighlightFavourite(std::string_view text, bool isFavourite) {
    if (!isFavourite) {
        return std::string(text);
    }
    return R"(<b><span style="color:blue;">)" + std::string(text) + "</span></b>";
}

std::string RankColourHtml(int leagueId, int rankIndex) {
    // "&HBBGGRR": the pairs in the order red, green, blue, digits as stored.
    const std::string& colour = RowColour(leagueId, rankIndex + 1);
    // A shorter text cannot hold all three pairs, so it gives white. Example: "&H00FF80" gives
    // "80FF00".
    if (colour.size() < 8) {
        return "FFFFFF";
    }
    return colour.substr(6, 2) + colour.substr(4, 2) + colour.substr(2, 2);
}

// "p" when the rank number went down, meaning the team climbed, "m" when it went up, and "n" when
// it is unchanged. Example: previous 5 and current 3 give "p".
std::string RankChangeImage(int currentRank, int previousRank, const std::string& homepageUrl) {
    if (previousRank == currentRank) {
        return Picture(homepageUrl, "n");
    }
    return Picture(homepageUrl, previousRank > currentRank ? "p" : "m");
}

// Team logos are found under "t/a/" by the catalogue's image id, not by slot.
std::string TeamImage(int leagueId, int teamSlot, const std::string& homepageUrl) {
    return Picture(homepageUrl, "t/a/" + std::to_string(CatalogueTeamImageId(leagueId, teamSlot)));
}

std::string TeamImageByName(int leagueId, std::string_view teamName,
                            const std::string& homepageUrl) {
    // Unused slots have no name, and no logo either.
    if (teamName.empty()) {
        return {};
    }
    // The first slot whose catalogue name matches wins. A name missing from the catalogue gets no
    // image.
    for (int slot = 0; slot < MaxTeamSlots; ++slot) {
        if (TextEquals(CatalogueTeamName(leagueId, slot), teamName)) {
            return TeamImage(leagueId, slot, homepageUrl);
        }
    }
    return {};
}

std::string TableHtml(const SeasonData& season, int leagueId, int matchdayIndex, int favourite,
                      const std::string& homepageUrl) {
    // ComputeStandings takes a matchday count, so matchdayIndex + 1 includes the shown matchday
    // and matchdayIndex stops just before it.
    const StandingsTable current = ComputeStandings(season, leagueId, matchdayIndex + 1);
    // Before the second matchday there is nothing to compare with: every arrow is "n".
    const bool hasPrevious = matchdayIndex > 0;
    const StandingsTable previous =
        hasPrevious ? ComputeStandings(season, leagueId, matchdayIndex) : StandingsTable{};

    std::string html = "<!-- Tabelle START -->" + std::string(CrLf) +
                       TitleBar(leagueId, matchdayIndex) + std::string(TableHeader);
    // Rows come out in rank order by scanning every slot for each rank. Slots without a name and
    // ranks outside 1..MaxTeamSlots never appear, and teams sharing a rank follow slot order.
    for (int rank = 1; rank <= MaxTeamSlots; ++rank) {
        for (int slot = 0; slot < MaxTeamSlots; ++slot) {
            const StandingsRow& row = current[static_cast<std::size_t>(slot)];
            if (row.Name.empty() || row.Rank != rank) {
                continue;
            }
            const int previousRank =
                hasPrevious ? previous[static_cast<std::size_t>(slot)].Rank : row.Rank;
            // Here the favourite is matched by slot index, whereas MatchRow matches it by name.
            html += TableRow(row, slot, leagueId, previousRank, slot == favourite, homepageUrl);
        }
    }
    html += "</table>" + Footer(homepageUrl) + std::string(CrLf) + "<!-- Tabelle ENDE -->" +
            std::string(CrLf) + std::string(CrLf);
    return html;
}

std::string MatchdayHtml(const SeasonData& season, int leagueId, int matchdayIndex, int favourite,
                         const std::string& homepageUrl) {
    std::string html = "<!-- Spieltag START -->" + std::string(CrLf) +
                       TitleBar(leagueId, matchdayIndex) + std::string(MatchdayHeader);
    // A matchday outside the season has no matches to list.
    if (IsLeagueId(leagueId) && IsMatchdayIndex(matchdayIndex)) {
        // MatchAt takes the one-based matchday number, and slots run from 0 to MatchesPerMatchday
        // - 1.
        for (int slot = 0; slot < MatchesPerMatchday(leagueId); ++slot) {
            html += MatchRow(season.MatchAt(leagueId, matchdayIndex + 1, slot), leagueId, favourite,
                             homepageUrl);
        }
    }
    html += "</table>" + Footer(homepageUrl) + std::string(CrLf) + "<!-- Spieltag ENDE -->" +
            std::string(CrLf) + std::string(CrLf);
    return html;
}

// The table comes before the matchday. With neither chosen, the text is empty.
std::string HtmlExportText(const SeasonData& season, const HtmlExportChoice& choice,
                           const std::string& homepageUrl) {
    std::string text;
    if (choice.ExportTable) {
        text +=
            TableHtml(season, choice.LeagueId, choice.MatchdayIndex, choice.Favourite, homepageUrl);
    }
    if (choice.ExportMatchday) {
        text += MatchdayHtml(season, choice.LeagueId, choice.MatchdayIndex, choice.Favourite,
                             homepageUrl);
    }
    return text;
}

// Example: "a.html.html" loses 5 characters and becomes "a.html", while "a.htm.htm" and
// "a.txt.txt" lose 4. Only one doubled extension is removed, and the comparison is case-sensitive.
std::string CorrectedHtmlFileName(std::string fileName) {
    if (EndsWith(fileName, ".html.html")) {
        fileName.resize(fileName.size() - 5);
    } else if (EndsWith(fileName, ".txt.txt") || EndsWith(fileName, ".htm.htm")) {
        fileName.resize(fileName.size() - 4);
    }
    return fileName;
}

// Appends CRLF to the text before writing. On failure, the result carries QSaveFile's error string
// and the target keeps its old content.
FileWriteResult WriteHtmlFile(const QString& path, const std::string& text) {
    QSaveFile file(path);
    const std::string bytes = text + std::string(CrLf);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        return {false, file.errorString()};
    }
    return {true, {}};
}

} // namespace rav
