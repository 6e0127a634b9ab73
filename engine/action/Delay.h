/*
 * A timed action whose update does nothing, so only its duration matters to whatever runs it.
 */
#pragma once

#include "engine/action/IntervalAction.h"

namespace gc {

// Waits; used inside sequences.
class Delay : public IntervalAction {
public:
    static Delay* create(float duration) { return makeShared<Delay>(duration); }
    bool init(float duration) { return initDuration(duration); }
    void update(float) override {}
};

} // namespace gc
