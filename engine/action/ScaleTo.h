/*
 * Declares an action that ends at an absolute scale, so running it twice leaves the same result as
 * running it once.
 */
#pragma once

#include "engine/action/IntervalAction.h"

namespace gc {

// Scales the node to the given factors.
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale) {
        return makeShared<ScaleTo>(duration, scale, scale);
    }
    static ScaleTo* create(float duration, float sx, float sy) {
        return makeShared<ScaleTo>(duration, sx, sy);
    }
    bool init(float duration, float sx, float sy);
    void start(Node* target) override;
    void update(float t) override;

private:
    // Overwritten at each start, while the end values below stay as init set them.
    float m_fromX = 1.0f;
    float m_fromY = 1.0f;
    float m_toX = 1.0f;
    float m_toY = 1.0f;
};

} // namespace gc
