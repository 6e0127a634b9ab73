#pragma once

namespace gc {

// Turns the real time between the browser's animation frames into whole steps of the game's fixed
// step: time accumulates, each frame runs as many whole steps as have built up, and a long gap (a tab
// in the background, a stall) runs at most kMaxStepsPerFrame and drops the rest, so the game neither
// races to catch up nor drifts from the step its timing is made for.
class FixedStepClock {
public:
    static constexpr int kMaxStepsPerFrame = 4;

    explicit FixedStepClock(double step) : m_step(step) {}

    // The steps to run for a frame at 'now' (seconds, any origin). The first frame runs one step.
    int advance(double now);
    // Forgets the time since the last frame (the game comes back from the background).
    void restart() { m_started = false; }
    double step() const { return m_step; }

private:
    double m_step;
    double m_last = 0.0;
    double m_pending = 0.0;
    bool m_started = false;
};

} // namespace gc
