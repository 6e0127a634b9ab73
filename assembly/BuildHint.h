#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

#include <functional>
#include <optional>

namespace gc {
class Sprite;
}

namespace gc::game {

// Help for a child who is stuck on a build step: after a while without a touch, a hand glides from a
// loose part to that part's outline and fades, and does it again every few seconds until the next
// touch. It only shows the way: it moves no part and has no touch listener of its own, so a finger
// put down on it reaches the part beneath; the board tells it of every touch it hears.
//
// Played on the engine's fixed step: the hand's place and opacity are a function of the time since
// the last touch, so the same steps always show the same frame.
class BuildHint : public gc::Node {
public:
    static constexpr const char* kHandImage = "build_hint_hand.png";
    static constexpr const char* kHandName = "hint_hand";
    // The fingertip's place in the hand's picture, as a fraction of its size from the lower left.
    static constexpr float kFingertipX = 0.22f;
    static constexpr float kFingertipY = 0.94f;

    static constexpr float kIdleSeconds = 6.0f;
    // The very first step a new player sees: the hand comes sooner, before the child gives up.
    static constexpr float kFirstStepIdleSeconds = 2.0f;
    // One showing: the hand appears on the part, glides to the outline, rests there and fades.
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kGlideSeconds = 1.2f;
    static constexpr float kRestSeconds = 0.3f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kShowingSeconds = kAppearSeconds + kGlideSeconds + kRestSeconds + kFadeSeconds;
    // From the start of one showing to the start of the next.
    static constexpr float kRepeatSeconds = 4.5f;

    // From a loose part to its outline, in world coordinates.
    struct Way {
        gc::Vec2 from;
        gc::Vec2 to;
    };
    // The way to show now, or none when there is nothing to show (a part is held, the step is over):
    // then the hand goes and the quiet time starts again.
    using WayFinder = std::function<std::optional<Way>()>;

    static BuildHint* create(WayFinder findWay);
    bool init() override;
    const char* className() const override { return "BuildHint"; }

    void setIdleSeconds(float seconds) { m_idleSeconds = seconds; }
    float idleSeconds() const { return m_idleSeconds; }
    // A finger came down: the hand goes at once and the quiet time starts again.
    void restart();

    bool isShowing() const;
    gc::Sprite* hand() const { return m_hand; }

    void update(float dt) override;

private:
    void hide();
    void showAt(float showingTime);

    WayFinder m_findWay;
    gc::Sprite* m_hand = nullptr; // child of this node
    float m_idleSeconds = kIdleSeconds;
    float m_quietSeconds = 0.0f;
    int m_showing = -1; // the number of the showing under way, -1 before the first
    Way m_way;
};

} // namespace gc::game
