// Picture headers that claim sizes far beyond any screen (a damaged or hostile file in the resources or
// the data folder) are refused from the header, instead of allocating gigabytes for the pixels.
#include "engine/image/Image.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gc {
namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// The signature and the header of an 8-bit RGBA PNG.
std::vector<uint8_t> signatureAndHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(out, "IHDR", header);
    return out;
}

// A complete, valid RGBA PNG of width x height transparent pixels, compressed row by row.
std::vector<uint8_t> transparentPng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = signatureAndHeader(width, height);
    z_stream z{};
    deflateInit(&z, 1);
    std::vector<uint8_t> row(1 + 4 * static_cast<std::size_t>(width), 0);
    std::vector<uint8_t> packed;
    std::vector<uint8_t> buffer(1 << 16);
    for (uint32_t y = 0; y <= height; ++y) {
        z.next_in = row.data();
        z.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            packed.insert(packed.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

// An RGBA PNG whose header claims width x height over a few bytes of data.
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = signatureAndHeader(width, height);
    const std::vector<uint8_t> row(16, 0);
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(row.size())));
    uLongf length = static_cast<uLongf>(packed.size());
    compress(packed.data(), &length, row.data(), static_cast<uLong>(row.size()));
    packed.resize(length);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

// The shipped background JPEG with its frame header rewritten to claim width x height.
std::vector<uint8_t> jpegClaiming(uint16_t width, uint16_t height) {
    std::ifstream file(GC_SOURCE_DIR "/assets/game/background.jpg", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            bytes[i + 5] = static_cast<uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<uint8_t>(height);
            bytes[i + 7] = static_cast<uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<uint8_t>(width);
            return bytes;
        }
    }
    ADD_FAILURE() << "no frame header in the background picture";
    return bytes;
}

TEST(ImageSizeLimitTest, HeadersClaimingHugePicturesAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"PNG 60000 x 60000", pngClaiming(60000, 60000)},
        {"PNG 5000 x 5000", pngClaiming(5000, 5000)},
        {"PNG one row past the pixel limit, complete", transparentPng(4096, 4097)},
        {"PNG 16385 x 1", pngClaiming(16385, 1)},
        {"JPEG 60000 x 60000", jpegClaiming(60000, 60000)},
        {"JPEG 5000 x 5000", jpegClaiming(5000, 5000)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Image::decodeMemory(c.bytes)) << c.name;
    }
}

TEST(ImageSizeLimitTest, TheLargestGamePictureIsWellWithinTheLimit) {
    const std::optional<Image> background = Image::decodeFile(GC_SOURCE_DIR "/assets/game/background.jpg");
    ASSERT_TRUE(background);
    EXPECT_LE(static_cast<std::size_t>(background->width()) * background->height() * 4, Image::kMaxPixels);
    const std::optional<Image> atTheLimit = Image::decodeMemory(transparentPng(4096, 4096));
    ASSERT_TRUE(atTheLimit);
    EXPECT_EQ(atTheLimit->height(), 4096);
}

} // namespace
} // namespace gc
