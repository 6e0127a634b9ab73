/*
 * Scales each axis separately, relative to the scale read in start.
 */
#include "engine/action/ScaleBy.h"

#include "engine/scene/Node.h"

namespace gc {

bool ScaleBy::init(float duration, float fx, float fy) {
    m_factorX = fx;
    m_factorY = fy;
    return initDuration(duration);
}

void ScaleBy::start(Node* target) {
    IntervalAction::start(target);
    m_fromX = target->scaleX();
    m_fromY = target->scaleY();
}

void ScaleBy::update(float t) {
    if (Node* node = target()) {
        // The end scale follows from the start scale: 2 with a factor of 3 ends at 6 and passes 4
        // halfway.
        const float toX = m_fromX * m_factorX;
        const float toY = m_fromY * m_factorY;
        node->setScale(m_fromX + (toX - m_fromX) * t, m_fromY + (toY - m_fromY) * t);
    }
}

} // namespace gc
