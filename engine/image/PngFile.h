#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gc {

class Image;

// PNG decoding and encoding of RGBA8 pictures with alpha, through libspng and our own PngEncoder.
class PngFile {
public:
    static bool hasSignature(const uint8_t* data, std::size_t size);
    // Any PNG colour type and bit depth, converted to RGBA8 (transparency chunks applied).
    static std::optional<Image> decode(const uint8_t* data, std::size_t size);
    static std::optional<Image> read(const std::string& path);
    // Tuned for speed over size: saving happens inside a frame. Always RGBA8. Pictures of flat areas
    // (colored pages) go through PngEncoder; others through libspng's searching deflate.
    static std::optional<std::vector<uint8_t>> encode(const Image& image);
};

} // namespace gc
