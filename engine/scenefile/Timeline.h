#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Shared.h"
#include "engine/base/WeakHandle.h"
#include "engine/scenefile/TimelineData.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gc {

class Node;

// Plays the animations of a scene file on a node tree. The data stays as parsed; attaching binds each
// track to its node once, by its path of names from the root.
//
// Lifetime: attaching schedules the player on the root, and that scheduled callback is what keeps the
// timeline alive, so it pauses with the root and goes with the root's clean-up. The root is only
// watched (a weak handle: no cycle); the other bound nodes are held while attached, and one that has
// left the root's tree is forgotten at the next frame, so a node removed mid-animation is let go and
// never touched again.
class Timeline : public Shared {
public:
    static Timeline* create(TimelineData data);
    bool init(TimelineData data);

    const TimelineData& data() const { return m_data; }

    // Attaching again (to the same or another root) binds the tracks anew.
    void attachTo(Node* root);
    void detach();
    Node* root() { return liveRoot(); }
    // Tracks whose node is bound and still in the root's tree.
    std::size_t boundTrackCount();

    // Starts the named animation from its first frame (applied at once); false, and nothing changes,
    // when there is no such animation.
    bool play(const std::string& name, bool loop);
    void stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_loop; }
    const std::string& animationName() const { return m_animation.name; }
    // The frame shown now, in the timeline's frame numbers.
    double currentFrame() const { return m_animation.from + std::min(m_position, double(length())); }

    // Called when the playing animation reaches its last frame: once when played once, at the end of
    // every pass while looping. It may play another animation, replace itself or drop the root.
    void setLastFrameCallback(std::function<void()> callback) { m_lastFrame = std::move(callback); }

    // Advances playback by dt seconds (the scheduled callback calls it each frame).
    void step(float dt);

private:
    struct Binding {
        const TimelineData::Track* track = nullptr;
        Handle<Node> node;
        bool isRoot = false;
    };
    class Attachment;

    int length() const { return m_animation.to - m_animation.from; }
    Node* liveRoot();
    Node* resolve(const std::vector<std::string>& path) const;
    void forgetLeftNodes();
    void applyFrame(double frame);
    void rootGone(unsigned generation);
    std::string scheduleKey() const;

    TimelineData m_data;
    WeakHandle<Node> m_root;
    unsigned m_generation = 0;
    std::vector<Binding> m_bindings;

    TimelineData::Animation m_animation;
    double m_position = 0.0;
    bool m_playing = false;
    bool m_loop = false;
    bool m_endReached = false;
    std::function<void()> m_lastFrame;
};

} // namespace gc
