#include "corrections_csv.h"

#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "core/number_text.h"
#include "core/split_text.h"
#include "league_csv.h"

namespace rav::server {
namespace {

// The row is split on every comma, so a reason containing commas yields extra fields; only the
// minimum of eleven is checked, and fields from index 10 on are never read.
constexpr std::size_t FixedFields = 10; // the reason is everything after them
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

struct RowReader {
    std::string_view FileName;
    std::string& Error;
    int Line = 0;

    bool Fail(std::string_view reason) {
        Error = std::string(FileName) + ":" + std::to_string(Line) + ": " + std::string(reason);
        return false;
    }

    // Counts are parsed as 16-bit numbers; any text ParseNumber does not accept fails with the
    // column's name and the field as found.
    bool Number(std::string_view field, std::string_view name, std::int16_t& value) {
        const std::optional<std::int16_t> number = ParseNumber<std::int16_t>(field);
        if (!number) {
            return Fail(std::string(name) + " is not a number: \"" + std::string(field) + "\"");
        }
        value = *number;
        return true;
    }

    bool Read(std::string_view row, LeagueCorrections& corrections) {
        const std::vector<std::string_view> fields = SplitText(row, ',');
        if (fields.size() < FixedFields + 1) {
            return Fail("expected " + std::to_string(FixedFields + 1) + " fields, found " +
                        std::to_string(fields.size()));
        }
        const std::optional<int> league = ParseNumber<int>(fields[0]);
        if (!league || !IsLeagueId(*league)) {
            return Fail("no league \"" + std::string(fields[0]) + "\" (0..7)");
        }
        TeamCorrection c;
        c.Slot = CatalogueSlotOfTeam(*league, fields[1]);
        // A negative slot means the name is not among that league's teams in the catalogue.
        if (c.Slot < 0) {
            return Fail("league " + std::to_string(*league) + " has no team \"" +
                        std::string(fields[1]) + "\"");
        }
        if (!Number(fields[2], "won", c.Won) || !Number(fields[3], "lost", c.Lost) ||
            !Number(fields[4], "drawn", c.Drawn) || !Number(fields[5], "goals_for", c.GoalsFor) ||
            !Number(fields[6], "goals_against", c.GoalsAgainst) ||
            !Number(fields[7], "points", c.PointDeduction) ||
            !Number(fields[8], "from_matchday", c.FromMatchday)) {
            return false;
        }
        // The upper bound is the league's own matchday count: with a count of 30, values 0 and 31
        // are refused and 1 through 30 are accepted.
        if (c.FromMatchday < 1 || c.FromMatchday > MatchdayCount(*league)) {
            return Fail("from_matchday " + std::to_string(c.FromMatchday) + " is outside 1.." +
                        std::to_string(MatchdayCount(*league)));
        }
        // The link is converted from the file's UTF-8 with AnsiFromUtf8 before it is stored.
        c.Link = AnsiFromUtf8(fields[9]);
        std::vector<TeamCorrection>& list = corrections[static_cast<std::size_t>(*league)];
        // A team may appear once per league; the same name in two leagues passes, because only the
        // current league's list is searched.
        for (const TeamCorrection& earlier : list) {
            if (earlier.Slot == c.Slot) {
                return Fail("a second line for \"" + std::string(fields[1]) + "\"");
            }
        }
        list.push_back(std::move(c));
        return true;
    }
};

} // namespace

std::optional<LeagueCorrections>
ParseCorrectionsCsv(std::string_view csvUtf8, std::string_view fileName, std::string& error) {
    if (csvUtf8.starts_with(Utf8Bom)) {
        csvUtf8.remove_prefix(Utf8Bom.size());
    }
    LeagueCorrections corrections;
    RowReader reader{fileName, error};
    for (std::string_view line : SplitText(csvUtf8, '\n')) {
        ++reader.Line;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // The header is compared after the carriage return is removed, so a file with CRLF line
        // endings still matches.
        if (reader.Line == 1) {
            if (line != CorrectionsCsvHeader) {
                reader.Fail("the first line must be \"" + std::string(CorrectionsCsvHeader) + "\"");
                return std::nullopt;
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        if (!reader.Read(line, corrections)) {
            return std::nullopt;
        }
    }
    // Line stays 0 only when the split produced no lines at all; a file holding only the header
    // returns empty lists for every league.
    if (reader.Line == 0) {
        error = std::string(fileName) + ": empty file";
        return std::nullopt;
    }
    return corrections;
}

} // namespace rav::server
