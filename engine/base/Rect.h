/*
 * Keeps a corner and a size and derives the other edges on each call. The tests compare these
 * edges directly and expect sizes that are not negative; a rectangle with a negative width
 * contains no point.
 */
#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <algorithm>

namespace gc {

// An axis-aligned rectangle: lower-left corner and size. Edges count as inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }

    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect& o) const {
        // Apart only if one ends strictly before the other begins: x ranges 0 to 10 and 10 to 20
        // still meet.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // The smallest rectangle holding both.
    Rect unite(const Rect& o) const {
        const float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        const float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        // (0, 0, 2, 2) and (5, 1, 1, 1) give (0, 0, 6, 2). A rectangle of zero size still counts
        // as a point and stretches the result to it.
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace gc
