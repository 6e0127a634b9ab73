#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gc {

class Node;

// Timed callbacks of nodes, keyed per node, driven by the frame step. A callback fires only while its
// node runs in the current scene and is not paused; time does not pass for it otherwise. Callbacks
// scheduled during a pass start with the next frame.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // See Node::schedule for the meaning of interval, repeat and delay.
    void schedule(Node* target, Callback callback, const std::string& key, float interval, int repeat,
                  float delay);
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    std::size_t size() const;

    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        int remaining;
        double elapsed = 0.0;
        bool fired = false;
        bool dead = false;
    };
    void sweep();

    std::vector<std::unique_ptr<Entry>> m_entries;
    int m_updating = 0;
};

} // namespace gc
