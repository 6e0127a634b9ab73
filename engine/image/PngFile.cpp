#include "engine/image/PngFile.h"

#include "engine/image/Image.h"
#include "engine/image/PngEncoder.h"

#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace gc {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A picture the flat-area encoder shrinks at least this many times is kept as it encoded it.
constexpr std::size_t kFlatShrink = 8;

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;
} // namespace

bool PngFile::hasSignature(const uint8_t* data, std::size_t size) {
    return data && size >= sizeof(kSignature) && std::memcmp(data, kSignature, sizeof(kSignature)) == 0;
}

std::optional<Image> PngFile::decode(const uint8_t* data, std::size_t size) {
    if (!hasSignature(data, size)) {
        return std::nullopt;
    }
    Context context(spng_ctx_new(0));
    if (!context) {
        return std::nullopt;
    }
    spng_set_image_limits(context.get(), Image::kMaxSide, Image::kMaxSide);
    // Text and other ancillary chunks are not needed; a bound keeps a crafted file from ballooning.
    spng_set_chunk_limits(context.get(), 1u << 20, 1u << 22);
    spng_set_crc_action(context.get(), SPNG_CRC_USE, SPNG_CRC_USE);
    if (spng_set_png_buffer(context.get(), data, size) != 0) {
        return std::nullopt;
    }
    spng_ihdr header{};
    if (spng_get_ihdr(context.get(), &header) != 0 || !Image::sizeAllowed(header.width, header.height)) {
        return std::nullopt;
    }
    std::size_t decodedSize = 0;
    if (spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &decodedSize) != 0) {
        return std::nullopt;
    }
    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    if (decodedSize != image.byteSize()) {
        return std::nullopt;
    }
    if (spng_decode_image(context.get(), image.pixels(), decodedSize, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) !=
        0) {
        return std::nullopt;
    }
    return image;
}

std::optional<Image> PngFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes.data(), bytes.size());
}

namespace {

// Searching deflate (zlib through libspng) at its fastest level, with the sub filter: for pictures
// with gradients and photographs, which the flat-area encoder cannot shrink.
std::optional<std::vector<uint8_t>> encodeGeneral(const Image& image) {
    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        return std::nullopt;
    }
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(context.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(image.width());
    header.height = static_cast<uint32_t>(image.height());
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (spng_set_ihdr(context.get(), &header) != 0) {
        return std::nullopt;
    }
    if (spng_encode_image(context.get(), image.pixels(), image.byteSize(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0) {
        return std::nullopt;
    }
    std::size_t length = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(context.get(), &length, &error);
    if (!buffer || error != 0) {
        std::free(buffer);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + length);
    std::free(buffer);
    return bytes;
}

} // namespace

std::optional<std::vector<uint8_t>> PngFile::encode(const Image& image) {
    if (image.empty()) {
        return std::nullopt;
    }
    // Flat areas (a colored page) shrink many times over in one quick pass; anything else (a frame
    // of the game, say) is worth the searching encoder's time.
    std::vector<uint8_t> flat = PngEncoder::encodeRgba(image.pixels(), image.width(), image.height());
    if (!flat.empty() && flat.size() <= image.byteSize() / kFlatShrink) {
        return flat;
    }
    if (auto general = encodeGeneral(image)) {
        return general;
    }
    if (flat.empty()) {
        return std::nullopt;
    }
    return flat;
}

} // namespace gc
