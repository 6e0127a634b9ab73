#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/ClipStack.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Projection.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace gc {

namespace {

uint8_t toByte(float v) {
    const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

Color4F premultiplied(Color4F c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

QuadVertex corner(const Affine& toWorld, Vec2 local, float u, float v, Color4F color) {
    const Vec2 p = toWorld.apply(local);
    const Color4F c = premultiplied(color);
    return {p.x, p.y, u, v, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

// A surface drawing returns to when a render target ends.
struct Surface {
    GLint framebuffer = 0;
    // False for a target whose framebuffer belongs to a context that is gone: it takes no pixels.
    bool writable = true;
    Projection projection;
    ClipStack clips;
};

} // namespace

struct Renderer::State {
    unsigned generation = 0;
    bool ready = false;
    bool failed = false;
    QuadBatch quads;
    GLuint white = 0;
    Surface surface;
    std::vector<Surface> outer;

    // GL objects live in one context; a renderer that meets a new one makes them again.
    bool prepare() {
        if (!GpuContext::available()) {
            return false;
        }
        if (generation == GpuContext::generation() && (ready || failed)) {
            return ready;
        }
        forget();
        generation = GpuContext::generation();
        std::string error;
        if (!quads.create(error)) {
            // Said once per context: a broken driver would otherwise repeat it every draw.
            Log::error("renderer", "shader set-up failed: " + error);
            failed = true;
            return false;
        }
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        ready = true;
        applyDrawState();
        return true;
    }

    void applyDrawState() {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    void forget() {
        quads.forget();
        white = 0;
        ready = false;
        failed = false;
    }

    void destroy() {
        if (ready && GpuContext::isCurrent(generation)) {
            quads.destroy();
            glDeleteTextures(1, &white);
        }
        forget();
    }

    void applySurface() const {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(surface.framebuffer));
        const GLboolean write = surface.writable ? GL_TRUE : GL_FALSE;
        glColorMask(write, write, write, write);
        const Size px = surface.projection.pixelSize();
        glViewport(0, 0, static_cast<GLsizei>(std::lround(px.width)),
                   static_cast<GLsizei>(std::lround(px.height)));
        applyScissor();
    }

    void applyScissor() const {
        if (surface.clips.empty()) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const PixelRect r = surface.clips.top();
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, r.width, r.height);
    }
};

Renderer::Renderer() : m_state(new State()) {}

Renderer::~Renderer() {
    m_state->destroy();
    delete m_state;
}

void Renderer::setProjection(const Rect& world, Size pixelSize) {
    flush();
    m_state->surface.projection = Projection(world, pixelSize);
    m_state->surface.clips.clear();
    if (m_state->prepare()) {
        // The view's surface is whatever GL has bound now (the window's, or a caller's own).
        if (m_state->outer.empty()) {
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_state->surface.framebuffer);
        }
        m_state->applySurface();
    }
}

const Projection& Renderer::projection() const {
    return m_state->surface.projection;
}

bool Renderer::isDrawingIntoTarget() const {
    return !m_state->outer.empty();
}

void Renderer::drawTexture(const Texture& texture, const Rect& source, const Affine& toWorld, Size size,
                           Color4F tint) {
    if (!texture.isUsable() || texture.width() <= 0 || texture.height() <= 0 || !m_state->prepare()) {
        return;
    }
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    const float u0 = source.minX() / w;
    const float u1 = source.maxX() / w;
    // Texture rows count from the picture's top for images and from its bottom for render targets.
    float vTop = source.minY() / h;
    float vBottom = source.maxY() / h;
    if (texture.rowsBottomFirst()) {
        vTop = 1.0f - vTop;
        vBottom = 1.0f - vBottom;
    }
    QuadBatch& quads = m_state->quads;
    if (!quads.accepts(texture.glName())) {
        flush();
    }
    quads.add(texture.glName(), texture.isCoverageMask(),
              {corner(toWorld, {0.0f, 0.0f}, u0, vBottom, tint),
               corner(toWorld, {size.width, 0.0f}, u1, vBottom, tint),
               corner(toWorld, {size.width, size.height}, u1, vTop, tint),
               corner(toWorld, {0.0f, size.height}, u0, vTop, tint)});
    ++m_stats.quads;
    m_stats.pixelsCovered += std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) * size.width *
                             size.height * projection().pixelsPerUnitX() * projection().pixelsPerUnitY();
}

void Renderer::drawSolidRect(const Affine& toWorld, Size size, Color4F color) {
    drawGradientRect(toWorld, size, color, color);
}

void Renderer::drawGradientRect(const Affine& toWorld, Size size, Color4F top, Color4F bottom) {
    if (!m_state->prepare()) {
        return;
    }
    QuadBatch& quads = m_state->quads;
    const GLuint white = m_state->white;
    if (!quads.accepts(white)) {
        flush();
    }
    // The middle of the one white texel, so that filtering never reaches an edge.
    quads.add(white, false,
              {corner(toWorld, {0.0f, 0.0f}, 0.5f, 0.5f, bottom),
               corner(toWorld, {size.width, 0.0f}, 0.5f, 0.5f, bottom),
               corner(toWorld, {size.width, size.height}, 0.5f, 0.5f, top),
               corner(toWorld, {0.0f, size.height}, 0.5f, 0.5f, top)});
    ++m_stats.quads;
    m_stats.pixelsCovered += std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) * size.width *
                             size.height * projection().pixelsPerUnitX() * projection().pixelsPerUnitY();
}

void Renderer::drawPoints(const Affine& toWorld, const std::vector<Vec2>& points, float pointSize,
                          Color4F color) {
    if (points.empty() || pointSize <= 0.0f || !m_state->prepare()) {
        return;
    }
    QuadBatch& quads = m_state->quads;
    const GLuint white = m_state->white;
    // Points are squares of whole pixels whatever the node's scale, so their size is measured on the
    // surface. A square whose edges run exactly through pixel centres (an odd size on a whole-number
    // position, as when points mark pixel corners) would light pixels at the rasteriser's whim; a
    // sixteenth of a pixel to the right and down settles it, so the corner (x, h - y) of a surface h
    // pixels high lights column x, row y counted from the top.
    constexpr float kNudgePixels = 1.0f / 16.0f;
    const float unitsPerPixelX = 1.0f / projection().pixelsPerUnitX();
    const float unitsPerPixelY = 1.0f / projection().pixelsPerUnitY();
    const float halfX = 0.5f * pointSize * unitsPerPixelX;
    const float halfY = 0.5f * pointSize * unitsPerPixelY;
    const float nudgeX = kNudgePixels * unitsPerPixelX;
    const float nudgeY = -kNudgePixels * unitsPerPixelY;
    const Affine identity = Affine::identity();
    for (const Vec2& local : points) {
        if (!quads.accepts(white)) {
            flush();
        }
        const Vec2 p = toWorld.apply(local);
        const float left = p.x - halfX + nudgeX;
        const float right = p.x + halfX + nudgeX;
        const float bottom = p.y - halfY + nudgeY;
        const float top = p.y + halfY + nudgeY;
        quads.add(white, false,
                  {corner(identity, {left, bottom}, 0.5f, 0.5f, color),
                   corner(identity, {right, bottom}, 0.5f, 0.5f, color),
                   corner(identity, {right, top}, 0.5f, 0.5f, color),
                   corner(identity, {left, top}, 0.5f, 0.5f, color)});
    }
    m_stats.quads += static_cast<int>(points.size());
    m_stats.pixelsCovered += static_cast<double>(points.size()) * pointSize * pointSize;
}

void Renderer::pushClip(const Rect& world) {
    flush();
    Surface& surface = m_state->surface;
    surface.clips.push(ClipStack::toPixels(world, surface.projection));
    if (m_state->prepare()) {
        m_state->applyScissor();
    }
}

void Renderer::popClip() {
    flush();
    m_state->surface.clips.pop();
    if (m_state->prepare()) {
        m_state->applyScissor();
    }
}

void Renderer::beginTarget(RenderTarget& target, Color4F clearColor) {
    beginTarget(target);
    clear(clearColor);
}

void Renderer::beginTarget(RenderTarget& target) {
    flush();
    State& state = *m_state;
    state.outer.push_back(state.surface);
    Surface inner;
    inner.framebuffer = static_cast<GLint>(target.isUsable() ? target.framebufferName() : 0);
    inner.writable = target.isUsable();
    inner.projection = Projection(Rect(0.0f, 0.0f, target.size().width, target.size().height), target.size());
    state.surface = inner;
    if (state.prepare()) {
        state.applySurface();
    }
}

void Renderer::endTarget() {
    State& state = *m_state;
    if (state.outer.empty()) {
        return;
    }
    flush();
    state.surface = state.outer.back();
    state.outer.pop_back();
    if (state.prepare()) {
        state.applySurface();
    }
}

void Renderer::clear(Color4F color) {
    flush();
    if (!m_state->prepare()) {
        return;
    }
    const Color4F c = premultiplied(color);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    m_state->applyScissor();
}

void Renderer::flush() {
    QuadBatch& quads = m_state->quads;
    if (quads.empty()) {
        return;
    }
    if (!m_state->prepare()) {
        quads.forget();
        return;
    }
    if (!m_state->surface.writable) {
        // Nothing would land; the batch is dropped rather than drawn.
        quads.discard();
        return;
    }
    if (quads.flush(projection().clipTransform())) {
        ++m_stats.drawCalls;
    }
}

} // namespace gc
