#pragma once

#include "engine/action/IntervalAction.h"

#include <cstdint>

namespace gc {

// Changes the node's own opacity to a value in 0..255 (overshooting eases are clamped to that range).
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity) { return makeShared<FadeTo>(duration, opacity); }
    bool init(float duration, uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;

private:
    float m_from = 255.0f;
    float m_to = 255.0f;
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration) { return makeShared<FadeOut>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration) { return makeShared<FadeIn>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

} // namespace gc
