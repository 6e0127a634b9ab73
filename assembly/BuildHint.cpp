/*
 * Turns the seconds since the last touch into the place and opacity of a hand sprite. update adds
 * up the time, works out which showing is due, asks the way finder once for each showing and
 * leaves the drawing to showAt.
 */
#include "assembly/BuildHint.h"

#include "engine/action/Easing.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace gc::game {

namespace {

std::uint8_t opacityOf(float fraction) {
    // Clamped before the cast, since a value outside 0 to 255 would wrap around; 0.5 gives 128.
    return static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(fraction, 0.0f, 1.0f)));
}

} // namespace

BuildHint* BuildHint::create(WayFinder findWay) {
    BuildHint* hint = gc::makeShared<BuildHint>();
    if (hint) {
        hint->m_findWay = std::move(findWay);
    }
    return hint;
}

bool BuildHint::init() {
    if (!gc::Node::init()) {
        return false;
    }
    m_hand = gc::Sprite::create(kHandImage);
    if (!m_hand) {
        return false;
    }
    m_hand->setName(kHandName);
    m_hand->setAnchor({kFingertipX, kFingertipY});
    addChild(m_hand);
    hide();
    scheduleUpdate();
    return true;
}

void BuildHint::restart() {
    m_quietSeconds = 0.0f;
    hide();
}

bool BuildHint::isShowing() const {
    return m_hand->isVisible() && m_hand->opacity() > 0;
}

void BuildHint::hide() {
    // No showing has the number -1, so the next one, number 0, is bound to ask for a way.
    m_showing = -1;
    m_hand->setVisible(false);
    m_hand->setOpacity(0);
}

void BuildHint::update(float dt) {
    m_quietSeconds += dt;
    if (m_quietSeconds < m_idleSeconds) {
        return;
    }
    const float sinceFirst = m_quietSeconds - m_idleSeconds;
    // With 6 idle seconds and 15.5 quiet ones, 9.5 / 4.5 gives showing 2, and showAt gets 9.5 - 9
    // = 0.5, early in the glide.
    const int showing = static_cast<int>(sinceFirst / kRepeatSeconds);
    if (showing != m_showing) {
        // Each showing asks anew, so it never points at a part that has been placed since.
        const std::optional<Way> way = m_findWay ? m_findWay() : std::nullopt;
        if (!way) {
            restart();
            return;
        }
        m_way = *way;
        m_showing = showing;
    }
    showAt(sinceFirst - float(showing) * kRepeatSeconds);
}

void BuildHint::showAt(float t) {
    if (t >= kShowingSeconds) {
        // Not hide(): that would reset m_showing, and update would ask for a way on each step of
        // the pause.
        m_hand->setVisible(false);
        return;
    }
    const float glideStart = kAppearSeconds;
    const float fadeStart = kAppearSeconds + kGlideSeconds + kRestSeconds;
    const float glide = std::clamp((t - glideStart) / kGlideSeconds, 0.0f, 1.0f);
    const float eased = gc::Easing::sineInOut(glide);
    const gc::Vec2 at = m_way.from + (m_way.to - m_way.from) * eased;
    m_hand->setPosition(toNode(at));
    float shown = 1.0f;
    if (t < glideStart) {
        shown = t / kAppearSeconds;
    } else if (t >= fadeStart) {
        // At 2.0 seconds, 0.2 into the fade that starts at 1.8, this gives 0.5.
        shown = 1.0f - (t - fadeStart) / kFadeSeconds;
    }
    m_hand->setOpacity(opacityOf(shown));
    m_hand->setVisible(true);
}

} // namespace gc::game
