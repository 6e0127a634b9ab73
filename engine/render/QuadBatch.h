#pragma once

#include "engine/render/GlProgram.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gc {

// One corner of a quad: world position, texture coordinate and premultiplied colour.
struct QuadVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

// Collects quads that share a texture and sends them to GL in one draw call. Corners run lower left,
// lower right, upper right, upper left. The texture multiplies the corner colours, so a plain white
// texture draws solid and gradient rectangles in the same batch as pictures. A coverage mask (one
// alpha channel) multiplies them by its alpha alone, drawing white of that coverage.
class QuadBatch {
public:
    static constexpr std::size_t kMaxQuads = 4096;

    // Makes the program and buffers in the current context.
    bool create(std::string& error);
    void destroy();
    // Drops the GL names of a context that is gone, without calling GL.
    void forget();

    // Empties the batch without drawing.
    void discard() { m_vertices.clear(); }
    bool empty() const { return m_vertices.empty(); }
    std::size_t quadCount() const { return m_vertices.size() / 4; }
    // Whether a quad of this texture can join the batch without a flush.
    bool accepts(unsigned texture) const;
    void add(unsigned texture, bool coverageMask, const std::array<QuadVertex, 4>& corners);
    // Draws what was collected with clip = world * (s.x, s.y) + (o.x, o.y) and empties the batch.
    // Returns whether a draw call was made.
    bool flush(const std::array<float, 4>& clipTransform);

private:
    struct Shading {
        GlProgram program;
        int clipUniform = -1;
        int textureUniform = -1;
        bool build(const char* fragmentSource, std::string& error);
    };

    Shading m_picture;
    Shading m_coverage;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    unsigned m_texture = 0;
    bool m_coverageMask = false;
    std::vector<QuadVertex> m_vertices;
};

} // namespace gc
