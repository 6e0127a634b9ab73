#pragma once

#include "engine/base/Vec2.h"

namespace gc {

class Node;

// Whether a widget takes a touch at a world point. The input dispatcher ignores visibility and
// clipping, so widgets ask here: the node and all its ancestors must be shown, the point must lie in
// the node's content rectangle (edges included), and no clipping panel above it may cut the point away.
class HitTest {
public:
    static bool shownInTree(const Node& node);
    static bool insideContent(const Node& node, Vec2 world);
    static bool clippedAway(const Node& node, Vec2 world);
    static bool accepts(const Node& node, Vec2 world) {
        return shownInTree(node) && insideContent(node, world) && !clippedAway(node, world);
    }
};

} // namespace gc
