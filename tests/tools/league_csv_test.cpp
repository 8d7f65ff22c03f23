/*
 * Tests how one league's match CSV is turned into compact data text and counts. The CSV has a
 * fixed seven-column header and then one row per match. Each conversion goes through
 * ConvertLeagueCsv, which takes a league number that picks the team list, the text, a file name
 * and an error string. On success it gives DataText, RecordCount and MatchdayCount; on failure it
 * gives nullopt and a message of the form "name:line: reason". KickOffDigits, which encodes each
 * row's date and time, is tested on its own at the end.
 */
#include "rav-server/league_csv.h"
#include "test_paths.h"

#include <gtest/gtest.h>

namespace rav::server {
namespace {

using test::FixtureDataDir;
using test::FixtureFile;
using test::ReadFile;

constexpr std::string_view Header = "matchday,date,time,home,away,home_goals,away_goals\n";
constexpr std::string_view GoodRow = "1,2020-09-18,20:30,Bayern München,FC Schalke 04,8,0\n";

// Uses the file name "t.csv", so every message checked below begins "t.csv:". The league defaults
// to 0, whose team list holds the names used in these rows.
std::optional<ConvertedLeague> Convert(std::string_view csv, std::string& error, int league = 0) {
    return ConvertLeagueCsv(league, csv, "t.csv", error);
}

TEST(LeagueCsv, FixtureGivesCarriedFieldsAndCatalogueIndexes) {
    std::string error;
    const auto converted = ConvertLeagueCsv(
        0, ReadFile(FixtureDataDir() / "season-2020-21/league0.csv"), "league0.csv", error);
    ASSERT_TRUE(converted) << error;
    // Köln 0, Union 1, Mainz 2, Hoffenheim 3, Bielefeld 4, Bayern 6, Gladbach 7, Dortmund 8,
    // Augsburg 10, Schalke 11. The matchday is written only when it changes; the kick-off only
    // when it differs from the record before, also across a matchday change (record 4). The
    // unplayed match has both goals empty.
    EXPECT_EQ(converted->DataText, "1|1809202030|6|11|8|0;"
                                   "|1909201530|0|3|2|3;"
                                   "||7|1|1|1;"
                                   "2||8|2||;"
                                   "|0201211800|10|4|0|2");
    // Five records over two matchdays; the unplayed match still counts as a record.
    EXPECT_EQ(converted->RecordCount, 5);
    EXPECT_EQ(converted->MatchdayCount, 2);
}

// The team list is chosen by the league number alone, so the same file converts under league 2 and
// fails under league 0.
TEST(LeagueCsv, NamesOfOtherLeaguesMapToTheirOwnList) {
    std::string error;
    const auto converted = ConvertLeagueCsv(
        2, ReadFile(FixtureDataDir() / "season-2020-21/league2.csv"), "league2.csv", error);
    ASSERT_TRUE(converted) << error;
    EXPECT_EQ(converted->DataText, "1|1809201745|0|4|0|1;|1909201400|3|16|2|2");
    // A 3. Liga name is unknown in the 1. Bundesliga.
    EXPECT_FALSE(ConvertLeagueCsv(0, ReadFile(FixtureDataDir() / "season-2020-21/league2.csv"),
                                  "league2.csv", error));
}

TEST(LeagueCsv, UnknownTeamNamesFileAndLine) {
    std::string error;
    EXPECT_FALSE(
        ConvertLeagueCsv(0, ReadFile(FixtureFile("unknown_team.csv")), "unknown_team.csv", error));
    EXPECT_EQ(error, "unknown_team.csv:3: unknown team \"FC Bayern München\" (not in the "
                     "league's team list)");
}

TEST(LeagueCsv, ByteOrderMarkCarriageReturnsAndBlankLinesAreAccepted) {
    std::string error;
    const auto converted =
        Convert("\xEF\xBB\xBFmatchday,date,time,home,away,home_goals,away_goals\r\n\r\n"
                "1,2020-09-18,20:30,Bayern München,FC Schalke 04,08,0\r\n",
                error);
    ASSERT_TRUE(converted) << error;
    // The byte order mark and the blank line leave no trace, the CRLF ending is stripped, and the
    // goals "08" are written as "8".
    EXPECT_EQ(converted->DataText, "1|1809202030|6|11|8|0");
}

TEST(LeagueCsv, HeaderOnlyIsAnEmptyLeague) {
    std::string error;
    const auto converted = Convert(Header, error);
    ASSERT_TRUE(converted) << error;
    // A header without rows is a success with empty text, not an error.
    EXPECT_EQ(converted->DataText, "");
    EXPECT_EQ(converted->RecordCount, 0);
}

TEST(LeagueCsv, BadRowsAreLoadErrorsNamingTheLine) {
    struct Case {
        const char* Row;
        const char* Reason;
    };
    // The cases cover the field count, matchdays outside 1 to 34, goals that are negative, not
    // whole numbers or too large, a half-filled score, an empty team name and a team playing
    // itself.
    const Case cases[] = {
        {"1,2020-09-19,15:30,1. FC Köln,1899 Hoffenheim,2", "expected 7 fields, found 6"},
        {"1,2020-09-19,15:30,1. FC Köln,1899 Hoffenheim,2,3,x", "expected 7 fields, found 8"},
        {"0,2020-09-19,15:30,1. FC Köln,1899 Hoffenheim,2,3", "matchday \"0\""},
        {"35,2020-09-19,15:30,1. FC Köln,1899 Hoffenheim,2,3", "matchday \"35\""},
        {"x,2020-09-19,15:30,1. FC Köln,1899 Hoffenheim,2,3", "matchday \"x\""},
        {"1,2020-02-30,15:30,1. FC Köln,1899 Hoffenheim,2,3", "bad date or time"},
        {"1,19.09.2020,15:30,1. FC Köln,1899 Hoffenheim,2,3", "bad date or time"},
        {"1,2020-09-19,24:00,1. FC Köln,1899 Hoffenheim,2,3", "bad date or time"},
        {"1,2020-09-19,9:30,1. FC Köln,1899 Hoffenheim,2,3", "bad date or time"},
        {"1,2020-09-19,15:30,1. FC Köln,1899 Hoffenheim,-1,3", "goals \"-1\""},
        {"1,2020-09-19,15:30,1. FC Köln,1899 Hoffenheim,2,x", "goals \"x\""},
        {"1,2020-09-19,15:30,1. FC Köln,1899 Hoffenheim,1.5,3", "goals \"1.5\""},
        {"1,2020-09-19,15:30,1. FC Köln,1899 Hoffenheim,99999,3", "goals \"99999\""},
        {"1,2020-09-19,15:30,1. FC Köln,1899 Hoffenheim,2,", "only one of the two goals"},
        {"1,2020-09-19,15:30,1. FC Köln,,2,3", "unknown team \"\""},
        {"1,2020-09-19,15:30,1. FC Köln,1. FC Köln,2,3", "home and away team are the same"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string csv = std::string(Header) + std::string(GoodRow) + c.Row + "\n";
        EXPECT_FALSE(Convert(csv, error)) << c.Row;
        EXPECT_TRUE(error.starts_with("t.csv:3: ")) << c.Row << " -> " << error;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Row << " -> " << error;
    }
}

// The client restarts at match slot 0 whenever the matchday changes and has only
// MatchesPerMatchday slots, so both would lose matches there.
TEST(LeagueCsv, MatchdaysMustBeOneBlockThatFitsTheSlots) {
    std::string error;
    const std::string split = std::string(Header) + std::string(GoodRow) +
                              "2,2020-09-26,15:30,1. FC Köln,1899 Hoffenheim,2,3\n"
                              "1,2021-03-10,18:30,Werder Bremen,Arminia Bielefeld,0,0\n";
    EXPECT_FALSE(Convert(split, error));
    EXPECT_EQ(error, "t.csv:4: matchday 1 appears again after matchday 2 (the rows of a "
                     "matchday must follow each other)");

    std::string crowded(Header);
    for (int i = 0; i < 10; ++i) { // 9 matches per matchday in the 1. Bundesliga
        crowded += GoodRow;
    }
    EXPECT_FALSE(Convert(crowded, error));
    EXPECT_EQ(error, "t.csv:11: matchday 1 has more than 9 matches");
}

TEST(LeagueCsv, MissingOrWrongHeaderIsRefused) {
    std::string error;
    EXPECT_FALSE(Convert(GoodRow, error));
    EXPECT_TRUE(error.starts_with("t.csv:1: expected the header line")) << error;
    EXPECT_FALSE(Convert("", error));
    // With no line at all the message carries the file name but no line number.
    EXPECT_EQ(error, "t.csv: the file is empty (no header line)");
}

TEST(KickOffDigits, ValidAndInvalidDatesAndTimes) {
    struct Case {
        const char* Date;
        const char* Time;
        const char* Digits; // nullptr = invalid
    };
    const Case cases[] = {
        {"2020-09-18", "20:30", "1809202030"}, {"2020-02-29", "00:00", "2902200000"},
        {"2021-02-29", "12:00", nullptr},      {"2020-13-01", "12:00", nullptr},
        {"2020-04-31", "12:00", nullptr},      {"1999-12-31", "12:00", nullptr},
        {"2020-01-01", "23:59", "0101202359"}, {"2020-01-01", "12:60", nullptr},
        {"2020-1-01", "12:00", nullptr},       {"2020-01-01", "12.30", nullptr},
        {"2020-01-01", "1230", nullptr},       {"20a0-01-01", "12:00", nullptr},
    };
    for (const Case& c : cases) {
        // Digits are day, month, two-digit year, hour and minute, so "2020-02-29" at "00:00" gives
        // 2902200000. The invalid cases show the date must be a real calendar day, with 29
        // February only in a leap year, and 1999 is refused. Every part also needs its leading
        // zero, and the separators must be '-' and ':'.
        const std::optional<std::string> digits = KickOffDigits(c.Date, c.Time);
        if (c.Digits == nullptr) {
            EXPECT_FALSE(digits) << c.Date << " " << c.Time;
        } else {
            EXPECT_EQ(digits.value_or("none"), c.Digits) << c.Date << " " << c.Time;
        }
    }
}

} // namespace
} // namespace rav::server
