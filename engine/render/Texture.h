#pragma once

#include "engine/base/Shared.h"
#include "engine/base/Size.h"

#include <cstdint>

namespace gc {

class Image;

// A picture on the GPU (GL ES 2 texture, RGBA8, premultiplied alpha as the renderer blends).
//
// Textures made from images keep the image's rows top first; textures that a render target draws into
// hold GL's rows bottom first, and the renderer flips its sampling for those. Made while no GL context
// exists, a texture still knows its size (so sprites lay out) but draws nothing.
class Texture : public Shared {
public:
    static Texture* createFromImage(const Image& image);
    // A picture whose colours are already premultiplied by their alpha (see premultiplyAlpha), uploaded
    // without a copy.
    static Texture* createFromPremultiplied(const Image& image);
    // A coverage mask, one byte a pixel, rows top first, uploaded as it stands: it draws as white with
    // that coverage as alpha, (a, a, a, a) premultiplied, so a tint colours it; a quarter of the bytes of
    // RGBA. The coloring canvas's regions are such masks.
    static Texture* createCoverageMask(int width, int height, const uint8_t* coverage);
    // Uninitialised content of the given size, for a render target to draw into.
    static Texture* createRenderable(int width, int height);

    Texture();
    ~Texture() override;
    bool init(const Image& image);
    bool init(int width, int height);
    enum class Layout { Rgba, Coverage };
    bool init(int width, int height, const uint8_t* pixels, Layout layout);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    bool rowsBottomFirst() const { return m_rowsBottomFirst; }
    bool isCoverageMask() const { return m_layout == Layout::Coverage; }
    // Whether the GL texture exists in the current context.
    bool isUsable() const;
    unsigned glName() const { return m_name; }
    // Linear filtering (default) or nearest-texel sampling when scaled.
    void setSmooth(bool smooth);
    bool isSmooth() const { return m_smooth; }

private:
    bool create(int width, int height, const void* premultipliedPixels);

    unsigned m_name = 0;
    unsigned m_generation = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_rowsBottomFirst = false;
    Layout m_layout = Layout::Rgba;
    bool m_smooth = true;
};

} // namespace gc
