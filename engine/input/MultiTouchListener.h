#pragma once

#include "engine/scene/InputListener.h"

#include <functional>
#include <vector>

namespace gc {

class Touch;

// Hears the touches of each event together (two fingers that land in one event arrive in one call),
// after the single-touch listeners, less the touches that one of them swallowed.
class MultiTouchListener : public InputListener {
public:
    using Handler = std::function<void(const std::vector<Touch*>&)>;
    static MultiTouchListener* create();
    bool init() { return true; }

    Handler onBegan;
    Handler onMoved;
    Handler onEnded;
    Handler onCancelled;

    MultiTouchListener() : InputListener(Kind::MultiTouch) {}
};

} // namespace gc
