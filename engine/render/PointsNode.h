#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

#include <vector>

namespace gc {

// Square points of one size (in surface pixels) and one colour at local positions; the colour fades
// with the displayed opacity. A point covers the pixels around its position; where that is a tie (an
// odd size on a pixel corner) it takes the pixels right of and below it, so in a surface h pixels high
// the corner (x, h - y) lights the pixel of column x and row y counted from the top.
class PointsNode : public Node {
public:
    static PointsNode* create(float pointSize = 1.0f, Color4B color = {255, 255, 255, 255});
    bool init() override { return Node::init(); }
    bool init(float pointSize, Color4B color);
    const char* className() const override { return "PointsNode"; }

    void addPoint(Vec2 p) { m_points.push_back(p); }
    void addPoints(const std::vector<Vec2>& points);
    void clear() { m_points.clear(); }
    const std::vector<Vec2>& points() const { return m_points; }

    float pointSize() const { return m_pointSize; }
    void setPointSize(float size) { m_pointSize = size; }
    Color4B pointColor() const { return m_pointColor; }
    void setPointColor(Color4B color) { m_pointColor = color; }

    void draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) override;

private:
    std::vector<Vec2> m_points;
    float m_pointSize = 1.0f;
    Color4B m_pointColor;
};

} // namespace gc
