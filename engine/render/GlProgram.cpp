/*
 * Compiles two shader stages, links them into a program and owns the resulting GL name. The name
 * is stored only after a successful link, so a non-zero name means a usable program and each
 * failure path deletes what it made. Building, using and destroying need the owning context to be
 * current.
 */
#include "engine/render/GlProgram.h"

#include <GLES2/gl2.h>

#include <vector>

namespace gc {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is kept, so a missing log still reads as an empty, terminated string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// This makes a GL call unless the name is already 0, so release() must come first when the context
// is gone.
GlProgram::~GlProgram() {
    destroy();
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource,
                      std::initializer_list<const char*> attributes, std::string& error) {
    // The earlier program goes first, so a failed rebuild leaves the object invalid instead of
    // holding the old program.
    destroy();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) {
        return false;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // A binding takes effect at the next link, so slots are assigned before glLinkProgram. A list
    // of two names gets slots 0 and 1.
    GLuint slot = 0;
    for (const char* attribute : attributes) {
        glBindAttribLocation(program, slot++, attribute);
    }
    glLinkProgram(program);
    // The program keeps what it needs; the shader objects can go at once.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error = text.data();
        glDeleteProgram(program);
        return false;
    }
    m_name = program;
    return true;
}

void GlProgram::destroy() {
    if (m_name != 0) {
        glDeleteProgram(m_name);
        m_name = 0;
    }
}

int GlProgram::uniform(const char* name) const {
    return glGetUniformLocation(m_name, name);
}

void GlProgram::use() const {
    glUseProgram(m_name);
}

} // namespace gc
