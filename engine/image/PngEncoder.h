#pragma once

#include <cstdint>
#include <vector>

namespace gc {

// Encodes RGBA8 pictures as PNG files quickly, for pictures made of flat areas such as a colored page:
// rows go unfiltered, and each stretch is sent as a copy of the pixel before it or of the row above
// when that holds for at least three bytes, else byte by byte, all in one deflate block with the fixed
// codes. One scan of the picture, no search: a colored page encodes several times faster than a
// general deflate at its fastest level, into a file of a similar size. Any PNG decoder reads the result.
class PngEncoder {
public:
    // 'pixels' holds 'height' rows of 'width' RGBA pixels, top row first, without gaps. Empty when
    // the size is not positive or larger than PNG allows.
    static std::vector<uint8_t> encodeRgba(const uint8_t* pixels, int width, int height);
};

} // namespace gc
