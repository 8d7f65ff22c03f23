/*
 * Finds matchdays by comparing each slot's kick-off date with a given day, counts the matchdays
 * that have fixtures, and formats matchday list entries. The searches walk matchdays in ascending
 * order and slots within each, reading through SeasonData::MatchAt with 1-based matchday numbers
 * and taking their bounds from the catalogue.
 */
#include "matchday_search.h"

#include "catalogue.h"

namespace rav {

int FindCurrentMatchday(const SeasonData& season, int leagueId, bool playedCounts, Date today) {
    int best = 0;
    bool found = false;
    // Stays 1 when the very first slot has no readable date.
    int result = 1;
    for (int d = 0; d < MatchdayCount(leagueId); ++d) {
        for (int s = 0; s < MatchesPerMatchday(leagueId); ++s) {
            const Match& match = season.MatchAt(leagueId, d + 1, s);
            const auto date = KickOffDate(match.KickOff);
            if (!date) {
                return result;
            }
            const int distance = DaysBetween(*date, today);
            // The first slot always sets best; after that only a strictly smaller distance
            // replaces it, so on a tie the earlier matchday stays.
            if (!found || distance < best || (playedCounts && match.Played)) {
                best = distance;
                result = d + 1;
                found = true;
                if (best == 0) {
                    return result;
                }
            }
        }
    }
    return result;
}

int LastPastMatchday(const SeasonData& season, int leagueId, Date today) {
    int result = 0;
    const auto todayDays = std::chrono::sys_days{today};
    for (int d = 0; d < MatchdayCount(leagueId); ++d) {
        for (int s = 0; s < MatchesPerMatchday(leagueId); ++s) {
            const auto date = KickOffDate(season.MatchAt(leagueId, d + 1, s).KickOff);
            if (!date) {
                return result;
            }
            // Matchdays are visited in ascending order, so result ends at the highest one with any
            // earlier match.
            if (std::chrono::sys_days{*date} < todayDays) {
                result = d + 1;
            }
        }
    }
    return result;
}

int PresentMatchdayCount(const SeasonData& season, int leagueId) {
    int n = 0;
    while (n < MaxMatchdays && !season.MatchAt(leagueId, n + 1, 0).KickOff.empty()) {
        ++n;
    }
    return n;
}

std::string LongMatchdayEntry(const SeasonData& season, int leagueId, int matchday) {
    // The max keeps the slot index at 0 when the catalogue reports no match slots.
    const int lastSlot = std::max(0, static_cast<int>(LastMatchSlotIndex(leagueId)));
    const auto date = [&](int slot) {
        // The first 8 characters of "DD.MM.YY hh:mm", the date part.
        return season.MatchAt(leagueId, matchday, slot).KickOff.substr(0, 8);
    };
    return ShortMatchdayEntry(matchday) + " (" + date(0) + " bis " + date(lastSlot) + ")";
}

std::string ShortMatchdayEntry(int matchday) {
    return std::to_string(matchday) + ". Spieltag";
}

} // namespace rav
