#pragma once

#include "engine/base/Rect.h"
#include "engine/render/Renderer.h"

#include <array>
#include <cstddef>

namespace gc {

// The frame-statistics corner: a dark panel at the lower left with the frames per second on top and
// the draw calls of the frame below, both as seven-segment digits. The view feeds it the time each
// frame took; it keeps a short window so the figure does not flicker.
class StatsOverlay {
public:
    void addFrame(double seconds);
    // Mean over the frames kept; 0 before the first.
    double framesPerSecond() const;

    // 'area' is the world rectangle the surface shows; the panel scales with its height.
    void draw(Renderer& renderer, const Rect& area, const Renderer::Stats& frame) const;

    // Segments lit for a digit: bit 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower left,
    // 5 upper left, 6 middle.
    static unsigned segmentsOf(int digit);

    static constexpr Color4F kPanel{0.0f, 0.0f, 0.0f, 0.75f};
    static constexpr Color4F kInk{0.4f, 1.0f, 0.4f, 1.0f};

private:
    static constexpr std::size_t kWindow = 30;
    std::array<double, kWindow> m_frames{};
    std::size_t m_count = 0;
    std::size_t m_next = 0;
};

} // namespace gc
