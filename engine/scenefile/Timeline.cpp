#include "engine/scenefile/Timeline.h"

#include "engine/base/Trace.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/TrackSampler.h"

#include <cmath>
#include <cstdio>

namespace gc {

// Lives inside the callback scheduled on the root. When the scheduler lets go of it (unscheduled,
// cleaned up, or the root destroyed) the timeline learns that the root is gone.
class Timeline::Attachment {
public:
    Attachment(Timeline* timeline, unsigned generation) : m_timeline(timeline), m_generation(generation) {}
    ~Attachment() { m_timeline->rootGone(m_generation); }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    Timeline* timeline() const { return m_timeline.get(); }

private:
    Handle<Timeline> m_timeline;
    unsigned m_generation;
};

Timeline* Timeline::create(TimelineData data) {
    return makeShared<Timeline>(std::move(data));
}

bool Timeline::init(TimelineData data) {
    m_data = std::move(data);
    return true;
}

std::string Timeline::scheduleKey() const {
    char key[48];
    std::snprintf(key, sizeof key, "gc.timeline.%p", static_cast<const void*>(this));
    return key;
}

Node* Timeline::resolve(const std::vector<std::string>& path) const {
    Node* node = m_root.get();
    for (const std::string& name : path) {
        node = node ? node->childByName(name) : nullptr;
    }
    return node;
}

Node* Timeline::liveRoot() {
    // A root that has gone, or has been cleaned up (which unschedules the player at once, even while
    // the scheduler keeps the callback object itself until the end of its pass), is let go.
    Node* root = m_root.get();
    if (!root || !root->isScheduled(scheduleKey())) {
        rootGone(m_generation);
        return nullptr;
    }
    return root;
}

void Timeline::attachTo(Node* root) {
    Handle<Timeline> keepAlive(this);
    if (liveRoot() && m_root.get() != root) {
        detach();
    }
    if (!root) {
        return;
    }
    const bool alreadyScheduled = m_root.get() == root;
    m_root = root;
    m_bindings.clear();
    for (const TimelineData::Track& track : m_data.tracks) {
        if (Node* node = resolve(track.target)) {
            Binding b;
            b.track = &track;
            b.isRoot = node == root;
            if (!b.isRoot) {
                b.node = node;
            }
            m_bindings.push_back(std::move(b));
        }
    }
    // Attaching to the same root again only binds anew: the scheduled callback may be the one running.
    if (!alreadyScheduled) {
        auto attachment = std::make_shared<Attachment>(this, ++m_generation);
        root->schedule([attachment](float dt) { attachment->timeline()->step(dt); }, scheduleKey());
    }
}

void Timeline::detach() {
    Handle<Timeline> keepAlive(this);
    if (Node* root = liveRoot()) {
        root->unschedule(scheduleKey());
    }
    rootGone(m_generation);
}

void Timeline::rootGone(unsigned generation) {
    if (generation != m_generation) {
        return;
    }
    m_root.reset();
    m_bindings.clear();
}

std::size_t Timeline::boundTrackCount() {
    if (!liveRoot()) {
        return 0;
    }
    forgetLeftNodes();
    std::size_t count = 0;
    for (const Binding& b : m_bindings) {
        count += (b.isRoot || b.node) ? 1 : 0;
    }
    return count;
}

void Timeline::forgetLeftNodes() {
    for (Binding& b : m_bindings) {
        if (!b.node) {
            continue;
        }
        Node* n = b.node.get();
        while (n && n != m_root.get()) {
            n = n->parent();
        }
        if (!n) {
            b.node.reset();
        }
    }
}

void Timeline::applyFrame(double frame) {
    forgetLeftNodes();
    for (const Binding& b : m_bindings) {
        Node* node = b.isRoot ? m_root.get() : b.node.get();
        if (node) {
            TrackSampler::apply(b.track->property, TrackSampler::sample(*b.track, float(frame)), *node);
        }
    }
}

bool Timeline::play(const std::string& name, bool loop) {
    const TimelineData::Animation* animation = m_data.findAnimation(name);
    if (!animation) {
        return false;
    }
    m_animation = *animation;
    m_loop = loop;
    m_position = 0.0;
    m_playing = true;
    m_endReached = false;
    Trace::event("animation").field("name", name).field("loop", loop).send();
    if (liveRoot()) {
        applyFrame(m_animation.from);
    }
    return true;
}

void Timeline::step(float dt) {
    if (!m_playing || !liveRoot() || dt <= 0.0f) {
        return;
    }
    Handle<Timeline> keepAlive(this);
    m_position += double(dt) * m_data.fps;
    // Steps of 1/60 s in float do not add up to whole frames exactly; a frame that is all but reached is.
    const double nearest = std::round(m_position);
    if (std::abs(m_position - nearest) < 1e-4) {
        m_position = nearest;
    }
    const double last = length();
    bool reached = false;
    if (m_loop) {
        // A pass shows frames from..to, so it lasts length + 1 frames; 'to' is reached once per pass.
        const double period = last + 1.0;
        if (m_position >= period) {
            reached = !m_endReached;
            m_position = std::fmod(m_position, period);
            m_endReached = false;
        }
        if (!m_endReached && m_position >= last) {
            reached = true;
            m_endReached = true;
        }
    } else if (m_position >= last) {
        m_position = last;
        reached = !m_endReached;
        m_endReached = true;
        m_playing = false;
    }
    applyFrame(currentFrame());
    if (reached && m_lastFrame) {
        // A copy: the callback may replace itself while it runs.
        std::function<void()> callback = m_lastFrame;
        callback();
    }
}

} // namespace gc
