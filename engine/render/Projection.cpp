#include "engine/render/Projection.h"

namespace gc {

Projection::Projection(const Rect& world, Size pixels) : m_world(world), m_pixels(pixels) {
    // A degenerate rectangle would divide by zero; such a surface shows nothing sensible anyway.
    if (m_world.size.width <= 0.0f || m_world.size.height <= 0.0f) {
        m_world.size = Size{1.0f, 1.0f};
    }
    m_perUnitX = m_pixels.width / m_world.size.width;
    m_perUnitY = m_pixels.height / m_world.size.height;
}

Vec2 Projection::toPixels(Vec2 world) const {
    return {(world.x - m_world.origin.x) * m_perUnitX, (world.y - m_world.origin.y) * m_perUnitY};
}

std::array<float, 4> Projection::clipTransform() const {
    const float sx = 2.0f / m_world.size.width;
    const float sy = 2.0f / m_world.size.height;
    return {sx, sy, -1.0f - m_world.origin.x * sx, -1.0f - m_world.origin.y * sy};
}

} // namespace gc
