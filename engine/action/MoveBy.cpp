/*
 * Sets each position from the one recorded in start, not from the previous step, so other moves
 * made meanwhile are overwritten.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace gc {

bool MoveBy::init(float duration, Vec2 delta) {
    m_delta = delta;
    return initDuration(duration);
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    m_from = target->position();
}

void MoveBy::update(float t) {
    if (Node* node = target()) {
        node->setPosition(m_from + m_delta * t);
    }
}

} // namespace gc
