#pragma once

#include "engine/scene/Action.h"

namespace gc {

// An action of fixed duration, written as update(t) over the fraction t of its time: 0 at the start,
// 1 at the end (eases may send t a little below 0 or above 1). The last step always lands on exactly
// t = 1, and a zero-length action does its work on its first step.
class IntervalAction : public Action {
public:
    float duration() const { return m_duration; }
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float t) = 0;

protected:
    IntervalAction() = default;
    bool initDuration(float seconds);

private:
    float m_duration = 0.0f;
    double m_elapsed = 0.0;
    bool m_done = false;
};

} // namespace gc
