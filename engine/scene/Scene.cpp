/*
 * Builds root nodes at the visible size and wraps content in one; null content yields no scene
 * rather than an empty one.
 */
#include "engine/scene/Scene.h"

#include "engine/base/FrameHost.h"

namespace gc {

Scene* Scene::holding(Node* content) {
    if (!content) {
        return nullptr;
    }
    Scene* scene = create();
    scene->addChild(content);
    return scene;
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(FrameHost::currentVisibleSize());
    return true;
}

} // namespace gc
