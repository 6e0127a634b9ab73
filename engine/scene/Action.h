#pragma once

#include "engine/base/Shared.h"

namespace gc {

class Node;

// Something that changes a node over time, advanced by the frame step. An action runs on one node at
// a time: start binds it (and takes its start values), step advances it, stop unbinds it for good so
// that it never touches the node again (the node may be gone). Actions are made with create functions
// and kept by the node's runner while they run.
class Action : public Shared {
public:
    virtual void start(Node* target);
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop();
    Node* target() const { return m_target; }

    // Steps closer than this to the end count as reaching it, so that sums of 1/60 s land on the grid
    // (scheduled callbacks keep to the same grid).
    static constexpr double kTimeTolerance = 1e-5;

protected:
    Action() = default;

private:
    Node* m_target = nullptr;
};

} // namespace gc
