/*
 * Walks up the parent links and maps world points into a node's own space to tell whether a touch
 * lands on something shown.
 */
#include "engine/ui/HitTest.h"

#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"

namespace gc {

bool HitTest::shownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool HitTest::insideContent(const Node& node, Vec2 world) {
    const Size size = node.contentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).contains(node.toNode(world));
}

bool HitTest::clippedAway(const Node& node, Vec2 world) {
    // Starts at the parent, so a panel's own clip never counts against the panel itself.
    for (const Node* n = node.parent(); n; n = n->parent()) {
        const auto* panel = dynamic_cast<const Panel*>(n);
        if (panel && panel->isClippingEnabled() && !insideContent(*panel, world)) {
            return true;
        }
    }
    return false;
}

} // namespace gc
