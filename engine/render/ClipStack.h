#pragma once

#include <cstddef>
#include <vector>

namespace gc {

class Projection;
struct Rect;

// A rectangle of whole surface pixels (origin lower left), as glScissor takes it.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// Nested clip rectangles: each pushed rectangle is cut down to the one below it, so drawing is limited
// to the intersection of everything pushed.
class ClipStack {
public:
    void push(PixelRect rect);
    void pop();
    void clear() { m_rects.clear(); }
    bool empty() const { return m_rects.empty(); }
    std::size_t depth() const { return m_rects.size(); }
    // The effective clip; only meaningful when not empty.
    PixelRect top() const { return m_rects.back(); }

    // The pixels whose centres lie inside the world rectangle.
    static PixelRect toPixels(const Rect& world, const Projection& projection);
    static PixelRect intersect(PixelRect a, PixelRect b);

private:
    std::vector<PixelRect> m_rects;
};

} // namespace gc
