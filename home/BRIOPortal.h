#pragma once

#include "engine/render/Sprite.h"

#include <string>

namespace gc {
class Touch;
}

namespace gc::game {

// A gently pulsing picture that opens the maker's web page when tapped: the press grows it a little,
// the release bursts a copy of it outwards and, once the copy has faded, asks the activity for the
// page. It handles its own touches, swallowing the ones that begin on it.
class BRIOPortal : public gc::Sprite {
public:
    static constexpr float kPulseSeconds = 0.8f;
    static constexpr float kPulseShrink = 0.8f;
    static constexpr float kPulseGrow = 1.25f;
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kPressScale = 1.1f;
    static constexpr float kBurstSeconds = 0.5f;
    static constexpr float kBurstScale = 10.0f;

    static BRIOPortal* create();
    static BRIOPortal* create(const std::string& imageName);
    BRIOPortal();
    const char* className() const override { return "BRIOPortal"; }
    void onEntryFinished() override;

    virtual bool onTouchBegan(gc::Touch& touch);
    virtual void onTouchMoved(gc::Touch& touch);
    virtual void onTouchEnded(gc::Touch& touch);

    // On the portal as it is drawn now, edges included: the area shrinks and grows with the pulse.
    bool containsTouchPoint(const gc::Touch& touch) const;
    // Back to full size, pulsing from there.
    void actionBegin();
    // A burst has faded: the maker's web page opens, past the parent check.
    void onActionEnded();

private:
    void burst();
};

} // namespace gc::game
