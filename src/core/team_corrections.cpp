/*
 * Turns team corrections into text records and back, and moves them between a league's teams and a
 * plain list. Joined writes the tag, eight numbers and the escaped link with one separator, so the
 * league and cache forms differ only in that character. ParseCorrectionFields takes fields the
 * caller has already split; it checks their count, the tag, every number, the slot and the
 * matchday range, then unescapes the link. CorrectionsOf collects the teams that have anything
 * set, and ApplyCorrections resets all teams first, so a list read back replaces the old
 * corrections instead of adding to them.
 */
#include "team_corrections.h"

#include "number_text.h"

#include <array>

namespace rav {
namespace {

// The tag, the eight numbers and the link; ParseCorrectionFields rejects any other count.
constexpr std::size_t FieldCount = 10;

// Both formats' separators, the cache's reply separator "<>", the escape itself and control
// characters: nothing in a link can end a field or a record early.
bool NeedsEscape(unsigned char c) {
    // Bytes 0x80 and above pass unchanged, so ANSI letters in a link stay as they are; only DEL
    // and bytes below 0x20 are escaped among the non-printing ones.
    return c < 0x20 || c == '%' || c == '|' || c == ';' || c == '<' || c == '>' || c == 0x7f;
}

std::string EscapeLink(std::string_view link) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : link) {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEscape(byte)) {
            out += '%';
            // High nibble first: '|' (0x7C) becomes "%7C" and ';' (0x3B) becomes "%3B".
            out += Hex[byte >> 4];
            out += Hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> UnescapeLink(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' needs two more bytes. At i = size - 3 the escape ends exactly at the last byte (i
        // + 2 = size - 1), so it passes; a trailing "%" or "%7" makes the whole link invalid.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        // The two bytes after '%' must parse as one hexadecimal number; that byte goes back in
        // unchanged, mirroring EscapeLink.
        const std::optional<unsigned> byte = ParseNumber<unsigned>(text.substr(i + 1, 2), 16);
        if (!byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        // Skips the two hex digits; the loop's ++i then moves past them.
        i += 2;
    }
    return out;
}

std::string Joined(const TeamCorrection& c, char separator) {
    // This order is the field order of the record, and ParseCorrectionFields reads numbers[0..7]
    // back in the same order.
    const std::array<int, 8> numbers = {c.Slot,           c.Won,         c.Lost,
                                        c.Drawn,          c.GoalsFor,    c.GoalsAgainst,
                                        c.PointDeduction, c.FromMatchday};
    // Example: slot 3 with a deduction of 2, everything else zero and no link, gives
    // "K|3|0|0|0|0|0|2|0|". That is ten fields, the last of them the empty link.
    std::string out(CorrectionRecordTag);
    for (const int number : numbers) {
        out += separator;
        out += std::to_string(number);
    }
    out += separator;
    out += EscapeLink(c.Link);
    return out;
}

// A link alone or a from-matchday alone counts as a correction, so such a team is still written
// out.
bool HasCorrection(const Team& team) {
    return team.WonCorrection != 0 || team.LostCorrection != 0 || team.DrawnCorrection != 0 ||
           team.GoalsForCorrection != 0 || team.GoalsAgainstCorrection != 0 ||
           team.PointDeduction != 0 || !team.DeductionLink.empty() ||
           team.CorrectionsFromMatchday != 0;
}

} // namespace

std::string CorrectionLeagueRecord(const TeamCorrection& correction) {
    return Joined(correction, '|');
}

std::string CorrectionCacheRecord(const TeamCorrection& correction) {
    return Joined(correction, ';');
}

bool IsCorrectionRecord(const std::vector<std::string_view>& fields) {
    // Only the tag is checked here; the field count is left to ParseCorrectionFields.
    return !fields.empty() && fields.front() == CorrectionRecordTag;
}

std::optional<TeamCorrection> ParseCorrectionFields(const std::vector<std::string_view>& fields) {
    // A record with the tag but not exactly ten fields, such as a six-field one, fails here.
    if (fields.size() != FieldCount || !IsCorrectionRecord(fields)) {
        return std::nullopt;
    }
    std::array<std::int16_t, 8> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<std::int16_t> number = ParseNumber<std::int16_t>(fields[i + 1]);
        if (!number) {
            return std::nullopt;
        }
        numbers[i] = *number;
    }
    std::optional<std::string> link = UnescapeLink(fields[9]);
    // The slot must lie in 0..MaxTeamSlots - 1 and the from-matchday in 0..MaxMatchdays. Negative
    // counts, goals and deductions are accepted as they are.
    if (!link || numbers[0] < 0 || numbers[0] >= MaxTeamSlots || numbers[7] < 0 ||
        numbers[7] > MaxMatchdays) {
        return std::nullopt;
    }
    return TeamCorrection{numbers[0], numbers[1], numbers[2], numbers[3],      numbers[4],
                          numbers[5], numbers[6], numbers[7], std::move(*link)};
}

std::vector<TeamCorrection> CorrectionsOf(const LeagueSeason& league) {
    std::vector<TeamCorrection> corrections;
    // Slots are visited in ascending order, which gives the slot order of the result.
    for (int slot = 0; slot < MaxTeamSlots; ++slot) {
        const Team& t = league.Teams[static_cast<std::size_t>(slot)];
        if (HasCorrection(t)) {
            corrections.push_back({slot, t.WonCorrection, t.LostCorrection, t.DrawnCorrection,
                                   t.GoalsForCorrection, t.GoalsAgainstCorrection, t.PointDeduction,
                                   t.CorrectionsFromMatchday, t.DeductionLink});
        }
    }
    return corrections;
}

void ApplyCorrections(LeagueSeason& league, const std::vector<TeamCorrection>& corrections) {
    // Clearing first means a team that is absent from the list loses any correction it had before.
    for (Team& team : league.Teams) {
        team.WonCorrection = team.LostCorrection = team.DrawnCorrection = 0;
        team.GoalsForCorrection = team.GoalsAgainstCorrection = 0;
        team.PointDeduction = team.CorrectionsFromMatchday = 0;
        team.DeductionLink.clear();
    }
    for (const TeamCorrection& c : corrections) {
        // A slot out of range is skipped silently. When a slot appears twice, the later entry
        // overwrites the earlier one completely.
        if (c.Slot < 0 || c.Slot >= MaxTeamSlots) {
            continue;
        }
        Team& team = league.Teams[static_cast<std::size_t>(c.Slot)];
        team.WonCorrection = c.Won;
        team.LostCorrection = c.Lost;
        team.DrawnCorrection = c.Drawn;
        team.GoalsForCorrection = c.GoalsFor;
        team.GoalsAgainstCorrection = c.GoalsAgainst;
        team.PointDeduction = c.PointDeduction;
        team.CorrectionsFromMatchday = c.FromMatchday;
        team.DeductionLink = c.Link;
    }
}

} // namespace rav
