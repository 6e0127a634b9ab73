/*
 * Runs a list of actions on one time line. Init records where each begins, and update moves a
 * cursor forward, finishing and starting as many actions as the elapsed time covers. Only start
 * sets the cursor back.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

namespace gc {

bool Sequence::init(const std::vector<IntervalAction*>& actions) {
    double total = 0.0;
    for (IntervalAction* action : actions) {
        if (action) {
            m_actions.emplace_back(action);
            m_begins.push_back(total);
            total += action->duration();
        }
    }
    return initDuration(static_cast<float>(total));
}

void Sequence::start(Node* target) {
    IntervalAction::start(target);
    m_current = 0;
    if (!m_actions.empty()) {
        m_actions.front()->start(target);
    }
}

void Sequence::update(float t) {
    const double fraction = std::clamp(static_cast<double>(t), 0.0, 1.0);
    const double elapsed = fraction * duration();
    while (m_current < m_actions.size() && target()) {
        IntervalAction& action = *m_actions[m_current];
        const double begin = m_begins[m_current];
        const double length = action.duration();
        const bool last = m_current + 1 == m_actions.size();
        // The last action finishes only at the full fraction, so the tolerance cannot end it
        // early. With lengths 1 and 2 at elapsed 1.5, the first finishes and the second gets 0.25.
        const bool finished = fraction >= 1.0 || (!last && elapsed + kTimeTolerance >= begin + length);
        if (!finished) {
            // A zero-length last action waits here for the full fraction, and the division by zero
            // is avoided.
            if (length > 0.0) {
                action.update(static_cast<float>(std::max(0.0, elapsed - begin) / length));
            }
            return;
        }
        action.update(1.0f);
        ++m_current;
        // The action just finished may have removed the node and so stopped this sequence.
        if (m_current < m_actions.size() && target()) {
            m_actions[m_current]->start(target());
        }
    }
}

// Reaches finished members and those not yet started as well as the current one.
void Sequence::stop() {
    for (auto& action : m_actions) {
        action->stop();
    }
    IntervalAction::stop();
}

} // namespace gc
