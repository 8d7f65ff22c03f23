/*
 * Tests the matchday search over kick-off strings of the form "dd.mm.yy hh:mm". It covers parsing
 * the date part, picking the matchday nearest a given day (optionally preferring the last one with
 * results), counting matchdays with a match before that day, and the text of matchday list
 * entries. Fixtures are built with PutFixture and PutMatch on league 3.
 */
#include "core/matchday_search.h"
#include "season_fixture.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

using test::PutFixture;
using test::PutMatch;

Date Day(int y, unsigned m, unsigned d) {
    return Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

// League 3 (5 matches a matchday): matchday 1 on 19/20.09.20, 2 on 26/27.09.20, 3 on 03.10.20.
SeasonData ThreeMatchdays() {
    SeasonData season;
    // Slots 0 to 2 kick off on the first day of a matchday and slots 3 and 4 on the second.
    for (int s = 0; s < 5; ++s) {
        PutFixture(season, 3, 1, s, s < 3 ? "19.09.20 14:00" : "20.09.20 14:00");
        PutFixture(season, 3, 2, s, s < 3 ? "26.09.20 14:00" : "27.09.20 14:00");
        PutFixture(season, 3, 3, s, "03.10.20 14:00");
    }
    return season;
}

TEST(KickOffDate, ReadsDayMonthAndTwoDigitYear) {
    EXPECT_EQ(KickOffDate("19.09.20 15:30"), Day(2020, 9, 19));
    EXPECT_EQ(KickOffDate("29.02.24"), Day(2024, 2, 29));
    // Rejected inputs: empty text, a one-digit year, 31 February, non-digits, dashes as separators
    // and day zero.
    for (const char* bad : {"", "19.09.2", "31.02.21 15:30", "ab.09.20", "19-09-20", "00.01.21"}) {
        EXPECT_FALSE(KickOffDate(bad)) << bad;
    }
    EXPECT_EQ(DaysBetween(Day(2020, 9, 19), Day(2020, 9, 21)), 2);
    // DaysBetween gives the distance regardless of order.
    EXPECT_EQ(DaysBetween(Day(2021, 1, 1), Day(2020, 12, 31)), 1);
}

TEST(FindCurrentMatchday, PicksTheNearestMatchday) {
    const SeasonData season = ThreeMatchdays();
    struct Case {
        Date today;
        int expected;
    };
    const Case cases[] = {
        {Day(2020, 9, 1), 1},  // before the season
        {Day(2020, 9, 20), 1}, // a match today
        {Day(2020, 9, 23), 1}, // 3 days after matchday 1, 3 before matchday 2: the earlier
        {Day(2020, 9, 24), 2}, // nearer to matchday 2
        {Day(2020, 9, 26), 2}, // first match of matchday 2 today
        {Day(2020, 10, 1), 3}, // between 2 and 3, nearer to 3
        {Day(2021, 6, 30), 3}, // after the last matchday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindCurrentMatchday(season, 3, false, c.today), c.expected)
            << static_cast<unsigned>(c.today.day()) << "."
            << static_cast<unsigned>(c.today.month());
    }
}

TEST(FindCurrentMatchday, AnUnreadableKickOffEndsTheSearch) {
    SeasonData season = ThreeMatchdays();
    season.MatchAt(3, 2, 0).KickOff = "";
    // Matchday 2's first kick-off is blank, so the search stops after matchday 1, even on matchday
    // 3's day. An empty season and the unknown league 42 also give 1.
    EXPECT_EQ(FindCurrentMatchday(season, 3, false, Day(2020, 10, 3)), 1);

    SeasonData empty;
    EXPECT_EQ(FindCurrentMatchday(empty, 3, false, Day(2020, 10, 3)), 1);
    EXPECT_EQ(FindCurrentMatchday(empty, 42, false, Day(2020, 10, 3)), 1);
}

TEST(FindCurrentMatchday, WithPlayedMatchesCountingFindsTheLastResult) {
    SeasonData season = ThreeMatchdays();
    for (int s = 0; s < 5; ++s) {
        PutMatch(season, 3, 1, s, 0, 1, 1, 1, season.MatchAt(3, 1, s).KickOff);
        PutMatch(season, 3, 2, s, 0, 1, 2, 0, season.MatchAt(3, 2, s).KickOff);
    }
    // Today lies nearest to matchday 1, but matchday 2 has results.
    EXPECT_EQ(FindCurrentMatchday(season, 3, false, Day(2020, 9, 21)), 1);
    // With the flag set, matchday 2, the last one with results, is chosen over the nearer matchday
    // 1.
    EXPECT_EQ(FindCurrentMatchday(season, 3, true, Day(2020, 9, 21)), 2);
    // A later unplayed match strictly nearer to today wins.
    EXPECT_EQ(FindCurrentMatchday(season, 3, true, Day(2020, 10, 2)), 3);
}

TEST(LastPastMatchday, CountsMatchdaysWithAMatchBeforeToday) {
    const SeasonData season = ThreeMatchdays();
    // On 19.09 no match of matchday 1 lies before today. From 20.09 on, the 19.09 matches count.
    EXPECT_EQ(LastPastMatchday(season, 3, Day(2020, 9, 19)), 0);
    EXPECT_EQ(LastPastMatchday(season, 3, Day(2020, 9, 20)), 1);
    EXPECT_EQ(LastPastMatchday(season, 3, Day(2020, 9, 27)), 2);
    EXPECT_EQ(LastPastMatchday(season, 3, Day(2021, 1, 1)), 3);
    SeasonData broken = season;
    broken.MatchAt(3, 2, 3).KickOff = "kaputt";
    // One unreadable kick-off in matchday 2 lowers the count from 3 to 2.
    EXPECT_EQ(LastPastMatchday(broken, 3, Day(2021, 1, 1)), 2);
}

TEST(MatchdayList, RunsUpToTheFirstMatchdayWithoutKickOff) {
    SeasonData season = ThreeMatchdays();
    // Matchday 4 has no kick-off, so matchday 5 lies after a gap and is not counted.
    PutFixture(season, 3, 5, 0, "17.10.20 14:00"); // after a gap: not listed
    EXPECT_EQ(PresentMatchdayCount(season, 3), 3);
    // The long entry shows the first and last kick-off dates of the matchday.
    EXPECT_EQ(LongMatchdayEntry(season, 3, 1), "1. Spieltag (19.09.20 bis 20.09.20)");
    EXPECT_EQ(ShortMatchdayEntry(12), "12. Spieltag");
    EXPECT_EQ(PresentMatchdayCount(SeasonData{}, 0), 0);
}

} // namespace
} // namespace rav
