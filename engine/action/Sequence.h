#pragma once

#include "engine/action/IntervalAction.h"
#include "engine/base/Handle.h"

#include <vector>

namespace gc {

// Runs actions one after the other. Time left over when one ends goes to the next in the same step,
// so the whole lasts exactly the sum of the durations; zero-length actions (calls) run at their place
// in the same step as the action before them ends. A sequence only moves forward: eases that dip
// below 0 or overshoot 1 are clamped for it. Null entries are skipped.
class Sequence : public IntervalAction {
public:
    static Sequence* create(const std::vector<IntervalAction*>& actions) {
        return makeShared<Sequence>(actions);
    }
    bool init(const std::vector<IntervalAction*>& actions);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<Handle<IntervalAction>> m_actions;
    std::vector<double> m_begins;
    std::size_t m_current = 0;
};

} // namespace gc
