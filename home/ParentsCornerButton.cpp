/*
 * Turns a long press into one callback and shows its progress as a ring of beads. The touch
 * listener starts and stops the hold, and a scheduled update adds up the time and lights the beads
 * between those two events. The beads follow m_holding and m_heldSeconds, which startHolding and
 * stopHolding reset together.
 */
#include "home/ParentsCornerButton.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gc::game {

namespace {
// The same key schedules and unschedules the update, so both calls must use it.
constexpr const char* kHoldKey = "parents_corner_hold";
}

ParentsCornerButton* ParentsCornerButton::create(std::function<void()> held) {
    return gc::makeShared<ParentsCornerButton>(std::move(held));
}

bool ParentsCornerButton::init(std::function<void()> held) {
    if (!gc::Node::init()) {
        return false;
    }
    m_held = std::move(held);
    if (gc::Sprite* face = gc::Sprite::create(kImage)) {
        addChild(face);
    }
    // Clockwise from the top, as a clock's hand fills it.
    for (int i = 0; i < kBeads; ++i) {
        gc::Sprite* bead = gc::Sprite::create(kBead);
        if (!bead) {
            // With the bead picture missing the ring stays empty but the hold still works: later
            // loops go by the size of m_beads, not by kBeads.
            break;
        }
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kBeads;
        // Sine for x and cosine for y start the ring at the top: bead 0 sits at (0, 50) and bead
        // 5, a quarter turn on, at (50, 0).
        bead->setPosition(kRingRadius * std::sin(angle), kRingRadius * std::cos(angle));
        bead->setVisible(false);
        addChild(bead);
        m_beads.push_back(bead);
    }
    gc::TouchListener* listener = gc::TouchListener::create();
    listener->swallow = true;
    listener->onBegan = [this](gc::Touch& touch) {
        if (!onTouch(touch)) {
            // Refusing the touch leaves it to whatever else listens at that spot.
            return false;
        }
        startHolding();
        return true;
    };
    listener->onMoved = [this](gc::Touch& touch) {
        if (!onTouch(touch)) {
            // Sliding back on doesn't resume the hold, since only a new touch calls startHolding.
            stopHolding();
        }
    };
    listener->onEnded = [this](gc::Touch&) { stopHolding(); };
    listener->onCancelled = [this](gc::Touch&) { stopHolding(); };
    addInputListener(listener);
    return true;
}

int ParentsCornerButton::litBeads() const {
    if (!m_holding) {
        return 0;
    }
    // The fraction is cut off, so a bead lights once its full tenth of a second has passed: 0.55
    // of 2 seconds gives 5.5, hence 5 beads. The min matters when a late frame overshoots, as 2.1
    // seconds would give 21.
    return std::min(kBeads, static_cast<int>(m_heldSeconds / kHoldSeconds * kBeads));
}

bool ParentsCornerButton::onTouch(const gc::Touch& touch) const {
    // Measured from the node's origin, where the face is placed. Comparing squares gives the same
    // result as comparing distances, without a square root.
    const gc::Vec2 offset = touch.location() - toWorld({0.0f, 0.0f});
    return isVisible() && offset.x * offset.x + offset.y * offset.y <= kReach * kReach;
}

void ParentsCornerButton::startHolding() {
    m_holding = true;
    m_heldSeconds = 0.0f;
    schedule([this](float dt) { advance(dt); }, kHoldKey);
}

void ParentsCornerButton::stopHolding() {
    m_holding = false;
    m_heldSeconds = 0.0f;
    unschedule(kHoldKey);
    for (gc::Sprite* bead : m_beads) {
        bead->setVisible(false);
    }
}

void ParentsCornerButton::advance(float dt) {
    m_heldSeconds += dt;
    // Has to be read before stopHolding, after which litBeads answers 0.
    const int lit = litBeads();
    for (std::size_t i = 0; i < m_beads.size(); ++i) {
        m_beads[i]->setVisible(static_cast<int>(i) < lit);
    }
    if (m_heldSeconds >= kHoldSeconds) {
        // The finger is still down: once is enough until it lifts and presses again.
        stopHolding();
        if (m_held) {
            // Runs last, with the timer off and the beads hidden, so the callback finds the button
            // at rest.
            m_held();
        }
    }
}

} // namespace gc::game
