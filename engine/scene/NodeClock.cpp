/*
 * Forwards the frame step, and clearing, to the scheduler and then to the actions, so actions
 * advance after that frame's callbacks have run.
 */
#include "engine/scene/NodeClock.h"

#include "engine/base/Installed.h"

namespace gc {

namespace {
constinit Installed<NodeClock> s_clock;
} // namespace

NodeClock& NodeClock::instance() {
    return s_clock.get([] { return new NodeClock(); });
}

NodeClock* NodeClock::install(NodeClock* clock) {
    return s_clock.install(clock);
}

void NodeClock::update(float dt) {
    m_scheduler.update(dt);
    m_actions.update(dt);
}

void NodeClock::clear() {
    m_scheduler.clear();
    m_actions.clear();
}

} // namespace gc
