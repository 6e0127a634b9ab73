/*
 * Bends its own time fraction by the curve and passes the result to a wrapped action's update; the
 * wrapped action is started and stopped along with this one.
 */
#include "engine/action/EaseAction.h"

namespace gc {

bool EaseAction::init(IntervalAction* action, EaseCurve curve) {
    if (!action) {
        return false;
    }
    m_action = action;
    m_curve = curve;
    return initDuration(action->duration());
}

void EaseAction::start(Node* target) {
    IntervalAction::start(target);
    m_action->start(target);
}

void EaseAction::update(float t) {
    if (target()) {
        m_action->update(Easing::apply(m_curve, t));
    }
}

void EaseAction::stop() {
    m_action->stop();
    IntervalAction::stop();
}

} // namespace gc
