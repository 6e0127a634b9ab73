#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/render/GlProgram.h"

#include <array>
#include <string>
#include <vector>

namespace gc {

// Draws square GL points of one size and colour in a single call.
//
// A square whose edges run exactly through pixel centres (an odd size on a whole-number position, as
// when points mark pixel corners) would light pixels at the rasteriser's whim. A nudge of a sixteenth
// of a pixel to the right and down settles it: the point covers the pixels right of and below its
// position, so the corner (x, h - y) of a surface h pixels high lights column x, row y counted from
// the top.
class PointPainter {
public:
    bool create(std::string& error);
    void destroy();
    void forget();

    // 'world' positions; 'clipTransform' as QuadBatch takes it; 'surface' in pixels for the nudge.
    // 'color' is premultiplied.
    void draw(const std::vector<Vec2>& world, float pointSize, Color4F color,
              const std::array<float, 4>& clipTransform, float surfaceWidth, float surfaceHeight);
    // The largest point GL draws here.
    float maxPointSize() const { return m_maxSize; }

private:
    GlProgram m_program;
    int m_clipUniform = -1;
    int m_sizeUniform = -1;
    int m_nudgeUniform = -1;
    int m_colorUniform = -1;
    unsigned m_buffer = 0;
    float m_maxSize = 1.0f;
};

} // namespace gc
