/*
 * Uploads a list of positions and draws them as GL points with one program and one vertex buffer.
 * create() must succeed in the current context before anything is drawn; until then draw() returns
 * early. destroy() frees the GL objects, while forget() only drops their names for a context that
 * is gone.
 */
#include "engine/render/PointPainter.h"

#include <GLES2/gl2.h>

#include <type_traits>

namespace gc {

namespace {

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
uniform vec4 u_clip;
uniform vec2 u_nudge;
uniform float u_size;
void main() {
    gl_Position = vec4(a_position * u_clip.xy + u_clip.zw + u_nudge, 0.0, 1.0);
    gl_PointSize = u_size;
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform vec4 u_color;
void main() {
    gl_FragColor = u_color;
}
)";

constexpr float kNudgePixels = 1.0f / 16.0f;

// Positions go to GL as they are stored.
static_assert(sizeof(Vec2) == 2 * sizeof(float) && std::is_standard_layout_v<Vec2>);

} // namespace

bool PointPainter::create(std::string& error) {
    if (!m_program.build(kVertexShader, kFragmentShader, {"a_position"}, error)) {
        return false;
    }
    m_clipUniform = m_program.uniform("u_clip");
    m_sizeUniform = m_program.uniform("u_size");
    m_nudgeUniform = m_program.uniform("u_nudge");
    m_colorUniform = m_program.uniform("u_color");
    // The value 1 stands if the query writes nothing; otherwise the upper end of the range becomes
    // the size limit.
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
    m_maxSize = range[1];
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    m_buffer = buffer;
    return true;
}

void PointPainter::destroy() {
    if (m_buffer != 0) {
        const GLuint buffer = m_buffer;
        glDeleteBuffers(1, &buffer);
    }
    m_program.destroy();
    // Clearing the names makes a second destroy() harmless.
    forget();
}

void PointPainter::forget() {
    m_program.release();
    m_buffer = 0;
}

void PointPainter::draw(const std::vector<Vec2>& world, float pointSize, Color4F color,
                        const std::array<float, 4>& clipTransform, float surfaceWidth, float surfaceHeight) {
    if (world.empty() || !m_program.valid()) {
        return;
    }
    // glUniform calls act on the program in use, so it is selected before they are made.
    m_program.use();
    glUniform4f(m_clipUniform, clipTransform[0], clipTransform[1], clipTransform[2], clipTransform[3]);
    glUniform1f(m_sizeUniform, pointSize < m_maxSize ? pointSize : m_maxSize);
    // Clip space spans two units over the surface.
    glUniform2f(m_nudgeUniform, 2.0f * kNudgePixels / surfaceWidth, -2.0f * kNudgePixels / surfaceHeight);
    glUniform4f(m_colorUniform, color.r, color.g, color.b, color.a);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    // The buffer is given new storage on each draw, so the number of points may change freely
    // between calls.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(world.size() * sizeof(Vec2)), world.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Vec2)), nullptr);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(world.size()));
    glDisableVertexAttribArray(0);
}

} // namespace gc
