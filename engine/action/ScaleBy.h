#pragma once

#include "engine/action/IntervalAction.h"

namespace gc {

// Multiplies the node's scale by the given factors over the duration (the end scale is the start
// scale times the factor; the way there is linear).
class ScaleBy : public IntervalAction {
public:
    static ScaleBy* create(float duration, float factor) {
        return makeShared<ScaleBy>(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float fx, float fy) {
        return makeShared<ScaleBy>(duration, fx, fy);
    }
    bool init(float duration, float fx, float fy);
    void start(Node* target) override;
    void update(float t) override;

private:
    float m_factorX = 1.0f;
    float m_factorY = 1.0f;
    float m_fromX = 1.0f;
    float m_fromY = 1.0f;
};

} // namespace gc
