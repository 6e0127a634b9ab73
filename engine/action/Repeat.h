#pragma once

#include "engine/action/IntervalAction.h"
#include "engine/base/Handle.h"

namespace gc {

// Runs an action a number of times in a row, restarting it (and so taking fresh start values) for
// each pass.
class Repeat : public IntervalAction {
public:
    static Repeat* create(IntervalAction* action, unsigned times) {
        return makeShared<Repeat>(action, times);
    }
    bool init(IntervalAction* action, unsigned times);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Handle<IntervalAction> m_action;
    unsigned m_times = 0;
    unsigned m_pass = 0;
};

} // namespace gc
