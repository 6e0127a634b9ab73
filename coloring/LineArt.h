#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <cstdint>

namespace gc::game {

// A read-only view of a decoded line-art picture (RGBA8, rows top first) and the pixel classes the
// coloring works with. Only exact values count: black (0, 0, 0, 255) lines and transparent (0, 0, 0, 0)
// surroundings stop a fill; anything else, anti-aliased grey included, is fillable. The pixels stay
// owned by whoever decoded them and must outlive the view.
class LineArt {
public:
    // No pixels: every point lies outside, so every point is blank space (a picture that failed to decode).
    LineArt() = default;
    LineArt(const uint8_t* rgba, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // RGBA8, rows top first; null for a picture without pixels.
    const uint8_t* pixels() const { return m_pixels; }

    // Points are picture coordinates: x the column from the left edge, y the row from the top edge; the
    // pixel read is the truncated pair. Outside the picture (NaN too) the color is (0, 0, 0, 0).
    Color4B pixelColor(Vec2 p) const;
    bool isBlankSpace(Vec2 p) const { return isBlankColor(pixelColor(p)); }
    bool isBorder(Vec2 p) const { return isBorderColor(pixelColor(p)); }

    // Whole-cell form for the fill; a cell outside the picture is blank space and so a border.
    bool isBorderCell(int x, int y) const;

    static bool isBlankColor(Color4B c) { return c == Color4B(0, 0, 0, 0); }
    static bool isBorderColor(Color4B c) {
        return c.r == 0 && c.g == 0 && c.b == 0 && (c.a == 0 || c.a == 255);
    }

private:
    Color4B pixelAt(int x, int y) const;

    const uint8_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace gc::game
