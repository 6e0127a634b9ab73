#pragma once

#include "engine/scene/Node.h"

namespace gc {

// A full-screen node: content size is the visible size when it is made, anchored at its lower left.
class Layer : public Node {
public:
    static Layer* create() { return makeShared<Layer>(); }
    bool init() override;
    const char* className() const override { return "Layer"; }
};

} // namespace gc
