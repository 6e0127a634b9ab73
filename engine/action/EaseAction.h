#pragma once

#include "engine/action/Easing.h"
#include "engine/action/IntervalAction.h"
#include "engine/base/Handle.h"

namespace gc {

// Runs an interval action along an easing curve instead of at an even pace. Eases nest: the outer
// curve shapes the time the inner one sees.
class EaseAction : public IntervalAction {
public:
    static EaseAction* create(IntervalAction* action, EaseCurve curve) {
        return makeShared<EaseAction>(action, curve);
    }
    bool init(IntervalAction* action, EaseCurve curve);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    EaseCurve curve() const { return m_curve; }

private:
    Handle<IntervalAction> m_action;
    EaseCurve m_curve = EaseCurve::Linear;
};

} // namespace gc
