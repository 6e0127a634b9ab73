#pragma once

#include "engine/base/Color.h"
#include "engine/image/PixelAllocator.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gc {

// A picture on the CPU: RGBA with 8 bits per channel, straight (not premultiplied) alpha, rows stored
// top row first. Pixel (x, y) starts at byte 4 * (y * width + x).
class Image {
public:
    Image() = default;
    // A fully transparent picture.
    Image(int width, int height);

    // Decoded pictures are at most this many pixels (64 MB of RGBA; the largest game picture, the
    // 1800 x 1840 background, is a fifth of it) and kMaxSide on a side: a header claiming more is a broken or
    // hostile file, and is refused before its pixels are allocated.
    static constexpr std::size_t kMaxPixels = std::size_t(4096) * 4096;
    static constexpr int kMaxSide = 16384;
    static bool sizeAllowed(uint64_t width, uint64_t height) {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
               width * height <= kMaxPixels;
    }

    // PNG (any PNG colour type, converted to RGBA8) or JPEG. Nothing when the file is missing or
    // cannot be decoded. 'path' is a file path, not a resource name.
    static std::optional<Image> decodeFile(const std::string& path);
    static std::optional<Image> decodeMemory(const uint8_t* data, std::size_t size);
    static std::optional<Image> decodeMemory(const std::vector<uint8_t>& bytes) {
        return decodeMemory(bytes.data(), bytes.size());
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_pixels.empty(); }
    uint8_t* pixels() { return m_pixels.data(); }
    const uint8_t* pixels() const { return m_pixels.data(); }
    std::size_t byteSize() const { return m_pixels.size(); }

    // Outside the picture reads as transparent black and writes are ignored.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);
    void fill(Color4B color);
    // Reverses the row order (GL reads rows bottom first).
    void flipRows();

    bool operator==(const Image&) const = default;

private:
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t, PixelAllocator<uint8_t>> m_pixels;
};

} // namespace gc
