#pragma once

namespace gc {

// The game advances in whole steps of this length on every back end, in scripted runs and in the tests,
// so that its timing is the same everywhere.
inline constexpr int kStepsPerSecond = 60;
inline constexpr float kFixedStep = 1.0f / kStepsPerSecond;

} // namespace gc
