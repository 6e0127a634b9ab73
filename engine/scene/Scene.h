#pragma once

#include "engine/scene/Node.h"

namespace gc {

// The root of what the stage shows: its content size is the visible size when it is made.
class Scene : public Node {
public:
    static Scene* create() { return makeShared<Scene>(); }
    // A scene showing 'content'; none when there is no content (a layer that could not be made), so
    // that the stage goes on showing what it shows.
    static Scene* holding(Node* content);
    bool init() override;
    const char* className() const override { return "Scene"; }
};

} // namespace gc
