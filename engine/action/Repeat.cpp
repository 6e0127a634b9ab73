/*
 * Plays one inner action several times by turning the overall time into a count of finished passes
 * and a fraction of the current one.
 */
#include "engine/action/Repeat.h"

#include <algorithm>
#include <cmath>

namespace gc {

bool Repeat::init(IntervalAction* action, unsigned times) {
    if (!action) {
        return false;
    }
    m_action = action;
    m_times = times;
    return initDuration(action->duration() * static_cast<float>(times));
}

void Repeat::start(Node* target) {
    IntervalAction::start(target);
    m_pass = 0;
    if (m_times > 0) {
        m_action->start(target);
    }
}

void Repeat::update(float t) {
    const double fraction = std::clamp(static_cast<double>(t), 0.0, 1.0);
    const double length = m_action->duration();
    // These defaults stand at the end of the time and for a zero-length inner action: all
    // remaining passes complete in this call.
    unsigned reached = m_times;
    double local = 1.0;
    if (fraction < 1.0 && length > 0.0) {
        const double elapsed = fraction * duration();
        // Three passes of 2 s at t = 0.75: elapsed 4.5, reached 2, local 0.25.
        const double passes = std::floor((elapsed + kTimeTolerance) / length);
        reached = static_cast<unsigned>(std::min(passes, static_cast<double>(m_times)));
        local = std::max(0.0, elapsed - reached * length) / length;
    }
    // Passes covered by one long step still each get their final update and a fresh start.
    while (m_pass < reached && target()) {
        m_action->update(1.0f);
        ++m_pass;
        if (m_pass < m_times && target()) {
            m_action->start(target());
        }
    }
    if (m_pass < m_times && target()) {
        m_action->update(static_cast<float>(local));
    }
}

void Repeat::stop() {
    m_action->stop();
    IntervalAction::stop();
}

} // namespace gc
