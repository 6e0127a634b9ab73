/*
 * Lets nodes be drawn into a texture through a framebuffer, then shown as a sprite, read back or
 * saved. Drawing runs from a begin call through draw() to end(), with m_renderer set for just that
 * span; render() does all three. The framebuffer name is stored with the context generation it was
 * made in, and isUsable() checks both before GL touches it. Reading back gives a top-down image
 * with straight alpha.
 */
#include "engine/render/RenderTarget.h"

#include "engine/base/FrameHost.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/PngFileWriter.h"
#include "engine/image/PremultipliedAlpha.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <GLES2/gl2.h>

#include <utility>

namespace gc {

RenderTarget* RenderTarget::create(int width, int height) {
    return makeShared<RenderTarget>(width, height);
}

RenderTarget::RenderTarget() = default;

RenderTarget::~RenderTarget() {
    // A framebuffer whose context is gone must not be deleted: its number may by now name another
    // object in a newer context.
    if (isUsable()) {
        const GLuint name = m_framebuffer;
        glDeleteFramebuffers(1, &name);
    }
}

bool RenderTarget::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    m_width = width;
    m_height = height;
    m_texture = Texture::createRenderable(width, height);
    if (!m_texture) {
        return false;
    }
    // Without a context the target still initialises but has no framebuffer. isUsable() then stays
    // false, so begin calls fail and readImage() returns an empty image.
    if (!GpuContext::available() || !m_texture->isUsable()) {
        return true;
    }
    // Sharp pixels when shown at its own size, as a saved picture would look.
    m_texture->setSmooth(false);
    // init() may run while another framebuffer is being drawn to, so the current binding is saved
    // here and restored on success and failure alike.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->glName(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // A new texture holds whatever the driver left there; the target starts transparent.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        // glClear obeys the scissor box and the colour mask. Either could leave part of the
        // texture uncleared, so both are lifted for the clear and then put back.
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        glDeleteFramebuffers(1, &name);
        return false;
    }
    m_framebuffer = name;
    m_generation = GpuContext::generation();
    return true;
}

namespace {
Renderer* frameRenderer() {
    const FrameHost* host = FrameHost::current();
    // A missing host and a host with no renderer both give null, which startDrawing() turns into
    // false.
    return host ? host->renderer() : nullptr;
}
} // namespace

bool RenderTarget::isUsable() const {
    return m_framebuffer != 0 && GpuContext::isCurrent(m_generation);
}

bool RenderTarget::beginWithClear(Color4F clear) {
    return startDrawing(frameRenderer(), &clear);
}

bool RenderTarget::beginWithClear(Renderer& renderer, Color4F clear) {
    return startDrawing(&renderer, &clear);
}

bool RenderTarget::begin() {
    return startDrawing(frameRenderer(), nullptr);
}

bool RenderTarget::begin(Renderer& renderer) {
    return startDrawing(&renderer, nullptr);
}

// A null 'clear' starts drawing without passing a clear colour on to the renderer.
bool RenderTarget::startDrawing(Renderer* renderer, const Color4F* clear) {
    if (m_renderer) {
        // Already drawing: a second begin would unbalance the renderer's target stack.
        return false;
    }
    if (!renderer || !isUsable()) {
        return false;
    }
    // Remembered so that draw() and end() use the same renderer as the begin call.
    m_renderer = renderer;
    if (clear) {
        renderer->beginTarget(*this, *clear);
    } else {
        renderer->beginTarget(*this);
    }
    return true;
}

void RenderTarget::draw(Node& node) {
    // Outside a begin/end pair this does nothing. The node is visited with the identity transform
    // and full opacity, so what its parents would add is left out.
    if (m_renderer) {
        node.visit(*m_renderer, Affine::identity(), 1.0f);
    }
}

void RenderTarget::end() {
    // The member is emptied as it is read, so a second end() cannot close a target that someone
    // else began.
    if (Renderer* renderer = std::exchange(m_renderer, nullptr)) {
        renderer->endTarget();
    }
}

bool RenderTarget::render(Node& node, Color4F clear) {
    if (!beginWithClear(clear)) {
        return false;
    }
    draw(node);
    end();
    return true;
}

Image RenderTarget::readImage() const {
    if (!isUsable()) {
        return {};
    }
    Image image(m_width, m_height);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Rows must arrive without padding. At width 3 a row is 12 bytes, and a pack alignment of 8
    // left by other code would stretch it to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL hands the bottom row first.
    image.flipRows();
    // Framebuffer rows hold premultiplied colour; pictures on the CPU keep straight alpha.
    straightenAlpha(image);
    return image;
}

void RenderTarget::saveToFile(const std::string& path, SaveDone done) {
    // The write may run after this call returns, so the handle keeps the target alive until then.
    Handle<RenderTarget> self(this);
    auto write = [self, path, done = std::move(done)]() {
        std::string error;
        const bool ok = self->writeToFile(path, &error);
        if (done) {
            done(ok, path, error);
        }
    };
    FrameHost* host = FrameHost::current();
    // With a renderer the write is handed to runAfterRender(); without one it goes to the
    // main-thread queue.
    if (!host) {
        Log::error("render", "no frame to save " + path + " in");
    } else if (host->renderer()) {
        host->runAfterRender([write = std::move(write)](Renderer&) { write(); });
    } else {
        host->postToMainThread(std::move(write));
    }
}

bool RenderTarget::writeToFile(const std::string& path, std::string* error) const {
    const Image image = readImage();
    // An unusable target reads as an empty image, so this stops before the path is touched.
    // 'error' may be null.
    if (image.empty()) {
        if (error) {
            *error = "the off-screen picture cannot be read";
        }
        return false;
    }
    return PngFileWriter::write(path, image, error);
}

Sprite* RenderTarget::sprite() {
    // Made on first use and then shared by later calls. It shows the target's own texture, so
    // later drawing into the target appears in it without a copy.
    if (!m_sprite) {
        m_sprite = Sprite::createWithTexture(m_texture.get());
    }
    return m_sprite.get();
}

} // namespace gc
