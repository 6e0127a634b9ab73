/*
 * Drives an inner action through endless passes, keeping the elapsed time itself and calling the
 * inner update directly.
 */
#include "engine/action/RepeatForever.h"

#include <algorithm>

namespace gc {

bool RepeatForever::init(IntervalAction* action) {
    if (!action) {
        return false;
    }
    m_action = action;
    return true;
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    m_elapsed = 0.0;
    m_action->start(target);
}

void RepeatForever::step(float dt) {
    if (!target()) {
        return;
    }
    const double length = m_action->duration();
    // The loop below would not end for a zero length, so such an action gets one pass per step.
    if (length <= 0.0) {
        m_action->update(1.0f);
        if (target()) {
            m_action->start(target());
        }
        return;
    }
    m_elapsed += dt;
    while (m_elapsed + IntervalAction::kTimeTolerance >= length) {
        m_action->update(1.0f);
        if (!target()) {
            return;
        }
        // At 1.3 s, a pass of 1 s leaves 0.3 s for the next; the clamp covers a pass ended early
        // by the tolerance.
        m_elapsed = std::max(0.0, m_elapsed - length);
        m_action->start(target());
    }
    m_action->update(static_cast<float>(m_elapsed / length));
}

void RepeatForever::stop() {
    m_action->stop();
    Action::stop();
}

} // namespace gc
