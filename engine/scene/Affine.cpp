/*
 * Works out the inverse of a transform and the upright box around a transformed rectangle.
 */
#include "engine/scene/Affine.h"

#include <algorithm>

namespace gc {

Affine Affine::inverted() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; the identity
    // stands in and avoids a division by zero.
    if (det == 0.0f) {
        return identity();
    }
    const float inv = 1.0f / det;
    // Scaling by 2 and moving x by 10 gives det = 4, a = 0.5 and tx = -5, which takes 10 back to
    // 0.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect Affine::apply(const Rect& r) const {
    // A rotation or mirroring can make any corner the outermost, so all four are compared.
    const Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                       apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace gc
