/*
 * Fills the node's content size with one colour, split at init into the node's RGB and its
 * opacity.
 */
#include "engine/render/ColorLayer.h"

#include "engine/render/Renderer.h"

namespace gc {

ColorLayer* ColorLayer::create(Color4B color) {
    return makeShared<ColorLayer>(color);
}

bool ColorLayer::init() {
    return init(Color4B{0, 0, 0, 0});
}

bool ColorLayer::init(Color4B color) {
    if (!Layer::init()) {
        return false;
    }
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) {
    // The colour's alpha already became the node's opacity, so it is not multiplied in again here.
    renderer.drawSolidRect(nodeToWorld, contentSize(), Color4F(color(), opacity));
}

} // namespace gc
