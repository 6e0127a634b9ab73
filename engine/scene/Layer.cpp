/*
 * Sizes the layer once, during init; later changes of the visible size are not followed here.
 */
#include "engine/scene/Layer.h"

#include "engine/base/FrameHost.h"

namespace gc {

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchor({0.0f, 0.0f});
    setContentSize(FrameHost::currentVisibleSize());
    return true;
}

} // namespace gc
