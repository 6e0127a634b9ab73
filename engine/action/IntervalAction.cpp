/*
 * Turns step times into the fraction handed to update and ends the action once its duration is
 * used up.
 */
#include "engine/action/IntervalAction.h"

#include <algorithm>

namespace gc {

bool IntervalAction::initDuration(float seconds) {
    m_duration = std::max(0.0f, seconds);
    return true;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    m_elapsed = 0.0;
    m_done = false;
}

void IntervalAction::step(float dt) {
    if (m_done || !target()) {
        return;
    }
    m_elapsed += dt;
    if (m_elapsed + kTimeTolerance >= m_duration) {
        // Set before the last update, so isDone already holds while that update runs.
        m_done = true;
        update(1.0f);
        return;
    }
    update(static_cast<float>(m_elapsed / m_duration));
}

bool IntervalAction::isDone() const {
    return m_done;
}

} // namespace gc
