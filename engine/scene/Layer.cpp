#include "engine/scene/Layer.h"

#include "engine/scene/Stage.h"

namespace gc {

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchor({0.0f, 0.0f});
    setContentSize(Stage::instance().visibleSize());
    return true;
}

} // namespace gc
