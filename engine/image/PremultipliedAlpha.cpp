#include "engine/image/PremultipliedAlpha.h"

#include "engine/image/Image.h"

namespace gc {

void premultiplyPixels(uint8_t* rgba, std::size_t bytes) {
    // Without a division or a branch.
    for (std::size_t i = 0; i < bytes; i += 4) {
        const uint32_t a = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            const uint32_t x = rgba[i + c] * a + 128;
            rgba[i + c] = static_cast<uint8_t>((x + (x >> 8)) >> 8);
        }
    }
}

void premultiplyAlpha(Image& image) {
    // Opaque pixels stay as they are: a background is all of them, and is passed over in one scan.
    uint8_t* pixels = image.pixels();
    const std::size_t size = image.byteSize();
    std::size_t first = 0;
    while (first < size && pixels[first + 3] == 255) {
        first += 4;
    }
    premultiplyPixels(pixels + first, size - first);
}

void straightenAlpha(Image& image) {
    uint8_t* p = image.pixels();
    for (std::size_t i = 0; i < image.byteSize(); i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255 || a == 0) {
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            const unsigned straight = (p[i + c] * 255u + a / 2) / a;
            p[i + c] = static_cast<uint8_t>(straight > 255u ? 255u : straight);
        }
    }
}

} // namespace gc
