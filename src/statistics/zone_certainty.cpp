/*
 * Turns a team's exact best and worst final place into at most one zone marker. ZonesOf holds a
 * fixed list of zones per league; Zone picks one kind from it. ZoneMarkerOf tests the zones in a
 * fixed order and only then checks the "at least play-off" and "safe" cases. ZoneMarkers first
 * checks that every fixture names two catalogue teams. It then builds the outlook and the
 * standings at the last matchday and asks ExactPlaceRange for each slot, giving up with an empty
 * result as soon as that returns nothing.
 */
#include "zone_certainty.h"

#include "core/catalogue.h"
#include "core/standings.h"
#include "exact_places.h"

#include <algorithm>
#include <optional>

namespace rav {
namespace {

using enum ZoneKind;

// Indexed by league id. Title and Promotion overlap at rank 1, so the order of the checks in
// ZoneMarkerOf decides which one wins.
const std::vector<TableZone>& ZonesOf(int leagueId) {
    static const std::vector<std::vector<TableZone>> zones = {
        {{Title, 1, 1}, {RelegationPlayOff, 16, 16}, {Relegation, 17, 18}},
        {{Title, 1, 1},
         {Promotion, 1, 2},
         {PromotionPlayOff, 3, 3},
         {RelegationPlayOff, 16, 16},
         {Relegation, 17, 18}},
        {{Title, 1, 1}, {Promotion, 1, 2}, {PromotionPlayOff, 3, 3}, {Relegation, 17, 20}},
        {{ChampionshipRound, 1, 5}, {RelegationRound, 6, 11}},
        {{ChampionshipRound, 1, 5}, {RelegationRound, 6, 11}},
        {{Title, 1, 1}, {RelegationPlayOff, 17, 17}, {Relegation, 18, 20}},
        {{Title, 1, 1}, {Relegation, 17, 21}},
        {{Title, 1, 1}, {Relegation, 17, 22}},
    };
    // An id that fails IsLeagueId falls back to the zones of league 0.
    return zones.at(static_cast<std::size_t>(IsLeagueId(leagueId) ? leagueId : 0));
}

std::optional<TableZone> Zone(int leagueId, ZoneKind kind) {
    // Returns the first zone of that kind; nullopt when the league has none, which makes Inside
    // false.
    for (const TableZone& zone : ZonesOf(leagueId)) {
        if (zone.Kind == kind) {
            return zone;
        }
    }
    return std::nullopt;
}

ZoneMarker Marker(ZoneMarkerKind kind) {
    switch (kind) {
    case ZoneMarkerKind::Champion:
        return {kind, "Meister"};
    case ZoneMarkerKind::Promoted:
        return {kind, "Rechnerisch aufgestiegen"};
    case ZoneMarkerKind::PromotionPlayOff:
        return {kind, "Rechnerisch in der Aufstiegsrelegation"};
    case ZoneMarkerKind::ChampionshipRound:
        return {kind, "Rechnerisch in der Meisterrunde"};
    case ZoneMarkerKind::RelegationRound:
        return {kind, "Rechnerisch in der Abstiegsrunde"};
    case ZoneMarkerKind::Relegated:
        return {kind, "Rechnerisch abgestiegen"};
    case ZoneMarkerKind::RelegationPlayOff:
        return {kind, "Rechnerisch in der Relegation"};
    case ZoneMarkerKind::AtLeastPlayOff:
        return {kind, "Rechnerisch mindestens Relegation"};
    case ZoneMarkerKind::Safe:
        return {kind, "Rechnerisch gerettet"};
    case ZoneMarkerKind::None:
        break;
    }
    // None and any unlisted value give a marker of kind None with empty text.
    return {};
}

// The team ends inside the zone whatever happens.
bool Inside(const std::optional<TableZone>& zone, int best, int worst) {
    // Both ends must lie in the zone. Example: best 1 and worst 2 are inside Promotion 1..2 but
    // not inside Title 1..1.
    return zone && best >= zone->FirstRank && worst <= zone->LastRank;
}

} // namespace

const std::vector<TableZone>& TableZones(int leagueId) {
    return ZonesOf(leagueId);
}

ZoneMarker ZoneMarkerOf(int leagueId, int best, int worst, int currentRank) {
    const auto title = Zone(leagueId, Title);
    const auto promotion = Zone(leagueId, Promotion);
    const auto promotionPlayOff = Zone(leagueId, PromotionPlayOff);
    const auto upperRound = Zone(leagueId, ChampionshipRound);
    const auto lowerRound = Zone(leagueId, RelegationRound);
    const auto playOff = Zone(leagueId, RelegationPlayOff);
    const auto relegation = Zone(leagueId, Relegation);
    // A team sure of first place is marked Champion rather than Promoted. Relegation is tested
    // before the relegation play-off, and both after the upper zones.
    if (Inside(title, best, worst)) {
        return Marker(ZoneMarkerKind::Champion);
    }
    if (Inside(promotion, best, worst)) {
        return Marker(ZoneMarkerKind::Promoted);
    }
    if (Inside(promotionPlayOff, best, worst)) {
        return Marker(ZoneMarkerKind::PromotionPlayOff);
    }
    if (Inside(upperRound, best, worst)) {
        return Marker(ZoneMarkerKind::ChampionshipRound);
    }
    if (Inside(lowerRound, best, worst)) {
        return Marker(ZoneMarkerKind::RelegationRound);
    }
    if (Inside(relegation, best, worst)) {
        return Marker(ZoneMarkerKind::Relegated);
    }
    if (Inside(playOff, best, worst)) {
        return Marker(ZoneMarkerKind::RelegationPlayOff);
    }
    // Example for league 0 (play-off 16, relegation 17..18): best 16 and worst 18 lie in neither
    // zone alone, but the team can finish no higher than 16, so it is marked AtLeastPlayOff.
    if (playOff && relegation && best >= playOff->FirstRank) {
        return Marker(ZoneMarkerKind::AtLeastPlayOff);
    }
    // The first dangerous rank is the play-off if there is one, else the relegation zone; it is 0
    // for the split leagues, and that turns Safe off.
    const int firstDanger = playOff ? playOff->FirstRank : (relegation ? relegation->FirstRank : 0);
    // Example for league 0 with 18 teams: worst 15 < 16 and current rank 10 gives 20 > 18, so the
    // team is Safe; at current rank 9, 18 is not > 18, so there is no marker.
    if (firstDanger > 0 && worst < firstDanger && 2 * currentRank > TeamCount(leagueId)) {
        return Marker(ZoneMarkerKind::Safe);
    }
    return {};
}

bool FixturesComplete(const SeasonData& season, int leagueId) {
    if (!IsLeagueId(leagueId)) {
        return false;
    }
    for (int m = 1; m <= MatchdayCount(leagueId); ++m) {
        for (int k = 0; k < MatchesPerMatchday(leagueId); ++k) {
            // Every match of every matchday must name two teams found in the league's catalogue; a
            // single miss makes the fixtures incomplete.
            const Match& match = season.MatchAt(leagueId, m, k);
            if (CatalogueSlotOfName(leagueId, match.HomeTeam) < 0 ||
                CatalogueSlotOfName(leagueId, match.AwayTeam) < 0) {
                return false;
            }
        }
    }
    return true;
}

std::vector<ZoneMarker> ZoneMarkers(const SeasonData& season, int leagueId,
                                    const std::atomic<bool>* cancel) {
    if (!FixturesComplete(season, leagueId)) {
        // One None marker per team; max keeps a negative team count from becoming a huge size.
        return std::vector<ZoneMarker>(
            static_cast<std::size_t>(std::max<int>(TeamCount(leagueId), 0)));
    }
    const int last = MatchdayCount(leagueId);
    const LeagueOutlook outlook = LeagueOutlookOf(season, leagueId, last);
    const StandingsTable table = ComputeStandings(season, leagueId, last);
    std::vector<ZoneMarker> markers;
    for (int slot = 0; slot < outlook.TeamCount; ++slot) {
        // A missing range means the search was cancelled; the empty vector then differs from a
        // list of None markers.
        const std::optional<PlaceRange> final = ExactPlaceRange(outlook, slot, last, cancel);
        if (!final) {
            return {};
        }
        markers.push_back(ZoneMarkerOf(leagueId, final->Best, final->Worst,
                                       table[static_cast<std::size_t>(slot)].Rank));
    }
    return markers;
}

} // namespace rav
