#pragma once

#include <initializer_list>
#include <string>

namespace gc {

// A linked GLSL ES program. Attribute slots are bound by name before linking, so callers can set
// vertex layouts with fixed indices. Deleting needs the context it was made in; release() forgets the
// name without a GL call when that context is gone.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // 'attributes' are bound to slots 0, 1, 2, ... in order. False (with the log in 'error') when a
    // stage does not compile or the program does not link.
    bool build(const char* vertexSource, const char* fragmentSource,
               std::initializer_list<const char*> attributes, std::string& error);
    void destroy();
    void release() { m_name = 0; }

    bool valid() const { return m_name != 0; }
    unsigned name() const { return m_name; }
    int uniform(const char* name) const;
    void use() const;

private:
    unsigned m_name = 0;
};

} // namespace gc
