#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <vector>

namespace gc {
class Sprite;
class Touch;
} // namespace gc

namespace gc::game {

// The small, quiet button of home that opens the parents' corner: a tap does nothing; a press held
// for two seconds does, while a ring of beads fills around the button to show how long is left. A
// finger that slides off or lifts early starts again from nothing. It swallows the touches that
// begin on it.
class ParentsCornerButton : public gc::Node {
public:
    static constexpr const char* kImage = "home_parents_btn.png";
    static constexpr const char* kBead = "hold_dot.png";
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr int kBeads = 20;
    static constexpr float kRingRadius = 50.0f;
    // How far from the centre a finger still counts as on the button.
    static constexpr float kReach = 56.0f;

    // 'held' runs each time a press has lasted the whole hold.
    static ParentsCornerButton* create(std::function<void()> held);
    using gc::Node::init;
    bool init(std::function<void()> held);
    const char* className() const override { return "ParentsCornerButton"; }

    bool isHolding() const { return m_holding; }
    // Beads lit now, 0 to kBeads.
    int litBeads() const;

private:
    bool onTouch(const gc::Touch& touch) const;
    void startHolding();
    void stopHolding();
    void advance(float dt);

    std::function<void()> m_held;
    std::vector<gc::Sprite*> m_beads; // children of this node
    bool m_holding = false;
    float m_heldSeconds = 0.0f;
};

} // namespace gc::game
