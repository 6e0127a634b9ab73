#include "engine/app/FixedStepClock.h"

#include <algorithm>

namespace gc {

int FixedStepClock::advance(double now) {
    if (!m_started) {
        m_started = true;
        m_last = now;
        m_pending = 0.0;
        return 1;
    }
    m_pending += std::max(0.0, now - m_last);
    m_last = now;
    // A frame a hair early (display timing jitters) still runs its step rather than skipping one.
    const double tolerance = m_step * 0.05;
    int steps = static_cast<int>((m_pending + tolerance) / m_step);
    if (steps > kMaxStepsPerFrame) {
        steps = kMaxStepsPerFrame;
        m_pending = 0.0;
        return steps;
    }
    m_pending = std::max(0.0, m_pending - steps * m_step);
    return steps;
}

} // namespace gc
