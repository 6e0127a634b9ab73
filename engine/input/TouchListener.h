#pragma once

#include "engine/scene/InputListener.h"

#include <functional>

namespace gc {

class Touch;

// Hears one touch at a time. onBegan returns true to claim the touch: only claimants hear its moves,
// its end or its cancellation. A claimant that swallows keeps the touch from every listener below it.
class TouchListener : public InputListener {
public:
    static TouchListener* create();
    bool init() { return true; }

    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    bool swallow = false;

    TouchListener() : InputListener(Kind::Touch) {}
};

} // namespace gc
