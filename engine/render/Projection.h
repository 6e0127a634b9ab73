#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <array>

namespace gc {

// Maps a rectangle of world design units onto the pixels of a surface (origin lower left, y up, as GL
// counts framebuffer rows).
class Projection {
public:
    Projection() = default;
    Projection(const Rect& world, Size pixels);

    const Rect& world() const { return m_world; }
    Size pixelSize() const { return m_pixels; }
    float pixelsPerUnitX() const { return m_perUnitX; }
    float pixelsPerUnitY() const { return m_perUnitY; }

    Vec2 toPixels(Vec2 world) const;
    // Scale and offset (sx, sy, ox, oy) with clip = world * s + o, as the shaders take it.
    std::array<float, 4> clipTransform() const;

private:
    Rect m_world{0.0f, 0.0f, 1.0f, 1.0f};
    Size m_pixels{1.0f, 1.0f};
    float m_perUnitX = 1.0f;
    float m_perUnitY = 1.0f;
};

} // namespace gc
