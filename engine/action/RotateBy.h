#pragma once

#include "engine/action/IntervalAction.h"

namespace gc {

// Turns the node by an angle in degrees, clockwise positive.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees) { return makeShared<RotateBy>(duration, degrees); }
    bool init(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

private:
    float m_from = 0.0f;
    float m_delta = 0.0f;
};

} // namespace gc
