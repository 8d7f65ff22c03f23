/*
 * Converts one league's fixtures CSV into the client's data text, row by row. ConvertLeagueCsv
 * strips a byte-order mark and carriage returns, skips blank lines, and requires the header first.
 * It then feeds each row to LeagueTextBuilder, which checks every field and appends one record to
 * the text. The builder remembers the current matchday and the previous kick-off so repeated
 * values can be left out. The first bad row ends the whole conversion with a message naming the
 * file and line.
 */
#include "league_csv.h"

#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "core/season_data.h"
#include "core/split_text.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

namespace rav::server {
namespace {

// One field for each column of LeagueCsvHeader.
constexpr int FieldCount = 7;
// Goals are 16-bit on the client.
constexpr int MaxGoals = std::numeric_limits<std::int16_t>::max();
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool IsDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

/// Value of a field made only of digits, or nothing when it is not or exceeds the limit.
std::optional<int> DigitsValue(std::string_view text, int limit) {
    // Nine digits at most (999,999,999) still fit in an int, so from_chars cannot overflow and its
    // result need not be checked.
    if (!IsDigits(text) || text.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > limit) {
        return std::nullopt;
    }
    return value;
}

/// Slot of the team in the league's catalogue list (used slots only), or -1.
std::string TwoDigits(unsigned value) {
    // Returns the last two decimal digits of the value, keeping a leading zero: 7 gives "07", and
    // 2024 % 100 gives "24".
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

/// Walks the rows, checks them and builds the data text.
class LeagueTextBuilder {
public:
    LeagueTextBuilder(int leagueId, std::string_view fileName, std::string& error)
        : leagueId_(leagueId)
        , fileName_(fileName)
        , error_(error) {}

    bool AddRow(std::string_view row, int lineNumber);
    ConvertedLeague Finish() { return std::move(result_); }

private:
    bool Fail(int lineNumber, std::string_view reason);
    bool EnterMatchday(int matchday, int lineNumber);

    int leagueId_;
    std::string_view fileName_;
    // Points at the caller's error string, which Fail overwrites.
    std::string& error_;
    ConvertedLeague result_;
    // Marks the matchdays already started, so a matchday that comes back after another one is
    // caught; the array is indexed by matchday number.
    std::array<bool, MaxMatchdays + 1> seenMatchdays_{};
    // 0 means no row yet. Matchdays start at 1, so the first row always opens a new matchday.
    int currentMatchday_ = 0;
    int matchesInMatchday_ = 0;
    // Empty at first, and a kick-off is always ten digits, so the first record always writes its
    // kick-off.
    std::string previousKickOff_;
};

bool LeagueTextBuilder::Fail(int lineNumber, std::string_view reason) {
    error_ = std::string(fileName_) + ":" + std::to_string(lineNumber) + ": " + std::string(reason);
    return false;
}

bool LeagueTextBuilder::EnterMatchday(int matchday, int lineNumber) {
    // Example: matchdays 1, 1, 2, 1 in that order. The third row starts matchday 2; the fourth
    // fails because matchday 1 is already marked.
    if (matchday != currentMatchday_) {
        if (seenMatchdays_[static_cast<std::size_t>(matchday)]) {
            return Fail(lineNumber, "matchday " + std::to_string(matchday) +
                                        " appears again after matchday " +
                                        std::to_string(currentMatchday_) +
                                        " (the rows of a matchday must follow each other)");
        }
        seenMatchdays_[static_cast<std::size_t>(matchday)] = true;
        currentMatchday_ = matchday;
        matchesInMatchday_ = 0;
        ++result_.MatchdayCount;
    }
    // Counts this row within its matchday, including the first row of a new matchday.
    if (++matchesInMatchday_ > MatchesPerMatchday(leagueId_)) {
        return Fail(lineNumber, "matchday " + std::to_string(matchday) + " has more than " +
                                    std::to_string(MatchesPerMatchday(leagueId_)) + " matches");
    }
    return true;
}

// Every field is checked before EnterMatchday, so a row with a bad field never changes the
// matchday state.
bool LeagueTextBuilder::AddRow(std::string_view row, int lineNumber) {
    const std::vector<std::string_view> fields = SplitText(row, ',');
    if (fields.size() != FieldCount) {
        return Fail(lineNumber, "expected " + std::to_string(FieldCount) + " fields, found " +
                                    std::to_string(fields.size()));
    }
    const std::optional<int> matchday = DigitsValue(fields[0], MatchdayCount(leagueId_));
    if (!matchday || *matchday < 1) {
        return Fail(lineNumber, "matchday \"" + std::string(fields[0]) +
                                    "\" is not a number from 1 to " +
                                    std::to_string(MatchdayCount(leagueId_)));
    }
    const std::optional<std::string> kickOff = KickOffDigits(fields[1], fields[2]);
    if (!kickOff) {
        return Fail(lineNumber, "bad date or time \"" + std::string(fields[1]) + "\" \"" +
                                    std::string(fields[2]) + "\" (expected YYYY-MM-DD and HH:MM)");
    }
    const int home = CatalogueSlotOfTeam(leagueId_, fields[3]);
    const int away = CatalogueSlotOfTeam(leagueId_, fields[4]);
    if (home < 0 || away < 0) {
        return Fail(lineNumber, "unknown team \"" + std::string(home < 0 ? fields[3] : fields[4]) +
                                    "\" (not in the league's team list)");
    }
    if (home == away) {
        return Fail(lineNumber, "home and away team are the same");
    }
    const std::string_view homeGoals = fields[5];
    const std::string_view awayGoals = fields[6];
    // An empty goals field means the match is unplayed. A filled field must be digits no greater
    // than MaxGoals.
    for (const std::string_view goals : {homeGoals, awayGoals}) {
        if (!goals.empty() && !DigitsValue(goals, MaxGoals)) {
            return Fail(lineNumber,
                        "goals \"" + std::string(goals) + "\" are not a non-negative number");
        }
    }
    if (homeGoals.empty() != awayGoals.empty()) {
        return Fail(lineNumber, "only one of the two goals fields is filled");
    }
    // Read before EnterMatchday, because EnterMatchday updates currentMatchday_.
    const bool newMatchday = *matchday != currentMatchday_;
    if (!EnterMatchday(*matchday, lineNumber)) {
        return false;
    }

    // Example: the first row "1,2024-08-09,20:30,…" with slots 4 and 7 and no goals gives
    // "1|0908242030|4|7||". A next row of the same matchday and time gives ";||4|7||" for its
    // teams.
    std::string& text = result_.DataText;
    if (result_.RecordCount > 0) {
        text += ';';
    }
    if (newMatchday) {
        text += std::to_string(*matchday);
    }
    text += '|';
    if (*kickOff != previousKickOff_) {
        text += *kickOff;
        previousKickOff_ = *kickOff;
    }
    text += '|' + std::to_string(home) + '|' + std::to_string(away) + '|';
    // Leading zeros are dropped so that "03" and "3" give the same text and revision.
    if (!homeGoals.empty()) {
        text += std::to_string(*DigitsValue(homeGoals, MaxGoals)) + '|' +
                std::to_string(*DigitsValue(awayGoals, MaxGoals));
    } else {
        // With no goals, this bar and the one already written leave both goals fields empty.
        text += '|';
    }
    ++result_.RecordCount;
    return true;
}

} // namespace

int CatalogueSlotOfTeam(int leagueId, std::string_view utf8Name) {
    // The name is converted with AnsiFromUtf8 and then looked up in the catalogue, so it must
    // match the catalogue spelling exactly.
    return CatalogueSlotOfName(leagueId, AnsiFromUtf8(utf8Name));
}

std::optional<std::string> KickOffDigits(std::string_view isoDate, std::string_view time) {
    // Checks the shape first, so the substr calls below always get their full width.
    if (isoDate.size() != 10 || isoDate[4] != '-' || isoDate[7] != '-' || time.size() != 5 ||
        time[2] != ':') {
        return std::nullopt;
    }
    const auto year = DigitsValue(isoDate.substr(0, 4), 2099);
    const auto month = DigitsValue(isoDate.substr(5, 2), 12);
    const auto day = DigitsValue(isoDate.substr(8, 2), 31);
    const auto hour = DigitsValue(time.substr(0, 2), 23);
    const auto minute = DigitsValue(time.substr(3, 2), 59);
    // DigitsValue already caps the year at 2099, so only the lower bound is checked here.
    if (!year || !month || !day || !hour || !minute || *year < 2000) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // Rejects days the month does not have, such as 2024-02-30, which pass the 1 to 31 check
    // above.
    if (!date.ok()) {
        return std::nullopt;
    }
    // Example: "2024-08-09" and "20:30" give "0908242030".
    return TwoDigits(static_cast<unsigned>(*day)) + TwoDigits(static_cast<unsigned>(*month)) +
           TwoDigits(static_cast<unsigned>(*year % 100)) + TwoDigits(static_cast<unsigned>(*hour)) +
           TwoDigits(static_cast<unsigned>(*minute));
}

std::optional<ConvertedLeague> ConvertLeagueCsv(int leagueId, std::string_view csvUtf8,
                                                std::string_view fileName, std::string& error) {
    if (!IsLeagueId(leagueId)) {
        error = std::string(fileName) + ": no league " + std::to_string(leagueId);
        return std::nullopt;
    }
    if (csvUtf8.starts_with(Utf8Bom)) {
        csvUtf8.remove_prefix(Utf8Bom.size());
    }
    LeagueTextBuilder builder(leagueId, fileName, error);
    bool headerSeen = false;
    int lineNumber = 0;
    for (std::string_view line : SplitText(csvUtf8, '\n')) {
        // Blank lines still count, so reported line numbers match the file.
        ++lineNumber;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        // The header must be the first non-blank line.
        if (!headerSeen) {
            if (line != LeagueCsvHeader) {
                error = std::string(fileName) + ":" + std::to_string(lineNumber) +
                        ": expected the header line \"" + std::string(LeagueCsvHeader) + "\"";
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        if (!builder.AddRow(line, lineNumber)) {
            return std::nullopt;
        }
    }
    // A file holding only the header is accepted, with empty DataText and a RecordCount of 0.
    if (!headerSeen) {
        error = std::string(fileName) + ": the file is empty (no header line)";
        return std::nullopt;
    }
    return builder.Finish();
}

} // namespace rav::server
