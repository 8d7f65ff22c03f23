/*
 * Moves the panel's top edge one tick at a time. Each tick function takes the state by value and
 * increments the step. It then moves the top by either the linear step or the eased step. Once the
 * end position is reached or passed, it returns that position exactly with Arrived set.
 */
#include "panel_animation.h"

#include <cmath>

namespace rav {
namespace {

constexpr double LinearStep = 145.0;
constexpr double EasingAmplitude = 195.0;
constexpr double RadiansPerDegree = 0.017453292;
// Where the slowing part of the way begins.
constexpr float OpeningEaseFrom = 7800.0F;
constexpr float ClosingEaseFrom = 8200.0F;

double EasedStep(std::int16_t step) {
    // Step counts ticks from the start of the whole motion, not from the start of easing, and the
    // sine takes degrees: at step 30 the move is 145 - 195 * 0.5 = 47.5 twips.
    return LinearStep - EasingAmplitude * std::sin(step * RadiansPerDegree);
}

} // namespace

PanelTick PanelOpeningTick(PanelAnimationState state) {
    ++state.Step;
    const double delta = state.Top <= OpeningEaseFrom ? EasedStep(state.Step) : LinearStep;
    state.Top = static_cast<float>(state.Top - delta);
    if (state.Top <= PanelOpenTop) {
        // Step is reset to 0, so the next motion starts from rest.
        return {{PanelOpenTop, 0}, true};
    }
    return {state, false};
}

PanelTick PanelClosingTick(PanelAnimationState state) {
    ++state.Step;
    const double delta = state.Top >= ClosingEaseFrom ? EasedStep(state.Step) : LinearStep;
    state.Top = static_cast<float>(state.Top + delta);
    if (state.Top >= PanelClosedTop) {
        return {{PanelClosedTop, 0}, true};
    }
    return {state, false};
}

} // namespace rav
