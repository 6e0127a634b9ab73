/*
 * Blends each axis from the scale read in start to an end value fixed in init: from 1 to 3, half
 * the time gives 2.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace gc {

bool ScaleTo::init(float duration, float sx, float sy) {
    m_toX = sx;
    m_toY = sy;
    return initDuration(duration);
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    m_fromX = target->scaleX();
    m_fromY = target->scaleY();
}

void ScaleTo::update(float t) {
    if (Node* node = target()) {
        node->setScale(m_fromX + (m_toX - m_fromX) * t, m_fromY + (m_toY - m_fromY) * t);
    }
}

} // namespace gc
