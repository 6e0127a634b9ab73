/*
 * Keeps points in local coordinates and hands them to the renderer with the node's transform, so
 * moving the node leaves the stored list unchanged.
 */
#include "engine/render/PointsNode.h"

#include "engine/render/Renderer.h"

namespace gc {

PointsNode* PointsNode::create(float pointSize, Color4B color) {
    return makeShared<PointsNode>(pointSize, color);
}

bool PointsNode::init(float pointSize, Color4B color) {
    if (!Node::init()) {
        return false;
    }
    m_pointSize = pointSize;
    m_pointColor = color;
    return true;
}

void PointsNode::addPoints(const std::vector<Vec2>& points) {
    m_points.insert(m_points.end(), points.begin(), points.end());
}

void PointsNode::draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) {
    Color4F color(m_pointColor);
    // Both fades multiply: a half-transparent colour at half opacity ends at a quarter.
    color.a *= opacity;
    renderer.drawPoints(nodeToWorld, m_points, m_pointSize, color);
}

} // namespace gc
