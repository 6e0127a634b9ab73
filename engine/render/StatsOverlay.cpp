#include "engine/render/StatsOverlay.h"

#include "engine/render/Projection.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gc {

namespace {

// A digit cell is 3 x 5 units of 'unit', segments one unit thick.
void drawDigit(Renderer& renderer, Vec2 origin, float unit, int digit) {
    const unsigned lit = StatsOverlay::segmentsOf(digit);
    // x, y, width, height in units from the cell's lower-left corner.
    constexpr float kSegments[7][4] = {
        {0, 4, 3, 1}, // top
        {2, 2, 1, 3}, // upper right
        {2, 0, 1, 3}, // lower right
        {0, 0, 3, 1}, // bottom
        {0, 0, 1, 3}, // lower left
        {0, 2, 1, 3}, // upper left
        {0, 2, 3, 1}, // middle
    };
    for (unsigned s = 0; s < 7; ++s) {
        if (!(lit & (1u << s))) {
            continue;
        }
        const float* r = kSegments[s];
        renderer.drawSolidRect(Affine::translation(origin.x + r[0] * unit, origin.y + r[1] * unit),
                               {r[2] * unit, r[3] * unit}, StatsOverlay::kInk);
    }
}

void drawNumber(Renderer& renderer, Vec2 origin, float unit, long value) {
    const std::string digits = std::to_string(std::max(0L, value));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        drawDigit(renderer, {origin.x + static_cast<float>(i) * 4.0f * unit, origin.y}, unit,
                  digits[i] - '0');
    }
}

} // namespace

void StatsOverlay::addFrame(double seconds) {
    if (seconds <= 0.0) {
        return;
    }
    m_frames[m_next] = seconds;
    m_next = (m_next + 1) % kWindow;
    m_count = std::min(m_count + 1, kWindow);
}

double StatsOverlay::framesPerSecond() const {
    if (m_count == 0) {
        return 0.0;
    }
    double total = 0.0;
    for (std::size_t i = 0; i < m_count; ++i) {
        total += m_frames[i];
    }
    return static_cast<double>(m_count) / total;
}

unsigned StatsOverlay::segmentsOf(int digit) {
    constexpr unsigned kDigits[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    return digit >= 0 && digit <= 9 ? kDigits[digit] : 0u;
}

void StatsOverlay::draw(Renderer& renderer, const Rect& area, const Renderer::Stats& frame) const {
    // Sized in surface pixels, so that it stays readable whatever the design resolution.
    const float pixelsHigh = renderer.projection().pixelSize().height;
    const float unitPixels = std::max(2.0f, std::floor(pixelsHigh / 120.0f));
    const float unit = unitPixels / renderer.projection().pixelsPerUnitY();
    const float margin = unit;
    // Room for four digits on two rows.
    const Size panel{margin * 2.0f + 15.0f * unit, margin * 3.0f + 10.0f * unit};
    renderer.drawSolidRect(Affine::translation(area.minX(), area.minY()), panel, kPanel);
    const Vec2 lower{area.minX() + margin, area.minY() + margin};
    drawNumber(renderer, lower, unit, static_cast<long>(frame.drawCalls));
    drawNumber(renderer, {lower.x, lower.y + 5.0f * unit + margin}, unit, std::lround(framesPerSecond()));
}

} // namespace gc
