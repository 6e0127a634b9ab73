#pragma once

#include "engine/action/IntervalAction.h"

namespace gc {

// Removes the node from its parent with clean-up (its actions, callbacks and listeners end with it).
class RemoveSelf : public IntervalAction {
public:
    static RemoveSelf* create() { return makeShared<RemoveSelf>(); }
    bool init() { return initDuration(0.0f); }
    void update(float t) override;
};

} // namespace gc
