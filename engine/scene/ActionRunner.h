#pragma once

#include "engine/base/Handle.h"

#include <cstddef>
#include <vector>

namespace gc {

class Action;
class Node;

// Advances the running actions of every node once per frame. An action steps only while its node runs
// in the current scene and is not paused; a finished or stopped action is let go. Stopping actions
// from inside an action's own callback is safe: the entry is only marked and swept after the pass.
class ActionRunner {
public:
    ActionRunner();
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    // Starts 'action' on 'target' (it takes its start values now and steps from the next frame on).
    // An action that already runs somewhere is left alone.
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAllFor(const Node* target);
    std::size_t countFor(const Node* target) const;
    std::size_t size() const;

    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* target;
        Handle<Action> action;
        bool dead = false;
    };
    void kill(Entry& entry);
    void sweep();

    std::vector<Entry> m_entries;
    int m_updating = 0;
};

} // namespace gc
