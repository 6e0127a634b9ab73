/*
 * Sets the rotation to the angle read in start plus a share of the delta, without wrapping: 30
 * turned by 720 ends at 750.
 */
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace gc {

bool RotateBy::init(float duration, float degrees) {
    m_delta = degrees;
    return initDuration(duration);
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    m_from = target->rotation();
}

void RotateBy::update(float t) {
    if (Node* node = target()) {
        node->setRotation(m_from + m_delta * t);
    }
}

} // namespace gc
