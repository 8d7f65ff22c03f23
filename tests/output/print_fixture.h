/*
 * Builds one league-0 season shared by the printout and HTML tests, together with the fixed moment
 * and locale the printouts are rendered with. PrintSeason enters nine matches on each of two
 * matchdays through PutMatch, so every test sees the same standings. PrintMoment and German pin
 * the footer and the weekday names, so the output can be compared with byte fixtures.
 */
#pragma once

// A small 1. Bundesliga season for the printout tests: matchdays 1 and 2 complete except one
// match of matchday 2, which is still to be played; a 10:2 among them.

#include "core/season_data.h"
#include "core/season_fixture.h"

#include <QDateTime>
#include <QLocale>

namespace rav::test {

inline SeasonData PrintSeason() {
    SeasonData season;
    // Each row is home slot, away slot, home goals and away goals; the last match of the second
    // matchday has -1 goals and so stays unplayed.
    const int days[2][9][4] = {{{0, 1, 2, 1},
                                {2, 3, 0, 0},
                                {4, 5, 1, 3},
                                {6, 7, 2, 2},
                                {8, 9, 4, 0},
                                {10, 11, 1, 0},
                                {12, 13, 0, 1},
                                {14, 15, 3, 3},
                                {16, 17, 2, 0}},
                               {{1, 2, 10, 2},
                                {3, 0, 1, 1},
                                {5, 6, 0, 2},
                                {7, 4, 1, 0},
                                {9, 10, 2, 2},
                                {11, 8, 0, 3},
                                {13, 14, 1, 1},
                                {15, 16, 2, 1},
                                {17, 12, -1, -1}}};
    const char* kickOffs[2][3] = {{"18.09.20 20:30", "19.09.20 15:30", "20.09.20 18:00"},
                                  {"25.09.20 20:30", "26.09.20 15:30", "27.09.20 18:00"}};
    for (int day = 0; day < 2; ++day) {
        for (int slot = 0; slot < 9; ++slot) {
            const int* m = days[day][slot];
            // Match slot 0 takes a matchday's first kick-off, slots 1 to 7 the second and slot 8
            // the third.
            const char* kickOff = kickOffs[day][slot == 0 ? 0 : (slot < 8 ? 1 : 2)];
            // The loop counts days from 0 while PutMatch takes the matchday number from 1.
            PutMatch(season, 0, day + 1, slot, m[0], m[1], m[2], m[3], kickOff);
        }
    }
    return season;
}

/// Saturday, 3 October 2020, 14:05 local time.
inline QDateTime PrintMoment() {
    // The seconds are set, but the printed footer shows hours and minutes only.
    return QDateTime(QDate(2020, 10, 3), QTime(14, 5, 30));
}

// Supplies the day names of the printouts; WeekdaysFollowTheLocale passes another locale to see
// them change.
inline QLocale German() {
    return QLocale(QLocale::German, QLocale::Germany);
}

} // namespace rav::test
