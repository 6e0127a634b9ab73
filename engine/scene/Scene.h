#pragma once

#include "engine/scene/Node.h"

namespace gc {

// The root of what the stage shows: its content size is the visible size when it is made.
class Scene : public Node {
public:
    static Scene* create() { return makeShared<Scene>(); }
    bool init() override;
    const char* className() const override { return "Scene"; }
};

} // namespace gc
