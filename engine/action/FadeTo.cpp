/*
 * Blends opacity linearly from the value read in start to the end value.
 */
#include "engine/action/FadeTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace gc {

bool FadeTo::init(float duration, uint8_t opacity) {
    m_to = opacity;
    return initDuration(duration);
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    m_from = target->opacity();
}

void FadeTo::update(float t) {
    if (Node* node = target()) {
        // The clamp must precede the cast: from 0 to 255, t = 1.2 gives 306, which uint8_t cannot
        // hold.
        const float value = std::clamp(std::round(m_from + (m_to - m_from) * t), 0.0f, 255.0f);
        node->setOpacity(static_cast<uint8_t>(value));
    }
}

} // namespace gc
