// The HTML fragments: the whole file of one choice against a byte fixture, and the pieces a
// user sees change (rank arrows, favourite markup, escaping, file name correction) against
// markup written out here by hand.

#include "core/catalogue.h"
#include "core/season_fixture.h"
#include "core/standings.h"
#include "output/html_fragments.h"
#include "print_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace rav {
namespace {

// Prefix handed to every fragment builder; the expected markup below spells the same prefix into
// each picture path, so the two must change together.
const std::string Homepage = "http://rav.example/";

// Returns the whole file as raw bytes; a failed open is only a non-fatal expectation, so the
// caller then gets an empty string and its own comparison fails too.
std::string ReadBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// Counts non-overlapping hits by resuming the search just past each one, so Count("aaaa", "aa") is
// 2; piece must not be empty, because with size zero the position never advances.
int Count(const std::string& text, const std::string& piece) {
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size())) {
        ++count;
    }
    return count;
}

// Expected picture tag for a team picture id, compared byte for byte with what the builders emit,
// including the space before the closing slash.
std::string Logo(int id) {
    return R"(<img src="http://rav.example/i/t/a/)" + std::to_string(id) +
           R"(.gif" style="vertical-align:middle;" />)";
}

// Highlight wrapper the builders put around favourite text; PiecesOfTheFragments checks that
// HighlightFavourite with true yields exactly this.
std::string Blue(const std::string& text) {
    return R"(<b><span style="color:blue;">)" + text + "</span></b>";
}

TEST(HtmlFragments, WritesBothFragmentsOfAMatchdayByteForByte) {
    const SeasonData season = test::PrintSeason();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tabelle.html"));
    // League 0 at matchday index 1, the second matchday as the fixture's name shows, favourite
    // slot 1, and both fragments; OnlyTheChosenFragmentsAreWritten shows the last two flags pick
    // table and matchday.
    const HtmlExportChoice choice{0, 1, 1, true, true};
    // Asserted rather than expected, because comparing a file that was never written would only
    // report a misleading byte difference.
    ASSERT_TRUE(WriteHtmlFile(path, HtmlExportText(season, choice, Homepage)).Written);
    EXPECT_EQ(ReadBytes(path),
              ReadBytes(QStringLiteral(RAV_OUTPUT_DATA_DIR "/bundesliga_matchday2.html")));
}

TEST(HtmlFragments, TableRowsFollowTheRanksWithZoneColoursAndArrows) {
    const SeasonData season = test::PrintSeason();
    // Matchday index 1 shows the table after two matchdays, so it is checked against
    // ComputeStandings up to 2, and the arrows against the table after 1.
    const std::string html = TableHtml(season, 0, 1, -1, Homepage);
    const StandingsTable table = ComputeStandings(season, 0, 2);
    const StandingsTable before = ComputeStandings(season, 0, 1);

    // Each team row opens with this sequence exactly once, so 18 hits mean one row per team and no
    // extra rows.
    EXPECT_EQ(Count(html, ";\"><td style=\"text-align:right\"><b>"), 18);
    // Each search starts where the previous row ended, so the loop fails unless the rows appear in
    // rank order.
    std::size_t at = 0;
    for (int rank = 1; rank <= 18; ++rank) {
        const int slot = SlotOfRank(table, rank);
        // Standings are indexed by team slot, so the slot holding this rank is found first and its
        // rank after matchday 1 read from the earlier table.
        const int previous = before[static_cast<std::size_t>(slot)].Rank;
        // A smaller number is a better rank: moving from 5 to 2 gives "p", dropping from 2 to 5
        // gives "m", an unchanged rank "n".
        const char* arrow = previous == rank ? "n" : (previous > rank ? "p" : "m");
        const std::string row = "<tr style=\"background-color:#" + RankColourHtml(0, rank - 1) +
                                ";\"><td style=\"text-align:right\"><b>" + std::to_string(rank) +
                                "</b>&nbsp;<img src=\"http://rav.example/i/" + arrow +
                                ".gif\" style=\"vertical-align:middle;\" />&nbsp;&nbsp;</td><td>" +
                                Logo(CatalogueTeamImageId(0, slot)) + " " +
                                CatalogueTeamName(0, slot) + "</td>";
        const std::size_t found = html.find(row, at);
        ASSERT_NE(found, std::string::npos) << "rank " << rank;
        at = found + row.size();
    }
    // Favourite -1 selects no team, so no highlight may appear anywhere.
    EXPECT_EQ(Count(html, "color:blue"), 0);
}

TEST(HtmlFragments, FirstMatchdayShowsNoRankChange) {
    const SeasonData season = test::PrintSeason();
    const std::string html = TableHtml(season, 0, 0, -1, Homepage);
    // Matchday index 0 has no earlier table to compare with, so all 18 rows carry the unchanged
    // arrow.
    EXPECT_EQ(Count(html, "/i/n.gif"), 18);
    EXPECT_EQ(Count(html, "/i/p.gif") + Count(html, "/i/m.gif"), 0);
}

TEST(HtmlFragments, FavouriteRowHasEveryCellButThePicturesHighlighted) {
    const SeasonData season = test::PrintSeason();
    // 1. FC Union Berlin after matchday 2: lost 1:2, won 10:2.
    const StandingsTable table = ComputeStandings(season, 0, 2);
    // Slot 1 lost 1:2 and then won 10:2: two played, one won, none drawn, one lost, goals 1+10=11
    // against 2+2=4, difference 7 and three points, the highlighted cells below.
    const std::string rank = std::to_string(table[1].Rank);
    const std::string html = TableHtml(season, 0, 1, 1, Homepage);
    // The rank cell is matched apart from the rest because the arrow picture between them stays
    // unhighlighted.
    const std::string cells = "<td style=\"text-align:right\"><b>" + Blue(rank) + "</b>&nbsp;";
    const std::string rest = "<td>" + Logo(330) + " " + Blue("1. FC Union Berlin") + "</td>" +
                             "<td style=\"text-align:center\">" + Blue("2") + "</td>" +
                             "<td style=\"text-align:center\">" + Blue("1") + "</td>" +
                             "<td style=\"text-align:center\">" + Blue("0") + "</td>" +
                             "<td style=\"text-align:center\">" + Blue("1") + "</td>" +
                             "<td style=\"text-align:center\">" + Blue("11:4") + "</td>" +
                             "<td style=\"text-align:center\">" + Blue("7") + "</td>" +
                             "<td style=\"text-align:center\"><b>" + Blue("3") + "</b></td></tr>";
    EXPECT_NE(html.find(cells), std::string::npos);
    EXPECT_NE(html.find(rest), std::string::npos);
    // Rank, name and the seven number cells make 9 highlights; the arrow and team pictures are
    // never wrapped.
    EXPECT_EQ(Count(html, "color:blue"), 9);
}

TEST(HtmlFragments, MatchdayMarksTheFavouriteByNameAtHomeAndAway) {
    const SeasonData season = test::PrintSeason();
    // Slot 1 is at home in the first match of the second matchday; only its name is highlighted,
    // not its picture or the opponent.
    const std::string home = MatchdayHtml(season, 0, 1, 1, Homepage);
    EXPECT_NE(home.find("<tr style=\"background-color:#DDF0DD;\"><td style=\"width:100px;\">"
                        "&nbsp;25.09.20 20:30&nbsp;</td><td style=\"width:220px; "
                        "text-align:right;\">" +
                        Blue("1. FC Union Berlin") + " " + Logo(330) +
                        "&nbsp;</td><td style=\"text-align:center\">10 : 2</td>"
                        "<td style=\"width:220px; text-align:left;\">&nbsp;" +
                        Logo(337) + " 1. FSV Mainz 05</td></tr>"),
              std::string::npos);
    EXPECT_EQ(Count(home, "color:blue"), 1);

    // Hertha BSC (slot 12) is the away side of the match still to be played.
    const std::string away = MatchdayHtml(season, 0, 1, 12, Homepage);
    EXPECT_NE(away.find("<td style=\"width:220px; text-align:right;\">Werder Bremen " + Logo(202) +
                        "&nbsp;</td><td style=\"text-align:center\">&nbsp;:&nbsp;</td>"
                        "<td style=\"width:220px; text-align:left;\">&nbsp;" +
                        Logo(209) + " " + Blue("Hertha BSC") + "</td></tr>"),
              std::string::npos);
    EXPECT_EQ(Count(away, "color:blue"), 1);
    // Without a favourite no name is highlighted.
    EXPECT_EQ(Count(MatchdayHtml(season, 0, 1, -1, Homepage), "color:blue"), 0);
}

TEST(HtmlFragments, LeagueWithAByeListsItsMatchesPerMatchday) {
    SeasonData season;
    for (int slot = 0; slot < MatchesPerMatchday(6); ++slot) {
        // Team slots 2*slot and 2*slot+1 are paired and the goals -1, -1 leave every match
        // unplayed; the expected 10 rows then require MatchesPerMatchday(6) to be 10.
        test::PutMatch(season, 6, 1, slot, 2 * slot, 2 * slot + 1, -1, -1, "05.09.20 14:00");
    }
    // PutMatch takes matchday 1 while MatchdayHtml takes index 0 for the same matchday.
    const std::string html = MatchdayHtml(season, 6, 0, -1, Homepage);
    EXPECT_EQ(Count(html, "<tr style=\"background-color:#DDF0DD;\">"), 10);
    EXPECT_EQ(Count(html, "&nbsp;:&nbsp;"), 10);
    // The club with the bye (slot 20) does not appear.
    EXPECT_EQ(html.find(CatalogueTeamName(6, 20)), std::string::npos);
    // The heading row names the league and the matchday and closes its own table.
    EXPECT_NE(html.find("<tr><td>Regionalliga West</td><td style=\"text-align:right;\">"
                        "1. Spieltag</td></tr></table>"),
              std::string::npos);
}

TEST(HtmlFragments, SeasonTextCannotInjectMarkup) {
    SeasonData season;
    Match& match = season.MatchAt(0, 1, 0);
    match.HomeTeam = "<script>alert(1)</script>";
    match.AwayTeam = "A & \"B\"";
    match.KickOff = "<b>";
    const std::string html = MatchdayHtml(season, 0, 0, -1, Homepage);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt; &nbsp;</td>"), std::string::npos);
    // The away name has no catalogue picture, so only the separating space is left between the
    // non-breaking space and the escaped name.
    EXPECT_NE(html.find("&nbsp; A &amp; &quot;B&quot;</td>"), std::string::npos);
    EXPECT_NE(html.find("&nbsp;&lt;b&gt;&nbsp;</td>"), std::string::npos);
}

TEST(HtmlFragments, PiecesOfTheFragments) {
    // RankColourHtml takes a zero-based rank, as the row test passes rank - 1, and returns six hex
    // digits without a hash.
    EXPECT_EQ(RankColourHtml(0, 0), "FFEFAF");
    EXPECT_EQ(HighlightFavourite("x", false), "x");
    EXPECT_EQ(HighlightFavourite("x", true), Blue("x"));
    EXPECT_EQ(TeamImageByName(0, "Werder Bremen", Homepage), Logo(202));
    // The name lookup is case-sensitive: the lower-case name finds no picture and yields an empty
    // string.
    EXPECT_EQ(TeamImageByName(0, "werder bremen", Homepage), "");

    struct Arrow {
        int Current;
        int Previous;
        const char* Picture;
    };
    for (const Arrow& c : {Arrow{3, 3, "n"}, Arrow{2, 5, "p"}, Arrow{5, 2, "m"}}) {
        EXPECT_EQ(RankChangeImage(c.Current, c.Previous, Homepage),
                  std::string("<img src=\"http://rav.example/i/") + c.Picture +
                      ".gif\" style=\"vertical-align:middle;\" />");
    }

    struct Name {
        const char* Chosen;
        const char* Written;
    };
    // Only the same extension written twice is cut to one; mixed pairs stay, and so does a name
    // that is nothing but the doubled extension.
    for (const Name& c : {Name{"x.html.html", "x.html"}, Name{"x.txt.txt", "x.txt"},
                          Name{"x.htm.htm", "x.htm"}, Name{"x.html", "x.html"},
                          Name{"x.txt.html", "x.txt.html"}, Name{"html.html", "html.html"}}) {
        EXPECT_EQ(CorrectedHtmlFileName(c.Chosen), c.Written) << c.Chosen;
    }
}

TEST(HtmlFragments, OnlyTheChosenFragmentsAreWritten) {
    const SeasonData season = test::PrintSeason();
    const std::string table = HtmlExportText(season, {0, 1, -1, true, false}, Homepage);
    const std::string matchday = HtmlExportText(season, {0, 1, -1, false, true}, Homepage);
    // rfind from position 0 can only match at the start, so this checks the prefix; with two START
    // markers in total, each output holds just its own fragment.
    EXPECT_EQ(table.rfind("<!-- Tabelle START -->\r\n", 0), 0u);
    EXPECT_EQ(matchday.rfind("<!-- Spieltag START -->\r\n", 0), 0u);
    EXPECT_EQ(Count(table + matchday, "START -->"), 2);
    const std::string end = "</table><br /><br />\r\n<!-- Spieltag ENDE -->\r\n\r\n";
    // The matchday fragment ends with CRLF breaks and an empty line after its END marker.
    EXPECT_EQ(matchday.substr(matchday.size() - end.size()), end);
}

TEST(HtmlFragments, AFileThatCannotBeWrittenIsReportedAndLeftAlone) {
    QTemporaryDir dir;
    const FileWriteResult intoMissingFolder =
        WriteHtmlFile(dir.filePath(QStringLiteral("missing/x.html")), "text");
    // A missing parent folder makes the write fail and leaves a non-empty Problem text.
    EXPECT_FALSE(intoMissingFolder.Written);
    EXPECT_FALSE(intoMissingFolder.Problem.isEmpty());
    // A folder of that name is not replaced by the file.
    EXPECT_FALSE(WriteHtmlFile(dir.path(), "text").Written);
    // The directory itself is still a directory after the failed write.
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

} // namespace
} // namespace rav
