/*
 * Decides whether zone markers can be computed, when they are shown, when they must be computed
 * again and how each kind looks. ComputeZoneMarkers gives nothing until the league's fixtures are
 * complete. ZoneMarkerTracker keeps a copy of the league last followed and numbers a new request
 * whenever that data or the league changes. Accept then keeps only results for the newest number.
 */
#include "zone_marks.h"

#include "core/catalogue.h"

namespace rav {

std::vector<ZoneMarker> ComputeZoneMarkers(const SeasonData& season, int leagueId,
                                           const std::atomic<bool>* cancel) {
    if (!FixturesComplete(season, leagueId)) {
        return {};
    }
    return ZoneMarkers(season, leagueId, cancel);
}

bool ZoneMarksApply(const SeasonData& season, int leagueId, int matchday) {
    if (!IsLeagueId(leagueId)) {
        return false;
    }
    // Scans the matchdays after the given one, from the last backwards. Any played match in any
    // slot there means the shown table lies in the past. Example: matchday 30 of 34 with a result
    // on matchday 32 gives false.
    for (int m = MatchdayCount(leagueId); m > matchday; --m) {
        for (int k = 0; k < MaxMatchSlots; ++k) {
            if (season.MatchAt(leagueId, m, k).Played) {
                return false;
            }
        }
    }
    return true;
}

ZoneMarkLook ZoneMarkLookOf(ZoneMarkerKind kind) {
    using enum ZoneMarkTone;
    switch (kind) {
    case ZoneMarkerKind::Champion:
        return {"M", Title};
    case ZoneMarkerKind::Promoted:
        return {"A", Upper};
    case ZoneMarkerKind::PromotionPlayOff:
        return {"AR", Upper};
    case ZoneMarkerKind::ChampionshipRound:
        // Leagues split in two rounds have no title zone, so "M" cannot mean both.
        return {"M", Upper};
    case ZoneMarkerKind::RelegationRound:
        // ... and no promotion zone either.
        return {"A", Lower};
    case ZoneMarkerKind::Relegated:
        return {"Ab", Lower};
    case ZoneMarkerKind::RelegationPlayOff:
        return {"R", Lower};
    case ZoneMarkerKind::AtLeastPlayOff:
        return {"R", Lower, true};
    case ZoneMarkerKind::Safe:
        return {"G", Safe};
    case ZoneMarkerKind::None:
        break;
    }
    return {};
}

std::optional<ZoneMarkerRequest> ZoneMarkerTracker::Follow(const SeasonData& season, int leagueId) {
    if (!IsLeagueId(leagueId)) {
        return std::nullopt;
    }
    const LeagueSeason& league = season.League(leagueId);
    if (leagueId == leagueId_ && basis_ && *basis_ == league) {
        return std::nullopt;
    }
    leagueId_ = leagueId;
    basis_ = std::make_unique<LeagueSeason>(league);
    markers_.clear();
    // The request owns a fresh SeasonData that holds only this league's copy, so the worker reads
    // nothing that results entry writes.
    ZoneMarkerRequest request{++generation_, leagueId, std::make_unique<SeasonData>()};
    request.Season->League(leagueId) = league;
    return request;
}

bool ZoneMarkerTracker::Accept(int generation, std::vector<ZoneMarker> markers) {
    if (generation != generation_) {
        return false;
    }
    markers_ = std::move(markers);
    return true;
}

} // namespace rav
