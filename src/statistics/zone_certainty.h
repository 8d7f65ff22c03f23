#pragma once

// What the results so far decide for certain ("rechnerisch") about a team's zone at the end of
// the season: champion, promotion, the relegation places. It rests on the exact final places
// (exact_places.h) over every outcome of every match still to be played, so it follows typed
// results as soon as the season data holds them.
//
// The main window shows the marker text as a small mark with a tooltip beside the team's row.

#include "core/season_data.h"

#include <atomic>
#include <string>
#include <vector>

namespace rav {

enum class ZoneKind {
    Title,             ///< first place
    Promotion,         ///< direct promotion
    PromotionPlayOff,  ///< promotion play-off
    ChampionshipRound, ///< the upper group of a league split in two rounds
    RelegationRound,   ///< the lower group of such a league
    RelegationPlayOff, ///< relegation play-off
    Relegation,        ///< direct relegation
};

struct TableZone {
    ZoneKind Kind;
    int FirstRank;
    int LastRank;
};

/// The zones of a league's final table that a marker can speak of, top to bottom.
const std::vector<TableZone>& TableZones(int leagueId);

enum class ZoneMarkerKind {
    None,
    Champion,          ///< "Meister"
    Promoted,          ///< "Rechnerisch aufgestiegen"
    PromotionPlayOff,  ///< "Rechnerisch in der Aufstiegsrelegation"
    ChampionshipRound, ///< "Rechnerisch in der Meisterrunde"
    RelegationRound,   ///< "Rechnerisch in der Abstiegsrunde"
    Relegated,         ///< "Rechnerisch abgestiegen"
    RelegationPlayOff, ///< "Rechnerisch in der Relegation"
    AtLeastPlayOff,    ///< "Rechnerisch mindestens Relegation"
    Safe,              ///< "Rechnerisch gerettet"
};

struct ZoneMarker {
    ZoneMarkerKind Kind = ZoneMarkerKind::None;
    std::string Text; ///< ANSI tooltip text; empty for None

    bool operator==(const ZoneMarker&) const = default;
};

/// The marker of one team from its best and worst final place and its rank in the table of
/// every result so far. At most one marker, the first that applies in the order of
/// ZoneMarkerKind. "Gerettet" (no relegation place reachable any more) is only marked for
/// teams in the lower half of that table, where it is news.
ZoneMarker ZoneMarkerOf(int leagueId, int best, int worst, int currentRank);

/// True when the season holds every match of the league with two of its teams. Certainty
/// about the end of the season rests on every match still to come; with fixtures missing it
/// would be claimed from a season cut short.
bool FixturesComplete(const SeasonData& season, int leagueId);

/// The marker of every team slot 0..TeamCount - 1; empty when cancelled. With fixtures
/// missing nothing is certain and every marker is None.
std::vector<ZoneMarker> ZoneMarkers(const SeasonData& season, int leagueId,
                                    const std::atomic<bool>* cancel = nullptr);

} // namespace rav
