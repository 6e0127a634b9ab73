#include "engine/render/Texture.h"

#include "engine/render/GpuContext.h"
#include "engine/render/Image.h"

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

namespace {

// Exactly (c * a + 127) / 255 for every colour and alpha, without a division or a branch.
void premultiplyPixels(uint8_t* rgba, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; i += 4) {
        const uint32_t a = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            const uint32_t x = rgba[i + c] * a + 128;
            rgba[i + c] = static_cast<uint8_t>((x + (x >> 8)) >> 8);
        }
    }
}

} // namespace

void Texture::premultiply(Image& image) {
    // Opaque pixels stay as they are: a background is all of them, and is passed over in one scan.
    uint8_t* pixels = image.pixels();
    const std::size_t size = image.byteSize();
    std::size_t first = 0;
    while (first < size && pixels[first + 3] == 255) {
        first += 4;
    }
    premultiplyPixels(pixels + first, size - first);
}

Texture* Texture::createCoverageMask(int width, int height, const uint8_t* coverage) {
    return makeShared<Texture>(width, height, coverage, Layout::Coverage);
}

Texture* Texture::createRenderable(int width, int height) {
    return makeShared<Texture>(width, height);
}

Texture::Texture() = default;

Texture::~Texture() {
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
    return create(width, height, nullptr);
}

bool Texture::init(int width, int height, const uint8_t* pixels, Layout layout) {
    if (width <= 0 || height <= 0 || !pixels) {
        return false;
    }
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
    m_name = name;
    m_generation = GpuContext::generation();
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ES 2 allows pictures of any size only without mipmaps and with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = m_layout == Layout::Coverage ? GL_ALPHA : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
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
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

} // namespace gc
