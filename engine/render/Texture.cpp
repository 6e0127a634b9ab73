/*
 * Uploads pixels into a GL texture and remembers which context generation its name belongs to.
 * Each factory leads to an init variant, which checks the input and settles layout or row order
 * before create does the upload. Without a context create still succeeds but records only the
 * size, and isUsable stays false.
 */
#include "engine/render/Texture.h"

#include "engine/image/Image.h"
#include "engine/image/PremultipliedAlpha.h"
#include "engine/render/GpuContext.h"

#include <GLES2/gl2.h>

#include <vector>

namespace gc {

Texture* Texture::createFromImage(const Image& image) {
    return makeShared<Texture>(image);
}

Texture* Texture::createFromPremultiplied(const Image& image) {
    if (image.empty()) {
        return nullptr;
    }
    return makeShared<Texture>(image.width(), image.height(), image.pixels(), Layout::Rgba);
}

Texture* Texture::createCoverageMask(int width, int height, const uint8_t* coverage) {
    return makeShared<Texture>(width, height, coverage, Layout::Coverage);
}

Texture* Texture::createRenderable(int width, int height) {
    return makeShared<Texture>(width, height);
}

Texture::Texture() = default;

Texture::~Texture() {
    // A name from a lost context may by now denote another texture in the new one, so only a
    // current name is deleted.
    if (isUsable()) {
        const GLuint name = m_name;
        glDeleteTextures(1, &name);
    }
}

bool Texture::init(const Image& image) {
    if (image.empty()) {
        return false;
    }
    // The renderer blends premultiplied colours, which keeps edges right when drawing into a
    // transparent render target. Opaque pictures (backgrounds) are the same either way and go up
    // without a copy: at full-screen sizes the copy is most of the loading time.
    const uint8_t* pixels = image.pixels();
    const std::size_t size = image.byteSize();
    // Alpha is the fourth byte of each pixel. If the second pixel is the first translucent one,
    // the search stops at 7 and premultiplying starts at byte 4; the opaque pixels before it would
    // not change.
    std::size_t firstTranslucent = 3;
    while (firstTranslucent < size && pixels[firstTranslucent] == 255) {
        firstTranslucent += 4;
    }
    if (firstTranslucent >= size) {
        return create(image.width(), image.height(), pixels);
    }
    std::vector<uint8_t> premultiplied(pixels, pixels + size);
    premultiplyPixels(premultiplied.data() + (firstTranslucent - 3), size - (firstTranslucent - 3));
    return create(image.width(), image.height(), premultiplied.data());
}

bool Texture::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    m_rowsBottomFirst = true;
    // Null pixels reserve storage without filling it, so the content is undefined until something
    // clears or draws it.
    return create(width, height, nullptr);
}

bool Texture::init(int width, int height, const uint8_t* pixels, Layout layout) {
    if (width <= 0 || height <= 0 || !pixels) {
        return false;
    }
    // Must be set before create, which picks the GL format from it.
    m_layout = layout;
    return create(width, height, pixels);
}

bool Texture::create(int width, int height, const void* pixels) {
    m_width = width;
    m_height = height;
    if (!GpuContext::available()) {
        return true;
    }
    while (glGetError() != GL_NO_ERROR) {
        // Errors of earlier calls are not this texture's.
    }
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width > maxSide || height > maxSide) {
        return false;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        return false;
    }
    // Stored before the upload, so that the destructor frees the name if the upload fails and
    // setSmooth below finds the texture usable.
    m_name = name;
    m_generation = GpuContext::generation();
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are packed without padding. With GL's default alignment of 4, a mask 5 pixels wide
    // would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ES 2 allows pictures of any size only without mipmaps and with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = m_layout == Layout::Coverage ? GL_ALPHA : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    setSmooth(m_smooth);
    return glGetError() == GL_NO_ERROR;
}

bool Texture::isUsable() const {
    return m_name != 0 && GpuContext::isCurrent(m_generation);
}

void Texture::setSmooth(bool smooth) {
    m_smooth = smooth;
    if (!isUsable()) {
        return;
    }
    // Neither filter uses mipmaps, as only level 0 is uploaded.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

} // namespace gc
