/*
 * Holds RGBA pictures in memory and fills them from PNG or JPEG data. File decoding reads the
 * bytes and passes them to the memory decoder, which picks the format from the leading bytes.
 * Failures come back as an empty optional, so callers get a whole picture or none.
 */
#include "engine/image/Image.h"

#include "engine/image/PngFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <turbojpeg.h>

namespace gc {

namespace {

// libjpeg-turbo: a full-screen background decodes several times faster than with a portable decoder,
// and it is on the way to the first frame.
std::optional<Image> decodeJpeg(const uint8_t* data, std::size_t size) {
    // The length is passed on as unsigned long, which has 32 bits on some platforms and would cut
    // a larger size short.
    if (size > static_cast<std::size_t>(UINT32_MAX)) {
        return std::nullopt;
    }
    tjhandle decoder = tjInitDecompress();
    if (!decoder) {
        return std::nullopt;
    }
    std::optional<Image> result;
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    const auto length = static_cast<unsigned long>(size);
    // The header alone gives the size, so an oversized picture is refused before its pixels are
    // allocated.
    if (tjDecompressHeader3(decoder, data, length, &w, &h, &subsampling, &colorspace) == 0 && w > 0 &&
        h > 0 && Image::sizeAllowed(static_cast<uint64_t>(w), static_cast<uint64_t>(h))) {
        Image image(w, h);
        // A pitch of 0 means rows without padding, the layout Image uses. JPEG has no alpha, so it
        // is filled in as opaque.
        if (tjDecompress2(decoder, data, length, image.pixels(), w, 0, h, TJPF_RGBA, 0) == 0) {
            result = std::move(image);
        }
    }
    tjDestroy(decoder);
    return result;
}

} // namespace

// Negative sides count as 0 and give an empty picture. The pixel count uses the clamped members,
// which are declared, and so set, before m_pixels.
Image::Image(int width, int height)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0) {}

std::optional<Image> Image::decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeMemory(bytes);
}

std::optional<Image> Image::decodeMemory(const uint8_t* data, std::size_t size) {
    if (!data || size == 0) {
        return std::nullopt;
    }
    if (PngFile::hasSignature(data, size)) {
        return PngFile::decode(data, size);
    }
    // Whatever lacks the PNG signature is tried as JPEG, whose decoder turns down other data.
    return decodeJpeg(data, size);
}

Color4B Image::pixel(int x, int y) const {
    if (!contains(x, y)) {
        return {0, 0, 0, 0};
    }
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
    if (!contains(x, y)) {
        return;
    }
    uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::fill(Color4B color) {
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = color.r;
        m_pixels[i + 1] = color.g;
        m_pixels[i + 2] = color.b;
        m_pixels[i + 3] = color.a;
    }
}

void Image::flipRows() {
    const std::size_t stride = static_cast<std::size_t>(m_width) * 4;
    // Swaps in place, from the outer rows inward: with 5 rows, 0 and 4, then 1 and 3, while row 2
    // stays. Pictures of no rows or one are left alone.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(m_pixels.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         m_pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         m_pixels.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
    }
}

} // namespace gc
