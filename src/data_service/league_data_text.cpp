/*
 * Reads the server's league text into a league's match grid. ParseLeagueData first clears the used
 * slots, reloads the team list and drops the league's corrections. It then splits the text into
 * records and sets correction records aside. Each match record is checked by ReadRecord and placed
 * at the current matchday and slot, with matchday and kick-off carried forward from earlier
 * records. Team indices become names from the freshly loaded list, the gathered corrections are
 * applied last, and progress is reported record by record.
 */
#include "league_data_text.h"

#include "core/catalogue.h"
#include "core/split_text.h"
#include "core/team_corrections.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace rav {
namespace {

constexpr std::size_t FieldCount = 6;
constexpr std::size_t KickOffDigits = 10;

// Empty text is not all digits, so an empty field never reads as zero.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Plain decimal digits up to the limit; anything else (signs, blanks, overflow) is no number.
std::optional<int> Decimal(std::string_view text, int limit) {
    if (!AllDigits(text)) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
        // Checking after every digit keeps value at most limit * 10 + 9, which a long long holds
        // for any int limit; with limit 99, "042" gives 42, while "100" fails on its third digit.
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

// One record whose fields all make sense for the league; empty optionals stand for "as before"
// (matchday, kick-off) or "not played" (goals).
struct Record {
    // Zero-based: the text's matchday 1 becomes index 0.
    std::optional<int> MatchdayIndex;
    std::optional<std::string_view> KickOff;
    int HomeTeam = 0;
    int AwayTeam = 0;
    std::optional<std::int16_t> HomeGoals;
    std::optional<std::int16_t> AwayGoals;
};

std::optional<Record> ReadRecord(const std::vector<std::string_view>& fields, int leagueId) {
    if (fields.size() != FieldCount) {
        return std::nullopt;
    }
    Record record;
    if (!fields[0].empty()) {
        const auto matchday = Decimal(fields[0], MaxMatchdays);
        // Matchday 0 passes Decimal but is refused here, so the accepted matchdays run from 1 to
        // MaxMatchdays.
        if (!matchday || *matchday < 1) {
            return std::nullopt;
        }
        record.MatchdayIndex = *matchday - 1;
    }
    if (!fields[1].empty()) {
        if (fields[1].size() != KickOffDigits || !AllDigits(fields[1])) {
            return std::nullopt;
        }
        record.KickOff = fields[1];
    }
    // For a league with no teams, lastTeam is -1 and every team index fails, since even 0 exceeds
    // it.
    const int lastTeam = TeamCount(leagueId) - 1;
    const auto home = Decimal(fields[2], lastTeam);
    const auto away = Decimal(fields[3], lastTeam);
    if (!home || !away) {
        return std::nullopt;
    }
    record.HomeTeam = *home;
    record.AwayTeam = *away;
    // Writes out only for a valid number; an empty field succeeds and leaves the goal unset, which
    // means not played.
    const auto goals = [](std::string_view field, std::optional<std::int16_t>& out) {
        if (field.empty()) {
            return true;
        }
        const auto value = Decimal(field, std::numeric_limits<std::int16_t>::max());
        if (value) {
            out = static_cast<std::int16_t>(*value);
        }
        return value.has_value();
    };
    if (!goals(fields[4], record.HomeGoals) || !goals(fields[5], record.AwayGoals)) {
        return std::nullopt;
    }
    return record;
}

// DDMMYYhhmm -> "DD.MM.YY hh:mm"; no kick-off seen yet gives an empty (unused) slot.
std::string KickOffText(std::string_view digits) {
    if (digits.empty()) {
        return {};
    }
    std::string text;
    text.reserve(14);
    // Positions are fixed because ReadRecord accepts only exactly ten digits: "1234567890" becomes
    // "12.34.56 78:90".
    text.append(digits.substr(0, 2)).append(".").append(digits.substr(2, 2)).append(".");
    text.append(digits.substr(4, 2)).append(" ").append(digits.substr(6, 2)).append(":");
    text.append(digits.substr(8, 2));
    return text;
}

// Clamps to the int16 range that the progress calls take, so 40000 records report 32767.
std::int16_t ProgressValue(std::size_t value) {
    return static_cast<std::int16_t>(
        std::min<std::size_t>(value, std::numeric_limits<std::int16_t>::max()));
}

} // namespace

int ParseLeagueData(SeasonData& season, std::string_view text, StatusProgress& status,
                    int leagueId) {
    return IsLeagueId(leagueId) ? ParseLeagueData(season.League(leagueId), text, status, leagueId)
                                : 0;
}

int ParseLeagueData(LeagueSeason& league, std::string_view text, StatusProgress& status,
                    int leagueId) {
    if (!IsLeagueId(leagueId)) {
        return 0;
    }
    // Only the slots the league uses on each matchday are reset; slots beyond them keep their
    // contents.
    const auto slotsUsed = static_cast<std::size_t>(MatchesPerMatchday(leagueId));
    for (MatchdayMatches& matchday : league.Matchdays) {
        std::fill_n(matchday.begin(), slotsUsed, Match::Cleared());
    }
    LoadTeams(league.Teams, leagueId);
    // Drops the league's earlier corrections, so only the ones in this text end up applied.
    ApplyCorrections(league, {});
    // An empty text leaves the league cleared and reports nothing placed.
    if (text.empty()) {
        return 0;
    }

    const std::vector<std::string_view> records = SplitText(text, ';');
    status.SetMaxProgress(ProgressValue(records.size() - 1));
    status.SetCurProgress(0);

    int matchdayIndex = 0;
    int previousMatchdayIndex = 0;
    std::size_t slot = 0;
    std::string_view kickOffDigits;
    std::vector<TeamCorrection> corrections;
    int placed = 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
        status.SetCurProgress(ProgressValue(k));
        status.ProcessEvents();
        const std::vector<std::string_view> fields = SplitText(records[k], '|');
        if (IsCorrectionRecord(fields)) {
            std::optional<TeamCorrection> correction = ParseCorrectionFields(fields);
            if (correction && correction->Slot < TeamCount(leagueId)) {
                corrections.push_back(std::move(*correction));
            }
            continue;
        }
        const std::optional<Record> record = ReadRecord(fields, leagueId);
        if (!record) {
            // An unreadable record still uses up a slot, so the records after it stay in the slots
            // the text gives them.
            ++slot;
            continue;
        }
        if (record->MatchdayIndex) {
            matchdayIndex = *record->MatchdayIndex;
            // Naming the same matchday again keeps counting slots; only a change starts again at
            // slot 0. For records "3|..", "|..", "4|..", the slots filled are matchday index 2
            // slot 0, index 2 slot 1, then index 3 slot 0.
            if (matchdayIndex != previousMatchdayIndex) {
                slot = 0;
            }
            previousMatchdayIndex = matchdayIndex;
        }
        if (record->KickOff) {
            kickOffDigits = *record->KickOff;
        }
        // More records on one matchday than the grid has slots: the surplus has nowhere to go.
        if (slot < MaxMatchSlots) {
            Match& match = league.Matchdays[static_cast<std::size_t>(matchdayIndex)][slot];
            match.KickOff = KickOffText(kickOffDigits);
            match.HomeTeam = league.Teams[static_cast<std::size_t>(record->HomeTeam)].Name;
            match.AwayTeam = league.Teams[static_cast<std::size_t>(record->AwayTeam)].Name;
            match.HomeGoals = record->HomeGoals.value_or(NoGoals);
            match.AwayGoals = record->AwayGoals.value_or(NoGoals);
            // A match counts as played only when both goal fields held numbers.
            match.Played = record->HomeGoals.has_value() && record->AwayGoals.has_value();
            ++placed;
        }
        ++slot;
    }
    ApplyCorrections(league, corrections);
    status.SetCurProgress(0);
    return placed;
}

} // namespace rav
