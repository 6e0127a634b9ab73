/*
 * Turns world rectangles into whole-pixel ones and keeps a stack of clips. The top entry is
 * already the intersection of the entries under it, so a push needs one intersection and a pop
 * brings back the previous clip. Popping an empty stack does nothing.
 */
#include "engine/render/ClipStack.h"

#include "engine/base/Rect.h"
#include "engine/render/Projection.h"

#include <algorithm>
#include <cmath>

namespace gc {

void ClipStack::push(PixelRect rect) {
    m_rects.push_back(m_rects.empty() ? rect : intersect(m_rects.back(), rect));
}

void ClipStack::pop() {
    if (!m_rects.empty()) {
        m_rects.pop_back();
    }
}

PixelRect ClipStack::toPixels(const Rect& world, const Projection& projection) {
    const Vec2 a = projection.toPixels(world.origin);
    const Vec2 b = projection.toPixels({world.maxX(), world.maxY()});
    // Rounding the edges keeps exactly the pixels whose centres are inside, like GL's own coverage rule.
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect ClipStack::intersect(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    // Disjoint rectangles would give a negative size, which glScissor rejects: x 0 to 4 against 6
    // to 10 gives 4 - 6 = -2, held at 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace gc
