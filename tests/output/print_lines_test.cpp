/*
 * Checks the plain-text printout that PrintSelectionLines builds from a job of league, matchday
 * and two block flags. Print fixes the moment and the German locale; Texts reduces lines to their
 * text and TableLines keeps only the table rows, so tests can count rows, find separators and
 * compare blocks between jobs. One test compares the whole listing with a byte fixture, the others
 * pin sizes, fonts, column positions and zone borders.
 */
#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "output/print_lines.h"
#include "print_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rav {
namespace {

using test::German;
using test::PrintMoment;
using test::PrintSeason;

// One space and 71 dashes make 72 characters, one more than a table row, so TableLines never takes
// a separator for a row.
const std::string Separator = " " + std::string(71, '-');

std::string FixtureText(const char* name) {
    QFile file(QStringLiteral(RAV_OUTPUT_DATA_DIR "/") + QString::fromUtf8(name));
    // A missing fixture only fails this expectation and yields empty text, so the comparison fails
    // as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

std::vector<std::string> Texts(const std::vector<PrintLine>& lines) {
    std::vector<std::string> texts;
    for (const PrintLine& line : lines) {
        texts.push_back(line.Text);
    }
    return texts;
}

// Table lines are those that start with a rank: three columns, then ".(".
std::vector<std::string> TableLines(const std::vector<PrintLine>& lines) {
    std::vector<std::string> table;
    for (const std::string& text : Texts(lines)) {
        // A rank is right-aligned in three columns, so "  5.(" puts ".(" at offset 3; together
        // with the fixed length this picks the table rows.
        if (text.size() == 71 && text.compare(3, 2, ".(") == 0) {
            table.push_back(text);
        }
    }
    return table;
}

std::vector<PrintLine> Print(const SeasonData& season, PrintJob job) {
    // Every test prints at the same moment in the same locale, so footers and weekday names stay
    // stable.
    return PrintSelectionLines(season, job, PrintMoment(), German());
}

TEST(PrintSelection, TableWithMatchdayMatchesTheFixtureAsAWhole) {
    const SeasonData season = PrintSeason();
    // The job's matchday counts from 1 here, so 2 is the second matchday named in the fixture.
    EXPECT_EQ(PrintListing(Print(season, {0, 2, true, true})),
              FixtureText("bundesliga_matchday2.txt"));
}

TEST(PrintSelection, BlocksFollowTheFlagsUnderOneHeaderAndFooter) {
    const SeasonData season = PrintSeason();
    const std::vector<PrintLine> both = Print(season, {0, 2, true, true});
    const std::vector<PrintLine> table = Print(season, {0, 2, true, false});
    const std::vector<PrintLine> matchday = Print(season, {0, 2, false, true});
    // Header 8 lines, matchday 9 + 4, table 1 + 18 + 6 separators + 4, footer 1.
    EXPECT_EQ(both.size(), 8u + 13u + 29u + 1u);
    EXPECT_EQ(table.size(), 8u + 29u + 1u);
    EXPECT_EQ(matchday.size(), 8u + 13u + 1u);
    // Index 8 is the first line after the eight-line header; in the combined printout it is
    // indented by two spaces and set at size 11.
    EXPECT_EQ(Texts(both)[8].substr(0, 2), "  ");
    EXPECT_EQ(both[8].FontSize, 11);
    EXPECT_TRUE(TableLines(matchday).empty());
    // The table block is the same whether or not the matchday block is printed with it.
    EXPECT_EQ(TableLines(table), TableLines(both));
    for (const auto* lines : {&both, &table, &matchday}) {
        EXPECT_EQ(lines->front().FontName, "Courier New");
        // Every printout ends with a size-10 footer starting with the day, date and minute of
        // PrintMoment.
        EXPECT_EQ(lines->back().FontSize, 10);
        EXPECT_EQ(lines->back().Text.find("  Samstag, 03.10.2020  14:05"), 0u);
    }
}

TEST(PrintSelection, MatchdayOneHasNoPreviousRank) {
    const SeasonData season = PrintSeason();
    const std::vector<std::string> table = TableLines(Print(season, {0, 1, true, false}));
    ASSERT_EQ(table.size(), 18u);
    for (const std::string& line : table) {
        // With no earlier matchday the previous-rank column shows "--" in every row.
        EXPECT_EQ(line.substr(3, 6), ".(--) ") << line;
    }
    const std::vector<std::string> second = TableLines(Print(season, {0, 2, true, false}));
    // From the second matchday on each row has a real previous rank, so "--" never sits at offset
    // 5.
    EXPECT_EQ(std::count_if(second.begin(), second.end(),
                            [](const std::string& line) { return line.find("--") == 5; }),
              0);
}

TEST(PrintSelection, ElevenTeamLeaguePrintsElevenRowsAndOneZoneBorder) {
    SeasonData season;
    // One played match in league 3 is enough for the table to list all 11 teams.
    test::PutMatch(season, 3, 1, 0, 0, 1, 2, 1, "03.10.20 14:00");
    const std::vector<std::string> texts = Texts(Print(season, {3, 1, true, false}));
    EXPECT_EQ(TableLines(Print(season, {3, 1, true, false})).size(), 11u);
    const auto separator = std::find(texts.begin(), texts.end(), Separator);
    ASSERT_NE(separator, texts.end());
    // A single separator means league 3's rows fall into just two zone colours.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), Separator), 1);
    // Ranks 1 to 5 share one zone, 6 to 11 the next.
    EXPECT_EQ((separator - 1)->substr(0, 3), "  5");
    EXPECT_EQ((separator + 1)->substr(0, 3), "  6");
}

TEST(PrintSelection, SeparatorsOnlyWhereTheZoneColourChanges) {
    const SeasonData season = PrintSeason();
    const std::vector<std::string> texts = Texts(Print(season, {0, 2, true, false}));
    std::vector<std::string> ranksAfterSeparator;
    // Starting at 1 and stopping before the last line keeps both neighbours in range.
    for (std::size_t i = 1; i + 1 < texts.size(); ++i) {
        if (texts[i] == Separator) {
            EXPECT_NE(texts[i - 1], Separator);
            ranksAfterSeparator.push_back(texts[i + 1].substr(0, 3));
        }
    }
    // League 0 after matchday 2 changes zone before ranks 2, 5, 6, 7, 16 and 17, with one
    // separator each and never two in a row.
    EXPECT_EQ(ranksAfterSeparator,
              (std::vector<std::string>{"  2", "  5", "  6", "  7", " 16", " 17"}));
}

TEST(PrintSelection, MatchLinesCarryWeekdayColumnsAndScore) {
    const SeasonData season = PrintSeason();
    const std::vector<std::string> texts = Texts(Print(season, {0, 2, false, true}));
    const std::string home = CatalogueTeamName(0, 1);
    const std::string away = CatalogueTeamName(0, 2);
    std::string fixture =
        "Fr 25.09.20 20:30  " + home + std::string(27 - home.size(), ' ') + " - " + away;
    fixture.resize(76, ' ');
    EXPECT_EQ(texts[8], "  " + fixture + " 10:2  ");
    EXPECT_EQ(texts[8].size(), 85u);
    EXPECT_EQ(texts[9].substr(0, 5), "  Sa ");
    // substr(78) is exactly the score field, here centred as "  1:1  ".
    EXPECT_EQ(texts[9].substr(78), "  1:1  ");
    EXPECT_EQ(texts[16].substr(0, 5), "  So ");
    // Index 16 holds the ninth match, the unplayed one, with an empty score and the weekday of the
    // third kick-off.
    EXPECT_EQ(texts[16].substr(78), "   :   ");
}

TEST(PrintSelection, HeaderNamesLeagueAndMatchdayDates) {
    SeasonData season = PrintSeason();
    std::vector<PrintLine> lines = Print(season, {0, 2, true, true});
    EXPECT_EQ(lines[2], (PrintLine{"Courier New", 16, false,
                                   "  Tabelle der 1. Fu\xDF"
                                   "ball Bundesliga 2020 / 2021"}));
    // The matchday heading is bold at size 13 and spans the first to the last kick-off date of
    // that matchday.
    EXPECT_EQ(lines[5],
              (PrintLine{"Courier New", 13, true, "  2. Spieltag (25.09.20 bis 27.09.20)"}));
    EXPECT_FALSE(lines[6].Bold);

    // Without fixtures the window offers the table alone, under a plain first matchday.
    const std::vector<PrintLine> empty = Print(SeasonData{}, {0, 0, true, false});
    EXPECT_EQ(empty[5].Text, "  1. Spieltag");
    EXPECT_EQ(TableLines(empty).size(), 18u);
    EXPECT_FALSE(FixturesAvailable(SeasonData{}, 0));
    EXPECT_TRUE(FixturesAvailable(season, 0));
}

TEST(PrintSelection, WeekdaysFollowTheLocale) {
    const SeasonData season = PrintSeason();
    const std::vector<PrintLine> lines =
        PrintSelectionLines(season, {0, 2, false, true}, PrintMoment(),
                            QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The ninth match's weekday abbreviation and the footer's day name now come from the English
    // locale.
    EXPECT_EQ(lines[16].Text.substr(0, 5), "  Su ");
    EXPECT_EQ(lines.back().Text.find("  Saturday, 03.10.2020"), 0u);
}

} // namespace
} // namespace rav
