#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

namespace gc {

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Stage::instance().visibleSize());
    return true;
}

} // namespace gc
