/*
 * Gathers quads on the CPU and draws them with one indexed call. The caller asks accepts() first,
 * flushes if the answer is no, and then calls add(); flush() uploads the corners and leaves the
 * list empty for the next batch. Two programs share one vertex shader and layout, one for pictures
 * and one for coverage masks. The index buffer is filled once in create(), and vertex data is
 * replaced at each flush.
 */
#include "engine/render/QuadBatch.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace gc {

namespace {

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_clip;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_clip.xy + u_clip.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// Only the texture's alpha is read, because an alpha-only texture samples its RGB as 0 and would
// turn the picture shader's colours black.
constexpr const char* kCoverageFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv).a * v_color;
}
)";

// These values must follow the order of the attribute names in Shading::build, which binds them to
// slots 0, 1 and 2.
enum Slot : GLuint { Position = 0, Uv = 1, Colour = 2 };

} // namespace

bool QuadBatch::Shading::build(const char* fragmentSource, std::string& error) {
    if (!program.build(kVertexShader, fragmentSource, {"a_position", "a_uv", "a_color"}, error)) {
        return false;
    }
    clipUniform = program.uniform("u_clip");
    textureUniform = program.uniform("u_texture");
    return true;
}

bool QuadBatch::create(std::string& error) {
    if (!m_picture.build(kFragmentShader, error) || !m_coverage.build(kCoverageFragmentShader, error)) {
        return false;
    }

    // Every quad is two triangles over its four corners; the pattern never changes, so it is uploaded once.
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        // Quad 1 starts at corner 4 and gets 4, 5, 6, 6, 7, 4. The last quad ends at corner 4096 *
        // 4 - 1 = 16383, so 16-bit indices suffice; raising kMaxQuads above 16384 would wrap them.
        const auto base = static_cast<uint16_t>(q * 4);
        for (const int corner : {0, 1, 2, 2, 3, 0}) {
            indices.push_back(static_cast<uint16_t>(base + corner));
        }
    }
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    m_vertexBuffer = buffers[0];
    m_indexBuffer = buffers[1];
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Null data reserves the storage without filling it. flush() writes with glBufferSubData,
    // which cannot enlarge a buffer, so room for a full batch is needed here.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(QuadVertex)), nullptr,
                 GL_STREAM_DRAW);
    m_vertices.reserve(kMaxQuads * 4);
    return true;
}

void QuadBatch::destroy() {
    // Both buffers are made by one call, so testing one name covers the pair.
    if (m_vertexBuffer != 0) {
        const GLuint buffers[2] = {m_vertexBuffer, m_indexBuffer};
        glDeleteBuffers(2, buffers);
    }
    m_picture.program.destroy();
    m_coverage.program.destroy();
    forget();
}

void QuadBatch::forget() {
    m_picture.program.release();
    m_coverage.program.release();
    m_vertexBuffer = 0;
    m_indexBuffer = 0;
    m_texture = 0;
    m_vertices.clear();
}

bool QuadBatch::accepts(unsigned texture) const {
    // An empty batch takes any texture, since add() then sets it. Otherwise the texture must match
    // and there must be room for one more quad.
    return m_vertices.empty() || (texture == m_texture && quadCount() < kMaxQuads);
}

void QuadBatch::add(unsigned texture, bool coverageMask, const std::array<QuadVertex, 4>& corners) {
    // The texture applies to the whole batch, and nothing is checked here. Without accepts()
    // first, quads already waiting would be drawn with the new texture, or the batch could outgrow
    // its buffer.
    m_texture = texture;
    m_coverageMask = coverageMask;
    m_vertices.insert(m_vertices.end(), corners.begin(), corners.end());
}

bool QuadBatch::flush(const std::array<float, 4>& clipTransform) {
    const Shading& shading = m_coverageMask ? m_coverage : m_picture;
    if (m_vertices.empty() || !shading.program.valid()) {
        // The quads are dropped even when there is no program to draw them, so the batch does not
        // stay full.
        m_vertices.clear();
        return false;
    }
    shading.program.use();
    glUniform4f(shading.clipUniform, clipTransform[0], clipTransform[1], clipTransform[2], clipTransform[3]);
    glUniform1i(shading.textureUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);

    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(QuadVertex)),
                    m_vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(Position);
    glEnableVertexAttribArray(Uv);
    glEnableVertexAttribArray(Colour);
    glVertexAttribPointer(Position, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    // GL_TRUE scales the bytes from 0..255 to 0..1, so 51 reaches the shader as 0.2.
    glVertexAttribPointer(Colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
    // With an index buffer bound, the null pointer means offset 0 in it. Three quads read its
    // first 18 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount() * 6), GL_UNSIGNED_SHORT, nullptr);
    glDisableVertexAttribArray(Colour);
    glDisableVertexAttribArray(Uv);
    glDisableVertexAttribArray(Position);
    m_vertices.clear();
    return true;
}

} // namespace gc
