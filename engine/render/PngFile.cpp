/*
 * Converts between PNG bytes and RGBA images, using spng to decode and PngEncoder to encode. A
 * file is read whole into memory and then takes the same path as bytes from elsewhere: signature,
 * header, size check, pixels. A failure at any of these steps gives an empty optional, never a
 * partly decoded picture.
 */
#include "engine/render/PngFile.h"

#include "engine/render/Image.h"
#include "engine/render/PngEncoder.h"

#include <spng.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace gc {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// At this limit a square picture takes 16384 * 16384 * 4 bytes, which is 1 GiB.
constexpr uint32_t kMaxSide = 16384;

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;
} // namespace

bool PngFile::hasSignature(const uint8_t* data, std::size_t size) {
    // The size is tested before memcmp, so null, empty or short input is refused without reading
    // past its end.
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
    // The limits are set before the header is read, so an oversized picture is refused before its
    // pixels are allocated.
    spng_set_image_limits(context.get(), kMaxSide, kMaxSide);
    // Text and other ancillary chunks are not needed; a bound keeps a crafted file from ballooning.
    spng_set_chunk_limits(context.get(), 1u << 20, 1u << 22);
    spng_set_crc_action(context.get(), SPNG_CRC_USE, SPNG_CRC_USE);
    if (spng_set_png_buffer(context.get(), data, size) != 0) {
        return std::nullopt;
    }
    spng_ihdr header{};
    if (spng_get_ihdr(context.get(), &header) != 0) {
        return std::nullopt;
    }
    std::size_t decodedSize = 0;
    if (spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &decodedSize) != 0) {
        return std::nullopt;
    }
    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    // spng is told the buffer holds decodedSize bytes, so the image must really have that many. A
    // 3 by 2 picture needs 3 * 2 * 4 = 24.
    if (decodedSize != image.byteSize()) {
        return std::nullopt;
    }
    // SPNG_DECODE_TRNS applies the tRNS chunk; without it, transparency stored there would be
    // lost.
    if (spng_decode_image(context.get(), image.pixels(), decodedSize, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) {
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

std::optional<std::vector<uint8_t>> PngFile::encode(const Image& image) {
    if (image.empty()) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes = PngEncoder::encodeRgba(image.pixels(), image.width(), image.height());
    if (bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace gc
