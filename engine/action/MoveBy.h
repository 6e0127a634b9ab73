#pragma once

#include "engine/action/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace gc {

// Moves the node by a displacement from where it was when the action started.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, Vec2 delta) { return makeShared<MoveBy>(duration, delta); }
    bool init(float duration, Vec2 delta);
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_from;
    Vec2 m_delta;
};

} // namespace gc
