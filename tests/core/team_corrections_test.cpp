/*
 * Tests team corrections and their two record forms. A league record has ten '|' fields starting
 * with K; a cache record is split on ';'. Both are read back by ParseCorrectionFields.
 * ApplyCorrections replaces a league's team corrections, and CorrectionsOf lists them back.
 */
#include "core/split_text.h"
#include "core/team_corrections.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

// A correction for slot 16 with three points deducted from matchday 24. Its link text holds ';',
// '|', '%', angle brackets and a control byte, which the league record writes as percent escapes
// while the byte 0xE4 stays as it is.
TeamCorrection Uerdingen() {
    return {16, 0, 0, 0, 0, 0, 3, 24, "https://example.org/a;b|c<>d%e\x01\xE4"};
}

TEST(TeamCorrections, BothRecordFormsGiveTheCorrectionBack) {
    const TeamCorrection original = Uerdingen();
    const std::string league = CorrectionLeagueRecord(original);
    const std::string cache = CorrectionCacheRecord(original);
    EXPECT_EQ(league, "K|16|0|0|0|0|0|3|24|https://example.org/a%3Bb%7Cc%3C%3Ed%25e%01\xE4");
    // A reader of match records sees a record of ten fields and passes over it.
    EXPECT_EQ(SplitText(league, '|').size(), 10u);
    EXPECT_EQ(SplitText(league, ';').size(), 1u);
    // The cache form contains no '|', so it stays one field under a '|' split.
    EXPECT_EQ(SplitText(cache, '|').size(), 1u);
    EXPECT_EQ(ParseCorrectionFields(SplitText(league, '|')), original);
    EXPECT_EQ(ParseCorrectionFields(SplitText(cache, ';')), original);
}

TEST(TeamCorrections, MalformedRecordsAreRefused) {
    // Each record differs from a valid one in one place. The slot must be 0 to 21, each number
    // must fit 16 bits, the matchday must be at most 42 and every percent escape needs two hex
    // digits.
    for (const char* record : {
             "K|16|0|0|0|0|0|3|24",      // nine fields
             "K|16|0|0|0|0|0|3|24|x|y",  // eleven
             "X|16|0|0|0|0|0|3|24|",     // not a correction
             "K|22|0|0|0|0|0|3|24|",     // no such team slot
             "K|-1|0|0|0|0|0|3|24|",     //
             "K|16|0|0|0|0|0|drei|24|",  // not a number
             "K|16|0|0|0|0|0|40000|24|", // beyond 16 bits
             "K|16|0|0|0|0|0|3|43|",     // no such matchday
             "K|16|0|0|0|0|0|3|24|50%",  // cut escape
             "K|16|0|0|0|0|0|3|24|%G0",  // not hexadecimal
         }) {
        EXPECT_FALSE(ParseCorrectionFields(SplitText(record, '|'))) << record;
    }
}

TEST(TeamCorrections, ApplyReplacesAllCorrectionsOfTheLeague) {
    LeagueSeason league;
    league.Teams[3].PointDeduction = 6;
    league.Teams[3].DeductionLink = "old";
    ApplyCorrections(league, {Uerdingen()});
    // Slot 3's earlier deduction and link are cleared rather than kept alongside the new list.
    EXPECT_EQ(league.Teams[3].PointDeduction, 0);
    EXPECT_TRUE(league.Teams[3].DeductionLink.empty());
    EXPECT_EQ(league.Teams[16].PointDeduction, 3);
    EXPECT_EQ(league.Teams[16].CorrectionsFromMatchday, 24);
    EXPECT_EQ(CorrectionsOf(league), std::vector<TeamCorrection>{Uerdingen()});
    // An empty list removes every correction of the league.
    ApplyCorrections(league, {});
    EXPECT_TRUE(CorrectionsOf(league).empty());
}

} // namespace
} // namespace rav
