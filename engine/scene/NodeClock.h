#pragma once

#include "engine/scene/ActionRunner.h"
#include "engine/scene/Scheduler.h"

namespace gc {

// What drives the nodes' timed work: their running actions and their scheduled callbacks, advanced
// together by the frame step (callbacks first). Nodes reach it through instance(); the frame's owner
// steps it, and a test installs a fresh one.
class NodeClock {
public:
    // The installed clock, else the process's own.
    static NodeClock& instance();
    // Not owned; null brings back the process's own. Returns what was installed before.
    static NodeClock* install(NodeClock* clock);

    NodeClock() = default;
    NodeClock(const NodeClock&) = delete;
    NodeClock& operator=(const NodeClock&) = delete;

    ActionRunner& actions() { return m_actions; }
    Scheduler& scheduler() { return m_scheduler; }

    void update(float dt);
    // Forgets every action and callback.
    void clear();

private:
    ActionRunner m_actions;
    Scheduler m_scheduler;
};

} // namespace gc
