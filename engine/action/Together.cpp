/*
 * Starts all its actions at once and converts the shared fraction into one for each member,
 * according to that member's share of the longest duration.
 */
#include "engine/action/Together.h"

#include <algorithm>

namespace gc {

bool Together::init(const std::vector<IntervalAction*>& actions) {
    float longest = 0.0f;
    for (IntervalAction* action : actions) {
        if (action) {
            m_actions.emplace_back(action);
            longest = std::max(longest, action->duration());
        }
    }
    return initDuration(longest);
}

void Together::start(Node* target) {
    IntervalAction::start(target);
    for (auto& action : m_actions) {
        action->start(target);
    }
}

void Together::update(float t) {
    const double whole = duration();
    for (auto& action : m_actions) {
        // Checked before each member, since the update of the one before may have stopped the
        // whole group.
        if (!target()) {
            return;
        }
        const double length = action->duration();
        // A zero-length member keeps this value, so it is sent to its end state on every update
        // within [0, 1].
        float local = 1.0f;
        if (t < 0.0f || t > 1.0f) {
            // An ease's undershoot or overshoot reaches every member unchanged, so that the way out
            // of [0, 1] and back stays continuous.
            local = t;
        } else if (length > 0.0) {
            // In a whole of 4 s, a 1 s member gets 0.5 at t = 0.125 and stays at 1 from t = 0.25
            // on.
            local = static_cast<float>(std::min(1.0, t * whole / length));
        }
        action->update(local);
    }
}

void Together::stop() {
    for (auto& action : m_actions) {
        action->stop();
    }
    IntervalAction::stop();
}

} // namespace gc
