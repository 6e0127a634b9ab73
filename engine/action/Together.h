#pragma once

#include "engine/action/IntervalAction.h"
#include "engine/base/Handle.h"

#include <vector>

namespace gc {

// Runs actions side by side; it lasts as long as the longest, the shorter ones hold their end state.
// Null entries are skipped.
class Together : public IntervalAction {
public:
    static Together* create(const std::vector<IntervalAction*>& actions) {
        return makeShared<Together>(actions);
    }
    bool init(const std::vector<IntervalAction*>& actions);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<Handle<IntervalAction>> m_actions;
};

} // namespace gc
