#pragma once

#include "engine/scene/Layer.h"

#include <cstdint>

namespace gc {
class TextLabel;
}

namespace gc::game {

class BRIODelegator;

// The countdown before a timed game: 3, 2 and 1 grow and fade one second each in the middle of the
// screen while nothing beneath can be touched, then the delegator hears that the game may start.
// The faded numbers stay (invisible) until the owner removes the layer.
class CountingLayer : public gc::Layer {
public:
    static constexpr int32_t kFinished = -1;
    static constexpr int kFirstNumber = 3;
    static constexpr const char* kFont = "Coalition.ttf";
    static constexpr float kFontSize = 32.0f;
    static constexpr float kGrowSeconds = 0.8f;
    static constexpr float kGrowFactor = 2.0f;
    static constexpr float kFadeSeconds = 0.05f;
    static constexpr float kRestSeconds = 0.15f;

    static CountingLayer* create();
    static CountingLayer* create(BRIODelegator* delegator);
    bool init() override;
    const char* className() const override { return "CountingLayer"; }

    // Not owned; the owner outlives the countdown or removes it first.
    virtual BRIODelegator* getBRIODelagator() const { return m_delegator; }
    virtual void setBRIODelagator(BRIODelegator* delegator) { m_delegator = delegator; }

    // Shows one number and plays its tick.
    void startCounting(int number);
    // A number's animation has ended: the next one, or the report after the last.
    void onCountingDown(gc::TextLabel* label, int number);

private:
    BRIODelegator* m_delegator = nullptr;
};

} // namespace gc::game
