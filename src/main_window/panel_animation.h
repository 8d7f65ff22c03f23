#pragma once

// The motion of the matchday panel: each timer tick moves the panel's top edge (in twips) one
// step towards its end position. The first part of the way is linear (145 twips a tick), the
// last part slows down with a sine of the tick count, and the end position is set exactly on
// arrival whatever the last step overshot. Kept free of widgets so the motion can be checked
// tick by tick.

#include <chrono>
#include <cstdint>

namespace rav {

inline constexpr float PanelOpenTop = 6185.0F;
inline constexpr float PanelClosedTop = 9500.0F;
/// Time between two ticks: an opening (37 ticks) or a closing (34) then takes about half a
/// second, slow enough to be seen as a slide.
inline constexpr std::chrono::milliseconds PanelTickInterval{15};

struct PanelAnimationState {
    float Top = PanelClosedTop; ///< twips
    std::int16_t Step = 0;      ///< ticks since the animation began; 0 at rest
};

/// Result of one tick: the new state and whether the panel reached its end position.
struct PanelTick {
    PanelAnimationState State;
    bool Arrived = false;
};

/// One tick of the opening motion (upwards, towards PanelOpenTop).
PanelTick PanelOpeningTick(PanelAnimationState state);

/// One tick of the closing motion (downwards, towards PanelClosedTop).
PanelTick PanelClosingTick(PanelAnimationState state);

} // namespace rav
