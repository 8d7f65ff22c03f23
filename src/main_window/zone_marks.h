#pragma once

// The table's zone marks: what the results so far decide for certain about the end of the
// season (statistics/zone_certainty.h), as a small badge beside a team's name. This is the
// window-free part: which marks the table shows, when they have to be computed again, and how
// each one looks. The computing itself runs on a thread of its own (zone_marker_job.h).

#include "core/season_data.h"
#include "statistics/zone_certainty.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace rav {

/// The marker of every team slot of the league, or none at all (an empty list) when its
/// fixtures are incomplete or the computation was cancelled.
std::vector<ZoneMarker> ComputeZoneMarkers(const SeasonData& season, int leagueId,
                                           const std::atomic<bool>* cancel = nullptr);

/// True when the table after the matchday holds every result entered: the marks say what is
/// certain now, so they stand beside the table of now and not beside one from the past, where
/// they would read as if they had been certain back then.
bool ZoneMarksApply(const SeasonData& season, int leagueId, int matchday);

enum class ZoneMarkTone {
    Title,
    Upper, ///< promotion, its play-off, the championship round
    Safe,
    Lower, ///< relegation, its play-off, the relegation round
};

struct ZoneMarkLook {
    const char* Letters = ""; ///< one or two letters inside the badge, ANSI
    ZoneMarkTone Tone = ZoneMarkTone::Safe;
    /// "At least": a ring instead of a filled badge, so that the certain case and the one
    /// that is certain only in part differ in shape, not in colour alone.
    bool Outlined = false;
};

/// The look of a marker; "" letters for ZoneMarkerKind::None. Within one league the kinds it
/// can show never share letters and shape.
ZoneMarkLook ZoneMarkLookOf(ZoneMarkerKind kind);

/// What the markers of the shown league were computed from, so that drawing the league again
/// computes them again only after its results or corrections changed.
struct ZoneMarkerRequest {
    int Generation = 0;
    int LeagueId = -1;
    /// The league's slots of the season, copied: the computation never reads the data that
    /// results entry writes.
    std::unique_ptr<SeasonData> Season;
};

class ZoneMarkerTracker {
public:
    /// Called whenever the league is drawn. When the league or its data differ from what the
    /// markers on hand (or being computed) belong to, drops them and returns what to compute;
    /// otherwise nothing.
    std::optional<ZoneMarkerRequest> Follow(const SeasonData& season, int leagueId);
    /// Keeps the markers computed for the request of the generation and returns true, unless
    /// the league or its data changed since then.
    bool Accept(int generation, std::vector<ZoneMarker> markers);
    /// The markers by team slot of the league last followed; empty until computed.
    const std::vector<ZoneMarker>& Markers() const { return markers_; }

private:
    int generation_ = 0;
    int leagueId_ = -1;
    std::unique_ptr<LeagueSeason> basis_;
    std::vector<ZoneMarker> markers_;
};

} // namespace rav
