/*
 * Interpolates from the position read in start, so the path begins wherever an earlier action left
 * the node.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace gc {

bool MoveTo::init(float duration, Vec2 to) {
    m_to = to;
    return initDuration(duration);
}

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    m_from = target->position();
}

void MoveTo::update(float t) {
    if (Node* node = target()) {
        node->setPosition(m_from + (m_to - m_from) * t);
    }
}

} // namespace gc
