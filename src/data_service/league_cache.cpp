/*
 * Turns one league's matches into a flat text for the settings store and back, and saves or loads
 * that text through CryptText. The writer emits every slot of every matchday, then the league's
 * corrections. The reader needs the full run of match records, fills the slots in matchday-major
 * order and applies any corrections that follow. Saving writes the text and an optional revision
 * in one store call. Loading shows the damaged-data box when a stored value does not read back.
 */
#include "league_cache.h"

#include "core/app_info.h"
#include "core/catalogue.h"
#include "core/number_text.h"
#include "core/split_text.h"
#include "core/standings.h"
#include "core/team_corrections.h"
#include "settings/settings_keys.h"
#include "settings/text_scrambling.h"

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace rav {
namespace {

// The fixed number of match records a cache text must start with: one for every slot of every
// matchday, used or not.
constexpr std::size_t RecordCount = std::size_t{MaxMatchdays} * MaxMatchSlots;
constexpr std::size_t FieldCount = 6;

constexpr std::string_view LoadingText = "Daten laden...";
constexpr std::string_view DamagedTitle = "Fehlerhafte Daten";
constexpr std::string_view DamagedText =
    "Gespeicherte Daten sind fehlerhaft. Daten werden erneut aus dem Internet geladen.";

// Accepts any integer from NoGoals up to the int16 maximum, so the unplayed value that
// LeagueCacheText writes reads back; text that does not parse or falls outside that range gives no
// value.
std::optional<std::int16_t> GoalsOf(std::string_view field) {
    const std::optional<int> value = ParseInteger(field);
    if (!value || *value < NoGoals || *value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*value);
}

// Fields come in the writer's order, with away goals before home goals and the away team before
// the home team. Played and KickOff are assigned before the goals are checked, so a record
// rejected on its goals has still changed those two in the slot.
bool ReadRecord(std::string_view text, Match& match) {
    const auto record = SplitExactly<FieldCount>(text, ';');
    if (!record) {
        return false;
    }
    const auto& fields = *record;
    match.Played = BoolFromText(fields[0]);
    match.KickOff.assign(fields[1]);
    const auto awayGoals = GoalsOf(fields[2]);
    if (!awayGoals) {
        return false;
    }
    match.AwayGoals = *awayGoals;
    const auto homeGoals = GoalsOf(fields[3]);
    if (!homeGoals) {
        return false;
    }
    match.HomeGoals = *homeGoals;
    match.AwayTeam.assign(fields[4]);
    match.HomeTeam.assign(fields[5]);
    return true;
}

// The league's corrections follow its match records; a value saved before they existed has
// none, and a record that does not read as one is passed over like any surplus record.
std::vector<TeamCorrection> CorrectionsAfterMatches(const std::vector<std::string_view>& records,
                                                    int leagueId) {
    std::vector<TeamCorrection> corrections;
    // Starts right after the match records; a correction naming a team slot the league does not
    // have is dropped.
    for (std::size_t i = RecordCount; i < records.size(); ++i) {
        std::optional<TeamCorrection> correction =
            ParseCorrectionFields(SplitText(records[i], ';'));
        if (correction && correction->Slot < TeamCount(leagueId)) {
            corrections.push_back(std::move(*correction));
        }
    }
    return corrections;
}

} // namespace

std::string LeagueCacheText(const SeasonData& season, int leagueId) {
    if (!IsLeagueId(leagueId)) {
        return {};
    }
    std::string text;
    text.reserve(RecordCount * 48);
    bool first = true;
    // Walks every matchday and every slot in it, so the text always has one record per slot in the
    // order ReadLeagueCacheText expects; '|' goes before every record but the first.
    for (const MatchdayMatches& matchday : season.League(leagueId).Matchdays) {
        for (const Match& match : matchday) {
            if (!first) {
                text += '|';
            }
            first = false;
            text.append(BoolToText(match.Played)).append(";");
            text.append(match.KickOff).append(";");
            text.append(std::to_string(match.AwayGoals)).append(";");
            text.append(std::to_string(match.HomeGoals)).append(";");
            text.append(match.AwayTeam).append(";");
            text.append(match.HomeTeam);
        }
    }
    for (const TeamCorrection& correction : CorrectionsOf(season.League(leagueId))) {
        text.append("|").append(CorrectionCacheRecord(correction));
    }
    return text;
}

bool ReadLeagueCacheText(std::string_view text, LeagueSeason& league, int leagueId) {
    // Records after the 462nd are corrections or ignored; fewer than 462 mean the value was
    // cut short. The slots read before a damaged record keep what they got, the caller
    // downloads anew anyway.
    const std::vector<std::string_view> records = SplitText(text, '|');
    for (std::size_t i = 0; i < RecordCount; ++i) {
        // Record i lands on matchday i / MaxMatchSlots at slot i % MaxMatchSlots: with 10 slots
        // per matchday, record 23 would fill matchday index 2, slot 3.
        if (i >= records.size() ||
            !ReadRecord(records[i], league.Matchdays[i / MaxMatchSlots][i % MaxMatchSlots])) {
            return false;
        }
    }
    ApplyCorrections(league, CorrectionsAfterMatches(records, leagueId));
    return true;
}

bool SaveLeagueCache(SettingsStore& store, const SeasonData& season, int leagueId,
                     std::optional<int> revision) {
    // An unknown league has nothing to save and reports success without writing.
    if (!IsLeagueId(leagueId)) {
        return true;
    }
    std::vector<SettingValue> values = {
        {SectionData, LeagueCacheKey(leagueId), CryptText(LeagueCacheText(season, leagueId))}};
    if (revision) {
        values.push_back({SectionData, RevisionKey(leagueId), std::to_string(*revision)});
    }
    return store.SaveSettingValues(values);
}

void ShowDamagedDataMessage(MessageSink& messages) {
    messages.ShowMessage(MessageIcon::Information, DamagedText, DamagedTitle);
}

bool LoadLeagueCache(const SettingsStore& store, SeasonData& season, StatusProgress& status,
                     MessageSink& messages, int leagueId) {
    status.SetText(LoadingText);
    if (!IsLeagueId(leagueId)) {
        return false;
    }
    // An empty value, including a missing key read with the empty default, means nothing is cached
    // and is not treated as damage.
    const std::string stored = store.GetSettingValue(SectionData, LeagueCacheKey(leagueId), "");
    if (stored.empty()) {
        return false;
    }
    // The stored value went through CryptText when it was saved and goes through it again here
    // before it is read.
    if (!ReadLeagueCacheText(CryptText(stored), season.League(leagueId), leagueId)) {
        ShowDamagedDataMessage(messages);
        status.ProcessEvents();
        return false;
    }
    int matchday = -1;
    StandingsTable table{};
    ComputeStandings(table, season, leagueId, matchday);
    return true;
}

} // namespace rav
