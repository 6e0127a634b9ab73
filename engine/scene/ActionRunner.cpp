/*
 * Holds the running actions in a list and steps them in the order they were added. Stopping goes
 * in two stages: kill marks an entry and unbinds its action, and sweep later takes marked entries
 * out. While m_updating is above zero sweep does nothing, so indexes stay valid during a pass
 * whatever the callbacks do.
 */
#include "engine/scene/ActionRunner.h"

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace gc {

// The header only declares Action; its full definition, needed to release the handles, is known
// here.
ActionRunner::ActionRunner() = default;
ActionRunner::~ActionRunner() = default;

void ActionRunner::add(Action* action, Node* target) {
    if (!action || !target) {
        return;
    }
    if (action->target()) {
        Log::misuse("ActionRunner", std::string("an action already running on a ") +
                                        action->target()->className() + " is not started on a " +
                                        target->className());
        return;
    }
    // Listed before it starts, so the handle already holds the action and a remove call from
    // within start finds it.
    m_entries.push_back({target, Handle<Action>(action)});
    action->start(target);
}

void ActionRunner::kill(Entry& entry) {
    if (entry.dead) {
        return;
    }
    // Marked before stop runs, so that a call coming back here returns early and stop is called
    // once.
    entry.dead = true;
    entry.action->stop();
}

void ActionRunner::remove(Action* action) {
    for (Entry& entry : m_entries) {
        if (entry.action == action) {
            kill(entry);
        }
    }
    sweep();
}

void ActionRunner::removeAllFor(const Node* target) {
    for (Entry& entry : m_entries) {
        if (entry.target == target) {
            kill(entry);
        }
    }
    sweep();
}

// Dead entries can linger until the next sweep, so they are left out of the count.
std::size_t ActionRunner::countFor(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [target](const Entry& e) { return !e.dead && e.target == target; }));
}

std::size_t ActionRunner::size() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionRunner::update(float dt) {
    ++m_updating;
    // Actions started during the pass wait for the next frame; entries are reached by index because
    // callbacks may add to the list.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].dead) {
            continue;
        }
        Node* target = m_entries[i].target;
        if (!target->isRunning() || target->isPaused()) {
            continue;
        }
        // Keep node and action alive through the step: an action may remove its own node.
        Handle<Node> keepNode(target);
        Handle<Action> action = m_entries[i].action;
        action->step(dt);
        // The step may have stopped this action or made the list grow, so the entry is looked up
        // again by index and a dead one is not killed twice.
        if (!m_entries[i].dead && action->isDone()) {
            kill(m_entries[i]);
        }
    }
    --m_updating;
    sweep();
}

void ActionRunner::sweep() {
    if (m_updating > 0) {
        return;
    }
    // Releasing an action may destroy a node, whose destructor comes back here: detach the dead first.
    std::vector<Entry> dead;
    // The stable form keeps the remaining actions in their stepping order.
    auto alive =
        std::stable_partition(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; });
    std::move(alive, m_entries.end(), std::back_inserter(dead));
    m_entries.erase(alive, m_entries.end());
    // Holds off sweeps from destructors while the dead are released. Entries marked meanwhile stay
    // in the list, dead, until the next sweep.
    ++m_updating;
    dead.clear();
    --m_updating;
}

// Called during a pass, this only marks the entries; update removes them at its end.
void ActionRunner::clear() {
    for (Entry& entry : m_entries) {
        kill(entry);
    }
    sweep();
}

} // namespace gc
