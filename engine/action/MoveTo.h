#pragma once

#include "engine/action/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace gc {

// Moves the node's position in a straight line to a point of its parent.
class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, Vec2 to) { return makeShared<MoveTo>(duration, to); }
    bool init(float duration, Vec2 to);
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_from;
    Vec2 m_to;
};

} // namespace gc
