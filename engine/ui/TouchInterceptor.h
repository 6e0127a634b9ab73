#pragma once

#include "engine/scene/Node.h"

namespace gc {

class Touch;

// A container that may take over a touch that one of its descendant widgets claimed: a page view lets
// a swipe that starts on a button turn the page. The widget passes its touch on; once interceptMoved
// returns true the container owns the gesture and the widget lets go (no click).
class TouchInterceptor {
public:
    virtual void interceptBegan(Touch& touch) = 0;
    virtual bool interceptMoved(Touch& touch) = 0;
    virtual void interceptEnded(Touch& touch) = 0;
    virtual void interceptCancelled(Touch& touch) = 0;

    // The nearest ancestor of 'node' that intercepts, or null.
    static TouchInterceptor* above(const Node* node) {
        for (Node* n = node ? node->parent() : nullptr; n; n = n->parent()) {
            if (auto* interceptor = dynamic_cast<TouchInterceptor*>(n)) {
                return interceptor;
            }
        }
        return nullptr;
    }

protected:
    ~TouchInterceptor() = default;
};

} // namespace gc
