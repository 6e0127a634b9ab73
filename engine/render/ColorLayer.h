#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace gc {

// A full-screen layer filled with one colour at its opacity (the dimming behind dialogs, plain
// backgrounds). The fill fades with the displayed opacity like any node.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);
    bool init() override;
    bool init(Color4B color);
    const char* className() const override { return "ColorLayer"; }

    void draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) override;
};

} // namespace gc
