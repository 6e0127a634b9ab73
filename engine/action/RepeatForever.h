#pragma once

#include "engine/action/IntervalAction.h"
#include "engine/base/Handle.h"

namespace gc {

// Runs an action again and again until stopped; time left over at the end of a pass starts the next
// one. A zero-length action runs once per step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* action) { return makeShared<RepeatForever>(action); }
    bool init(IntervalAction* action);
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    Handle<IntervalAction> m_action;
    double m_elapsed = 0.0;
};

} // namespace gc
