#include "core/catalogue.h"
#include "data_service/league_data_text.h"
#include "data_service/recording_feedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rav {
namespace {

using test::RecordingStatus;

class ParseLeagueDataTest : public ::testing::Test {
protected:
    const Match& At(int matchday, int slot, int league = 0) const {
        return season_->MatchAt(league, matchday, slot);
    }
    void Parse(std::string_view text, int league = 0) {
        ParseLeagueData(*season_, text, status_, league);
    }
    static Match Played(int home, int away, std::int16_t homeGoals, std::int16_t awayGoals,
                        std::string kickOff, bool played = true) {
        return Match{
            CatalogueTeamName(0, home), CatalogueTeamName(0, away), homeGoals, awayGoals, played,
            std::move(kickOff)};
    }

    std::unique_ptr<SeasonData> season_ = std::make_unique<SeasonData>();
    RecordingStatus status_;
};

TEST_F(ParseLeagueDataTest, CarriesMatchdayAndKickOffAndRestartsSlotsOnANewMatchday) {
    Parse("3|2410201400|4|11|2|0;||7|1||;|2510201530|0|2|1|1;"
          "4|3110201530|3|17|0|3;||9|10|1|2");

    EXPECT_EQ(At(3, 0), Played(4, 11, 2, 0, "24.10.20 14:00"));
    EXPECT_EQ(At(3, 1), Played(7, 1, NoGoals, NoGoals, "24.10.20 14:00", false));
    EXPECT_EQ(At(3, 2), Played(0, 2, 1, 1, "25.10.20 15:30"));
    EXPECT_EQ(At(4, 0), Played(3, 17, 0, 3, "31.10.20 15:30"));
    EXPECT_EQ(At(4, 1), Played(9, 10, 1, 2, "31.10.20 15:30"));
    EXPECT_EQ(At(4, 2), Match::Cleared());
}

// Going back to an earlier matchday starts at its slot 0 again and keeps the last kick-off.
TEST_F(ParseLeagueDataTest, ReturningToAnEarlierMatchdayOverwritesItsFirstSlot) {
    Parse("3|2410201400|4|11|2|0;4|3110201530|3|17|0|3;3||5|6|4|4");
    EXPECT_EQ(At(3, 0), Played(5, 6, 4, 4, "31.10.20 15:30"));
    EXPECT_EQ(At(3, 1), Match::Cleared());
}

TEST_F(ParseLeagueDataTest, ClearsTheLeaguesSlotsAndLoadsItsTeams) {
    const Match junk{"x", "y", 7, 8, true, "01.01.20 00:00"};
    for (int league = 0; league < MaxLeagues; ++league) {
        for (int matchday = 1; matchday <= MaxMatchdays; ++matchday) {
            for (int slot = 0; slot < MaxMatchSlots; ++slot) {
                season_->MatchAt(league, matchday, slot) = junk;
            }
        }
    }
    Parse("2|1809202030|0|1|1|0");

    EXPECT_EQ(At(2, 0), Played(0, 1, 1, 0, "18.09.20 20:30"));
    for (int matchday = 1; matchday <= MaxMatchdays; ++matchday) {
        for (int slot = 0; slot < MaxMatchSlots; ++slot) {
            if (matchday == 2 && slot == 0) {
                continue;
            }
            // League 0 uses 9 slots a matchday; the two beyond and other leagues stay as they were.
            EXPECT_EQ(At(matchday, slot), slot < 9 ? Match::Cleared() : junk)
                << matchday << "/" << slot;
            EXPECT_EQ(At(matchday, slot, 1), junk);
        }
    }
    for (int slot = 0; slot < MaxTeamSlots; ++slot) {
        EXPECT_EQ(season_->TeamAt(0, slot).Name, CatalogueTeamName(0, slot));
        EXPECT_EQ(season_->TeamAt(0, slot).TeamImageId, CatalogueTeamImageId(0, slot));
    }
}

TEST_F(ParseLeagueDataTest, OneGoalOnlyIsStoredButNotPlayed) {
    Parse("1|1809202030|0|1|2|;||2|3||3");
    EXPECT_EQ(At(1, 0), Played(0, 1, 2, NoGoals, "18.09.20 20:30", false));
    EXPECT_EQ(At(1, 1), Played(2, 3, NoGoals, 3, "18.09.20 20:30", false));
}

TEST_F(ParseLeagueDataTest, AFirstRecordWithoutKickOffLeavesTheKickOffEmpty) {
    Parse("1||0|1|2|1;||2|3|0|0;|1909201530|4|5||");
    EXPECT_EQ(At(1, 0), Played(0, 1, 2, 1, ""));
    EXPECT_EQ(At(1, 1), Played(2, 3, 0, 0, ""));
    EXPECT_EQ(At(1, 2).KickOff, "19.09.20 15:30");
}

// A record that cannot be stored is skipped whole (its matchday does not apply) but uses up
// the slot it would have taken.
TEST_F(ParseLeagueDataTest, SkipsUnusableRecordsButUsesUpTheirSlot) {
    const std::string_view unusable[] = {
        "",                         // empty record
        "2|1809202030|0|1",         // four fields
        "2|1809202030|0|1|0|0|0",   // seven fields
        "0|1809202030|0|1|0|0",     // matchday 0
        "43|1809202030|0|1|0|0",    // matchday 43
        "x|1809202030|0|1|0|0",     // matchday not a number
        "-2|1809202030|0|1|0|0",    // negative matchday
        "2|180920203|0|1|0|0",      // kick-off of nine digits
        "2|18092020300|0|1|0|0",    // kick-off of eleven digits
        "2|18.09.2020|0|1|0|0",     // kick-off not digits
        "2|1809202030|x|1|0|0",     // home team not a number
        "2|1809202030|0|18|0|0",    // away team beyond the league's 18 teams
        "2|1809202030|-1|1|0|0",    // negative team index
        "2|1809202030| 3|1|0|0",    // blank in a team index
        "2|1809202030|0|1|-1|0",    // negative goals
        "2|1809202030|0|1|0|a",     // goals not a number
        "2|1809202030|0|1|32768|0", // goals beyond 16 bits
        "2|1809202030|0|1|1.5|0",   // goals not whole
    };
    for (const std::string_view bad : unusable) {
        SCOPED_TRACE(std::string(bad));
        season_ = std::make_unique<SeasonData>();
        Parse("1|1909201530|4|5|1|0;" + std::string(bad) + ";||6|7|0|0");
        EXPECT_EQ(At(1, 0), Played(4, 5, 1, 0, "19.09.20 15:30"));
        EXPECT_EQ(At(1, 1), Match::Cleared());
        EXPECT_EQ(At(1, 2), Played(6, 7, 0, 0, "19.09.20 15:30"));
        EXPECT_EQ(At(2, 0), Match::Cleared());
    }
}

TEST_F(ParseLeagueDataTest, TeamIndexesAreCheckedAgainstTheLeaguesOwnSize) {
    // League 3 has 11 teams: index 10 is its last, 11 is an unused slot.
    ParseLeagueData(*season_, "1|1909201530|10|0|1|0;||11|0|1|0", status_, 3);
    EXPECT_EQ(At(1, 0, 3).HomeTeam, CatalogueTeamName(3, 10));
    EXPECT_EQ(At(1, 1, 3), Match::Cleared());
}

TEST_F(ParseLeagueDataTest, DropsRecordsBeyondTheLastSlotOfAMatchday) {
    std::string text = "1|1909201530|0|1|0|0";
    for (int i = 1; i < 13; ++i) {
        text += ";||" + std::to_string(i % 18) + "|" + std::to_string((i + 1) % 18) + "|" +
                std::to_string(i) + "|0";
    }
    text += ";2|2609201530|2|3|1|1";
    Parse(text);

    // League 0 plays 9 matches a matchday, but the grid has 11 slots and all of them are filled.
    for (int slot = 0; slot < MaxMatchSlots; ++slot) {
        EXPECT_EQ(At(1, slot).HomeGoals, slot) << slot;
    }
    EXPECT_EQ(At(2, 0), Played(2, 3, 1, 1, "26.09.20 15:30"));
    EXPECT_EQ(At(2, 1), Match::Cleared());
}

TEST_F(ParseLeagueDataTest, EmptyTextLeavesTheLeagueClearedWithoutProgress) {
    season_->MatchAt(0, 1, 0) = Played(0, 1, 1, 0, "18.09.20 20:30");
    Parse("");
    EXPECT_EQ(At(1, 0), Match::Cleared());
    EXPECT_EQ(season_->TeamAt(0, 0).Name, CatalogueTeamName(0, 0));
    EXPECT_TRUE(status_.Log.empty());
}

TEST_F(ParseLeagueDataTest, ReportsEveryRecordAndLetsEventsRunAfterEach) {
    Parse("1|1809202030|0|1|1|0;broken;||2|3|0|0;||4|5||");
    const std::vector<std::string> expected = {"max 3", "cur 0",  "cur 0", "events",
                                               "cur 1", "events", "cur 2", "events",
                                               "cur 3", "events", "cur 0"};
    EXPECT_EQ(status_.Log, expected);
}

TEST_F(ParseLeagueDataTest, CorrectionsAfterTheMatchesReplaceTheLeaguesCorrections) {
    season_->TeamAt(0, 5).PointDeduction = 6;
    Parse("1|1809202030|0|1|2|0;K|3|1|0|0|2|0|3|20|https://example.org/x%3By;"
          "K|18|0|0|0|0|0|3|1|;K|2|0|0|0|0|0|drei|1|;K|4|0|0|0|0|0|3|1");
    EXPECT_EQ(At(1, 0), Played(0, 1, 2, 0, "18.09.20 20:30"));
    EXPECT_EQ(At(1, 1), Match::Cleared()) << "a correction uses up no match slot";
    const Team& corrected = season_->TeamAt(0, 3);
    EXPECT_EQ(corrected.WonCorrection, 1);
    EXPECT_EQ(corrected.GoalsForCorrection, 2);
    EXPECT_EQ(corrected.PointDeduction, 3);
    EXPECT_EQ(corrected.CorrectionsFromMatchday, 20);
    EXPECT_EQ(corrected.DeductionLink, "https://example.org/x;y");
    // Slot 18 lies beyond the 18 teams, the others are malformed; the old deduction is gone.
    for (const int slot : {2, 4, 5, 18}) {
        EXPECT_EQ(season_->TeamAt(0, slot).PointDeduction, 0) << slot;
    }
    Parse("1|1809202030|0|1|2|0");
    EXPECT_EQ(season_->TeamAt(0, 3).PointDeduction, 0) << "a new download without corrections";
}

TEST_F(ParseLeagueDataTest, IgnoresLeagueIdsOutsideTheCatalogue) {
    Parse("1|1809202030|0|1|1|0", 8);
    Parse("1|1809202030|0|1|1|0", -1);
    EXPECT_TRUE(status_.Log.empty());
}

} // namespace
} // namespace rav
