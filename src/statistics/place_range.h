#pragma once

// The places a team can still reach after one matchday, as the chart shades them.

namespace rav {

/// Best and worst table place (1-based) of one team after one matchday (1-based).
struct PlaceRange {
    int Matchday = 0;
    int Best = 0;
    int Worst = 0;

    bool operator==(const PlaceRange&) const = default;
};

} // namespace rav
