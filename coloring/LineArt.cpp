#include "coloring/LineArt.h"

#include <cstddef>

namespace gc::game {

LineArt::LineArt(const uint8_t* rgba, int width, int height) {
    // A view without pixels or with a degenerate size behaves as an undecodable picture.
    if (rgba != nullptr && width > 0 && height > 0) {
        m_pixels = rgba;
        m_width = width;
        m_height = height;
    }
}

Color4B LineArt::pixelColor(Vec2 p) const {
    // Written as "inside" so that NaN coordinates fall outside instead of reaching the truncation.
    const bool inside =
        p.x >= 0.0f && p.x < static_cast<float>(m_width) && p.y >= 0.0f && p.y < static_cast<float>(m_height);
    if (!inside) {
        return {0, 0, 0, 0};
    }
    return pixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
}

bool LineArt::isBorderCell(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return true;
    }
    return isBorderColor(pixelAt(x, y));
}

Color4B LineArt::pixelAt(int x, int y) const {
    const uint8_t* px =
        m_pixels +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    return {px[0], px[1], px[2], px[3]};
}

} // namespace gc::game
