/*
 * Tests the table row colouring. RowColour maps a league index and a rank to one of nine colour
 * texts, and ColourValue turns such a text into a Windows colour value. IsHighlightedTeam marks
 * one team's rows, in league 6 only.
 */
#include "core/row_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace rav {
namespace {

TEST(RowColours, EveryPositionHoldsOneOfTheNineZoneColours) {
    const std::set<std::string> zones = {"&HAFEFFF", "&HC4F9FF", "&HE2FCFF", "&HDDF0DD", "&HEEFFEE",
                                         "&HE0E0E0", "&HEEEEFF", "&HDDDDFF", "&HC8D0D4"};
    for (int l = 0; l < 8; ++l) {
        for (int r = 1; r <= 22; ++r) {
            EXPECT_TRUE(zones.count(RowColour(l, r))) << l << "/" << r;
        }
    }
}

TEST(RowColours, ZoneBoundaries) {
    struct Case {
        int league, rank;
        const char* colour;
    };
    // Each neighbouring pair of cases pins where one zone ends and the next begins, and the
    // boundaries move with the league. For example, rank 20 in league 2 and rank 21 in league 6
    // still get &HEEEEFF, while the next rank in each gets &HC8D0D4.
    const Case cases[] = {
        {0, 1, "&HAFEFFF"},  {0, 4, "&HC4F9FF"},  {0, 5, "&HE2FCFF"},  {0, 6, "&HDDF0DD"},
        {0, 15, "&HE0E0E0"}, {0, 16, "&HEEEEFF"}, {0, 18, "&HDDDDFF"}, {0, 19, "&HC8D0D4"},
        {1, 3, "&HEEFFEE"},  {2, 20, "&HEEEEFF"}, {2, 21, "&HC8D0D4"}, {3, 11, "&HEEEEFF"},
        {4, 12, "&HC8D0D4"}, {5, 17, "&HEEEEFF"}, {5, 20, "&HDDDDFF"}, {6, 21, "&HEEEEFF"},
        {6, 22, "&HC8D0D4"}, {7, 22, "&HEEEEFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowColour(c.league, c.rank), c.colour) << c.league << "/" << c.rank;
    }
}

TEST(RowColours, ColourTextsAreWindowsColourValues) {
    // Windows colour values keep red in the lowest byte, so the last two hex digits of the text
    // are red and the first two are blue. A text without the &H prefix, or with non-hex digits,
    // gives 0.
    const std::uint32_t gold = ColourValue("&HAFEFFF");
    EXPECT_EQ(RedOf(gold), 0xFF);
    EXPECT_EQ(GreenOf(gold), 0xEF);
    EXPECT_EQ(BlueOf(gold), 0xAF);
    EXPECT_EQ(ColourValue("&HC8D0D4"), 0xC8D0D4u);
    EXPECT_EQ(ColourValue("C8D0D4"), 0u);
    EXPECT_EQ(ColourValue("&HXYZ"), 0u);
    EXPECT_EQ(HighlightBackColour, 0xAF6B2Au);
}

TEST(RowColours, OnlyLeagueSixHighlightsItsTeam) {
    EXPECT_TRUE(IsHighlightedTeam(6, "Redazedoved UZ"));
    EXPECT_TRUE(IsHighlightedTeam(6, "SG Redazedoved UZ 07"));
    EXPECT_FALSE(IsHighlightedTeam(5, "Redazedoved UZ"));
    EXPECT_FALSE(IsHighlightedTeam(6, "Rot-Weiss Essen"));
}

} // namespace
} // namespace rav
