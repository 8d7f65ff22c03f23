/*
 * Tests of LoadServerData, which reads a data folder (a season folder with league CSVs and
 * corrections, plus server texts) into a ServerData or fails with an error naming file, line and
 * cause. Damaging cases each work on a fresh TempDataDir copy of the fixture. Repository data is
 * checked by parsing the served league text back with the program's own parser and computing
 * standings, then comparing them with published final tables.
 */
#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "core/standings.h"
#include "data_service/league_data_text.h"
#include "rav-server/server_data.h"
#include "temp_data_dir.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <functional>

namespace rav::server {
namespace {

using test::FixtureDataDir;
using test::ReadFile;
using test::RepositoryDataDir;
using test::TempDataDir;
using test::WriteFile;

// Records a non-fatal failure with the load error and hands back an empty ServerData, so the
// test's other checks still run.
ServerData LoadOrFail(const std::filesystem::path& dir) {
    std::string error;
    std::optional<ServerData> data = LoadServerData(dir, error);
    EXPECT_TRUE(data) << error;
    return data ? std::move(*data) : ServerData{};
}

TEST(ServerData, FixtureFolderGivesLeaguesAndAnsiTexts) {
    const ServerData data = LoadOrFail(FixtureDataDir());
    for (int league = 0; league < MaxLeagues; ++league) {
        const LeagueContent& content = data.Leagues[static_cast<std::size_t>(league)];
        // In the fixture only Leagues[0] and Leagues[2] have data; an empty league has revision
        // -1.
        if (league == 0 || league == 2) {
            EXPECT_TRUE(content.HasData()) << league;
            EXPECT_EQ(content.Revision, LeagueRevision(content.DataText)) << league;
        } else {
            EXPECT_FALSE(content.HasData()) << league;
            EXPECT_EQ(content.Revision, -1) << league;
        }
    }
    EXPECT_EQ(data.Leagues[0].RecordCount, 5);
    EXPECT_EQ(data.LatestVersion, "2.7.0");
    // History is stored converted from UTF-8 to the ANSI encoding, so the expected text goes
    // through AnsiFromUtf8 too.
    EXPECT_EQ(data.History, AnsiFromUtf8("v2.6.1 (22.10.2020)\n- Korrektur der Anzeige der letzten "
                                         "Spielbegegnung bei der RL Südwest\n\nv2.6.0 "
                                         "(22.10.2020)\n- Neue Saison 2020 / 2021"));
    EXPECT_EQ(data.News, "Gr\xFC\xDF"
                         "e vom Testserver");
}

TEST(ServerData, RevisionIsTheMaskedFnv1aHashOfTheText) {
    // Fixed values: the revision must not change between runs or builds.
    EXPECT_EQ(LeagueRevision(""), 0x011C9DC5);
    EXPECT_EQ(LeagueRevision("a"), 0x640C292C);
    // A single changed digit must change the revision, or a client would miss the change.
    EXPECT_NE(LeagueRevision("1|1809202030|6|11|8|0"), LeagueRevision("1|1809202030|6|11|8|1"));
}

TEST(ServerData, MissingVersionFileGivesTheDefaultAndWindowsLineEndsAreTrimmed) {
    const TempDataDir dir(FixtureDataDir());
    std::filesystem::remove(dir.Path() / "server/version.txt");
    WriteFile(dir.Path() / "server/history.txt", "v1.0.0 (01.01.2006)\r\n- Erste Version\r\n\r\n");
    const ServerData data = LoadOrFail(dir.Path());
    // Without version.txt the latest version defaults to "2.6.1".
    EXPECT_EQ(data.LatestVersion, "2.6.1");
    // CR LF line ends become LF, and trailing blank lines are dropped.
    EXPECT_EQ(data.History, "v1.0.0 (01.01.2006)\n- Erste Version");
}

void WriteCorrections(const TempDataDir& dir, const std::string& row) {
    WriteFile(dir.Path() / "season-2020-21/corrections.csv",
              "league,team,won,lost,drawn,goals_for,goals_against,points,from_matchday,link,"
              "reason\n" +
                  row + "\n");
}

TEST(ServerData, LoadErrorsNameTheCause) {
    struct Case {
        const char* Name;
        std::function<void(const TempDataDir&)> Damage;
        const char* Expected;
    };
    const Case cases[] = {
        {"no season folder",
         [](const TempDataDir& d) { std::filesystem::remove_all(d.Path() / "season-2020-21"); },
         "season-2020-21: no such folder"},
        {"bad league row",
         [](const TempDataDir& d) {
             WriteFile(d.LeagueFile(2),
                       ReadFile(d.LeagueFile(2)) + "2,2020-09-26,14:00,SC Verl,SV Meppen,1,x\n");
         },
         "league2.csv:4: goals \"x\" are not a non-negative number"},
        {"no history",
         [](const TempDataDir& d) { std::filesystem::remove(d.Path() / "server/history.txt"); },
         "history.txt: cannot be read"},
        {"empty news", [](const TempDataDir& d) { WriteFile(d.Path() / "server/news.txt", "\n"); },
         "news.txt: cannot be read or has no text"},
        {"correction for an unknown team",
         [](const TempDataDir& d) { WriteCorrections(d, "2,FC Nirgendwo,0,0,0,0,0,3,5,,x"); },
         "corrections.csv:2: league 2 has no team \"FC Nirgendwo\""},
        {"correction that is not a number",
         [](const TempDataDir& d) { WriteCorrections(d, "2,SV Meppen,0,0,0,0,0,drei,5,,x"); },
         "corrections.csv:2: points is not a number"},
        {"correction outside the season",
         [](const TempDataDir& d) { WriteCorrections(d, "2,SV Meppen,0,0,0,0,0,3,39,,x"); },
         "corrections.csv:2: from_matchday 39 is outside 1..38"},
        {"correction for a league without fixtures",
         [](const TempDataDir& d) { WriteCorrections(d, "1,Hamburger SV,0,0,0,0,0,3,5,,x"); },
         "corrections.csv: league 1 has corrections but no fixtures"},
        {"correction without a reason column",
         [](const TempDataDir& d) { WriteCorrections(d, "2,SV Meppen,0,0,0,0,0,3,5,"); },
         "corrections.csv:2: expected 11 fields, found 10"},
        {"empty version",
         [](const TempDataDir& d) { WriteFile(d.Path() / "server/version.txt", " \n2.6.1"); },
         "version.txt: cannot be read or has no version"},
    };
    // Each case starts from a fresh copy, so damage never carries over. The error only has to
    // contain the expected text.
    for (const Case& c : cases) {
        const TempDataDir dir(FixtureDataDir());
        c.Damage(dir);
        std::string error;
        EXPECT_FALSE(LoadServerData(dir.Path(), error)) << c.Name;
        EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Name << ": " << error;
    }
}

TEST(ServerData, RepositorySeasonLoadsWithStableRevisions) {
    const ServerData first = LoadOrFail(RepositoryDataDir());
    const ServerData second = LoadOrFail(RepositoryDataDir());
    // 306 records is 18 teams times 17 opponents over 34 matchdays; 380 is 20 times 19 over 38.
    const int records[] = {306, 306, 380, 0, 0, 0, 0, 0};
    const int matchdays[] = {34, 34, 38, 0, 0, 0, 0, 0};
    for (std::size_t league = 0; league < MaxLeagues; ++league) {
        EXPECT_EQ(first.Leagues[league].RecordCount, records[league]) << league;
        EXPECT_EQ(first.Leagues[league].MatchdayCount, matchdays[league]) << league;
        // Loading the same files twice must give the same revisions, or clients would reload data
        // that has not changed.
        EXPECT_EQ(first.Leagues[league].Revision, second.Leagues[league].Revision) << league;
        EXPECT_EQ(first.Leagues[league].HasData(), records[league] > 0) << league;
    }
    EXPECT_EQ(first.LatestVersion, "2.6.1");
    EXPECT_TRUE(first.History.starts_with(
        AnsiFromUtf8("v2.6.1 (22.10.2020)\n- Korrektur der Anzeige der letzten Spielbegegnung "
                     "bei der RL Südwest\n\nv2.6.0 (22.10.2020)\n- Neue Saison 2020 / 2021\n- "
                     "Aufsplittung Regionalliga Nord in Nord und Süd\n\nv2.5.0 (10.08.2019)\n- "
                     "Neue Saison 2019 / 2020\n\n")));
    EXPECT_TRUE(first.History.ends_with("\n\nv1.2.0 (28.06.2006)\n- Neue Saison 2006 / 2007\n- "
                                        "Daten werden aus dem Internet geladen"));
    std::size_t entries = 1;
    // Entries are separated by "\n\nv", so 28 separators give 29 entries.
    for (std::size_t at = 0; (at = first.History.find("\n\nv", at)) != std::string::npos; ++at) {
        ++entries;
    }
    EXPECT_EQ(entries, 29u);
    EXPECT_NE(first.News, "RAV - Die Bundesliga-Tabelle der Saison 2020 / 2021!");
}

// The served text read back by the program's own parser gives the real final table.
TEST(ServerData, RepositoryBundesligaGivesTheFinalTable) {
    const ServerData data = LoadOrFail(RepositoryDataDir());
    SeasonData season;
    NullStatusProgress status;
    // The served text is read with the client's parser; June 2021 lies after the season, so every
    // match counts.
    ParseLeagueData(season, data.Leagues[0].DataText, status, 0);
    const StandingsTable table = ComputeStandings(
        season, 0, 34, Date{std::chrono::year{2021}, std::chrono::June, std::chrono::day{1}});

    const auto rowAt = [&table](int rank) -> const StandingsRow& {
        // The table is ordered by team slot; SlotOfRank finds the slot holding a rank.
        return table[static_cast<std::size_t>(SlotOfRank(table, rank))];
    };
    EXPECT_EQ(rowAt(1).Name, AnsiFromUtf8("Bayern München"));
    EXPECT_EQ(rowAt(1).Points, 78);
    EXPECT_EQ(rowAt(1).GoalDifference, 55);
    EXPECT_EQ(rowAt(2).Name, "RB Leipzig");
    EXPECT_EQ(rowAt(16).Name, AnsiFromUtf8("1. FC Köln"));
    EXPECT_EQ(rowAt(17).Name, "Werder Bremen");
    EXPECT_EQ(rowAt(18).Name, "FC Schalke 04");
    int goals = 0;
    for (int rank = 1; rank <= 18; ++rank) {
        EXPECT_EQ(rowAt(rank).GamesPlayed, 34) << rank;
        goals += rowAt(rank).GoalsFor;
    }
    // Summed over all 18 teams, goals for must total 928.
    EXPECT_EQ(goals, 928);
}

TEST(ServerData, CorrectionsFollowTheMatchesAndChangeTheRevision) {
    const TempDataDir dir(FixtureDataDir());
    const ServerData before = LoadOrFail(dir.Path());
    // The link and a quoted reason containing a comma are given to check CSV quoting.
    WriteCorrections(dir, "2,SV Meppen,0,0,0,0,0,3,5,https://example.org/,\"a, b\"");
    const ServerData after = LoadOrFail(dir.Path());
    // The correction becomes one extra ";K|" record after the matches, carrying the numbers, the
    // from_matchday and the link but not the reason.
    EXPECT_EQ(after.Leagues[2].DataText,
              before.Leagues[2].DataText + ";K|13|0|0|0|0|0|3|5|https://example.org/");
    EXPECT_NE(after.Leagues[2].Revision, before.Leagues[2].Revision);
    EXPECT_EQ(after.Leagues[0].Revision, before.Leagues[0].Revision);
    // RecordCount stays the same, so a correction does not count as a match record.
    EXPECT_EQ(after.Leagues[2].RecordCount, before.Leagues[2].RecordCount);
}

// Loads the whole repository data on each call.
SeasonData RepositoryLeague(int leagueId) {
    const ServerData data = LoadOrFail(RepositoryDataDir());
    SeasonData season;
    NullStatusProgress status;
    ParseLeagueData(season, data.Leagues[static_cast<std::size_t>(leagueId)].DataText, status,
                    leagueId);
    return season;
}

// One line per rank: rank, name converted back to UTF-8, won-drawn-lost, goals for:against and
// points.
std::string TableText(const SeasonData& season, int leagueId, int matchday) {
    const StandingsTable table =
        ComputeStandings(season, leagueId, matchday,
                         Date{std::chrono::year{2021}, std::chrono::June, std::chrono::day{1}});
    std::string text;
    for (int rank = 1; rank <= TeamCount(leagueId); ++rank) {
        const StandingsRow& row = table[static_cast<std::size_t>(SlotOfRank(table, rank))];
        text += std::to_string(rank) + " " + Utf8FromAnsi(row.Name) + " " +
                std::to_string(row.Won) + "-" + std::to_string(row.Drawn) + "-" +
                std::to_string(row.Lost) + " " + std::to_string(row.GoalsFor) + ":" +
                std::to_string(row.GoalsAgainst) + " " + std::to_string(row.Points) + "\n";
    }
    return text;
}

// The published final table of the 3. Liga, with the DFB's deduction from KFC Uerdingen 05.
TEST(ServerData, RepositoryThirdLigaGivesTheOfficialFinalTable) {
    // Rostock and Ingolstadt are level on 71 points and split by goal difference, 19 against 16.
    // Uerdingen's 11 wins and 11 draws make 44 points, less the 3 deducted, which is 41, placing
    // them above Meppen's 41 on goal difference.
    const SeasonData season = RepositoryLeague(2);
    EXPECT_EQ(TableText(season, 2, 38), "1 Dynamo Dresden 23-6-9 61:29 75\n"
                                        "2 Hansa Rostock 20-11-7 52:33 71\n"
                                        "3 FC Ingolstadt 04 20-11-7 56:40 71\n"
                                        "4 TSV 1860 München 18-12-8 69:35 66\n"
                                        "5 1. FC Saarbrücken 16-11-11 66:51 59\n"
                                        "6 SV Wehen Wiesbaden 15-11-12 57:53 56\n"
                                        "7 SC Verl 14-13-11 66:55 55\n"
                                        "8 Waldhof Mannheim 13-13-12 50:55 52\n"
                                        "9 Hallescher FC 14-10-14 51:58 52\n"
                                        "10 FSV Zwickau 13-12-13 46:45 51\n"
                                        "11 1. FC Magdeburg 14-9-15 42:45 51\n"
                                        "12 Viktoria Köln 13-12-13 52:59 51\n"
                                        "13 Türkgücü München 12-11-15 45:55 47\n"
                                        "14 1. FC Kaiserslautern 8-19-11 47:52 43\n"
                                        "15 MSV Duisburg 11-10-17 52:67 43\n"
                                        "16 KFC Uerdingen 05 11-11-16 38:50 41\n"
                                        "17 SV Meppen 12-5-21 37:61 41\n"
                                        "18 Bayern München II 8-13-17 47:58 37\n"
                                        "19 VfB Lübeck 8-11-19 41:57 35\n"
                                        "20 SpVgg Unterhaching 9-5-24 40:57 32\n");
    // Slot of KFC Uerdingen 05 in league 2. The standings below are indexed by slot directly.
    const int uerdingen = 9;
    const Team& team = season.TeamAt(2, uerdingen);
    EXPECT_EQ(team.Name, "KFC Uerdingen 05");
    EXPECT_EQ(team.PointDeduction, 3);
    EXPECT_EQ(team.CorrectionsFromMatchday, 24);
    EXPECT_EQ(team.DeductionLink, "https://www.dfb.de/3-liga/");
    // Decided on 12 February 2021: the tables up to matchday 23 were played without it.
    const auto pointsAfter = [&season](int matchday) {
        return ComputeStandings(season, 2, matchday, Date{})[uerdingen].Points;
    };
    EXPECT_EQ(pointsAfter(20), 24);
    EXPECT_EQ(pointsAfter(23), 30);
    // Matchday 24 brings one point, but the deduction starts then: 30 + 1 - 3 = 28.
    EXPECT_EQ(pointsAfter(24), 28);
}

} // namespace
} // namespace rav::server
