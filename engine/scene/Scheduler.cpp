/*
 * Keeps timed entries in one list and steps them in the order they were scheduled. Cancelling only
 * marks an entry dead; sweep() frees it, and waits while m_updating is above zero, so positions
 * and entries hold still while callbacks schedule or cancel others.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/Handle.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace gc {

void Scheduler::schedule(Node* target, Callback callback, const std::string& key, float interval, int repeat,
                         float delay) {
    if (!target || !callback) {
        return;
    }
    unschedule(target, key);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->key = key;
    entry->callback = std::move(callback);
    entry->interval = std::max(0.0f, interval);
    entry->delay = std::max(0.0f, delay);
    // Counts the calls left after the next one: 2 goes to 1, then 0, and the third call ends the
    // entry. Any negative value becomes -1, which is never counted down.
    entry->remaining = repeat < 0 ? -1 : repeat;
    m_entries.push_back(std::move(entry));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    for (auto& entry : m_entries) {
        if (entry->target == target && entry->key == key) {
            entry->dead = true;
        }
    }
    sweep();
}

void Scheduler::unscheduleAll(const Node* target) {
    for (auto& entry : m_entries) {
        if (entry->target == target) {
            entry->dead = true;
        }
    }
    sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const std::unique_ptr<Entry>& e) {
        return !e->dead && e->target == target && e->key == key;
    });
}

std::size_t Scheduler::size() const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const std::unique_ptr<Entry>& e) { return !e->dead; }));
}

void Scheduler::update(float dt) {
    ++m_updating;
    // Fixed up front, so entries appended by callbacks wait for the next pass.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = m_entries[i].get();
        if (entry->dead || !entry->target->isRunning() || entry->target->isPaused()) {
            continue;
        }
        entry->elapsed += dt;
        // The delay applies to the first call only. With delay 1, interval 0.5 and steps of 0.25,
        // it fires at step 4, then every second step.
        const double due = entry->fired || entry->delay <= 0.0 ? entry->interval : entry->delay;
        if (entry->elapsed + Action::kTimeTolerance < due) {
            continue;
        }
        const float sinceLast = static_cast<float>(entry->elapsed);
        // Keep the grid of an interval; never let a short interval pile up calls.
        entry->elapsed = std::clamp(entry->elapsed - due, 0.0, entry->interval);
        entry->fired = true;
        if (entry->remaining == 0) {
            // Marked before the call, so the callback sees its key as free and may schedule it
            // again.
            entry->dead = true;
        } else if (entry->remaining > 0) {
            --entry->remaining;
        }
        // The callback may drop the last other reference to its node.
        Handle<Node> keepNode(entry->target);
        // The callback may unschedule itself; the entry stays in place until the sweep.
        Callback callback = entry->callback;
        callback(sinceLast);
    }
    --m_updating;
    sweep();
}

void Scheduler::sweep() {
    if (m_updating > 0) {
        return;
    }
    std::vector<std::unique_ptr<Entry>> dead;
    auto alive = std::stable_partition(m_entries.begin(), m_entries.end(),
                                       [](const std::unique_ptr<Entry>& e) { return !e->dead; });
    std::move(alive, m_entries.end(), std::back_inserter(dead));
    m_entries.erase(alive, m_entries.end());
    // Callbacks may hold the last reference to objects whose destructors schedule or unschedule.
    ++m_updating;
    dead.clear();
    // Entries that those destructors marked dead stay in the list until a later sweep.
    --m_updating;
}

void Scheduler::clear() {
    for (auto& entry : m_entries) {
        entry->dead = true;
    }
    sweep();
}

} // namespace gc
