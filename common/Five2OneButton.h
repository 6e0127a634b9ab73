#pragma once

#include "engine/scene/Layer.h"

// Set when the running build is the combined one (read by the assembly scene).
extern bool isFive2OneStart;

// The corner button that starts the combined build of all five machines.
class Five2OneButton : public gc::Layer {
public:
    static constexpr const char* kSceneFile = "node_combine_character.csb";

    static Five2OneButton* create();
    bool init() override;
    const char* className() const override { return "Five2OneButton"; }

private:
    gc::Size m_visibleSize;
    gc::Node* m_root = nullptr; // child of this layer
};
