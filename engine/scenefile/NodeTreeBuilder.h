#pragma once

#include "engine/scenefile/NodeDesc.h"

namespace gc {

class Node;

// Makes live nodes from the plain description of a scene file: a node, sprite, button, text label,
// panel or page view per description, with every property applied and the children added in the order
// they are listed. Missing pictures or fonts leave those nodes empty but in place.
class NodeTreeBuilder {
public:
    static Node* build(const NodeDesc& desc);

private:
    static Node* makeNode(const NodeDesc& desc);
    static void applyPlacement(const NodeDesc& desc, Node& node);
    static void addChildren(const NodeDesc& desc, Node& node);
};

} // namespace gc
