#include "engine/image/DeflateWriter.h"
#include "engine/image/Image.h"
#include "engine/image/PngEncoder.h"
#include "engine/image/PngFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace gc::test {
namespace {

// zlib's own inflate, as an independent reader: raw deflate (windowBits -15) or with the zlib wrapper,
// whose Adler-32 it checks. Empty on any error.
std::optional<std::vector<uint8_t>> inflateAll(const std::vector<uint8_t>& in, int windowBits,
                                               std::size_t expectedSize) {
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK) {
        return std::nullopt;
    }
    std::vector<uint8_t> out(expectedSize + 1);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    const std::size_t produced = out.size() - z.avail_out;
    const bool consumedAll = z.avail_in == 0;
    inflateEnd(&z);
    if (result != Z_STREAM_END || !consumedAll) {
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

TEST(DeflateWriterTest, EveryLengthAndDistanceCodeInflatesToTheCopiesMeant) {
    // Enough varied literals to reach back the whole window, then a copy of every length and of
    // distances at and around every code's bounds, each checked against the bytes it should repeat.
    std::mt19937 random(7);
    std::vector<uint8_t> expected;
    std::vector<uint8_t> stream;
    DeflateWriter writer(stream);
    for (int i = 0; i < DeflateWriter::kMaxDistance; ++i) {
        const auto byte = static_cast<uint8_t>(random());
        writer.literal(byte);
        expected.push_back(byte);
    }
    const auto copy = [&](int length, int distance) {
        writer.match(length, distance);
        for (int i = 0; i < length; ++i) {
            expected.push_back(expected[expected.size() - static_cast<std::size_t>(distance)]);
        }
    };
    for (int length = DeflateWriter::kMinMatch; length <= DeflateWriter::kMaxMatch; ++length) {
        copy(length, 1 + length % 7); // short distances overlap what they write
    }
    std::vector<int> distances;
    for (int base = 1; base <= DeflateWriter::kMaxDistance; base *= 2) {
        for (const int d : {base - 1, base, base + 1, base + base / 2}) {
            if (d >= 1 && d <= DeflateWriter::kMaxDistance) {
                distances.push_back(d);
            }
        }
    }
    distances.push_back(DeflateWriter::kMaxDistance);
    for (const int d : distances) {
        copy(3 + d % 200, d);
        writer.literal(static_cast<uint8_t>(d));
        expected.push_back(static_cast<uint8_t>(d));
    }
    writer.finish();

    const auto inflated = inflateAll(stream, -15, expected.size());
    ASSERT_TRUE(inflated.has_value());
    EXPECT_TRUE(*inflated == expected);
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The file's chunks in order, each with its CRC checked; empty when the file is not well formed.
std::vector<Chunk> chunksOf(const std::vector<uint8_t>& file) {
    std::vector<Chunk> chunks;
    if (!PngFile::hasSignature(file.data(), file.size())) {
        return {};
    }
    std::size_t at = 8;
    while (at + 12 <= file.size()) {
        const uint32_t length = bigEndian(&file[at]);
        if (at + 12 + length > file.size()) {
            return {};
        }
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), &file[at + 4], length + 4);
        if (crc != bigEndian(&file[at + 8 + length])) {
            return {};
        }
        chunks.push_back({std::string(reinterpret_cast<const char*>(&file[at + 4]), 4),
                          std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                               file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length))});
        at += 12 + length;
    }
    return at == file.size() ? chunks : std::vector<Chunk>{};
}

struct Picture {
    const char* name;
    int width;
    int height;
    // Paints the picture; gets a seeded random source for pictures that want one.
    std::function<void(Image&, std::mt19937&)> paint;
};

void PrintTo(const Picture& p, std::ostream* out) {
    *out << p.name << " " << p.width << " x " << p.height;
}

void flat(Image& image, std::mt19937&) {
    image.fill({30, 144, 255, 255});
}

void noise(Image& image, std::mt19937& random) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const auto v = static_cast<uint32_t>(random());
            image.setPixel(x, y,
                           {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                            static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)});
        }
    }
}

// Flat areas of random sizes and colors, rows that repeat the one above with a few changes, single
// odd pixels, transparent stretches: what a colored page is made of, in every proportion.
void patches(Image& image, std::mt19937& random) {
    const auto color = [&] {
        const auto v = static_cast<uint32_t>(random());
        return Color4B{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                       (v >> 24) < 64 ? uint8_t{0} : uint8_t{255}};
    };
    for (int y = 0; y < image.height(); ++y) {
        const bool repeat = y > 0 && random() % 3 != 0;
        int x = 0;
        while (x < image.width()) {
            const int run = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 400 : 6));
            const Color4B c = color();
            for (int i = 0; i < run && x < image.width(); ++i, ++x) {
                image.setPixel(x, y, repeat && random() % 50 != 0 ? image.pixel(x, y - 1) : c);
            }
        }
    }
}

// Runs that end just before, at and just after the longest copy, in pixels of four bytes.
void longRuns(Image& image, std::mt19937&) {
    int x = 0;
    int run = 63;
    uint8_t shade = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int i = 0; i < image.width(); ++i) {
            if (++x > run) {
                x = 0;
                run = run == 63 ? 64 : run == 64 ? 65 : 63;
                shade = static_cast<uint8_t>(shade + 40);
            }
            image.setPixel(i, y, {shade, 0, static_cast<uint8_t>(255 - shade), 255});
        }
    }
}

// Every row the same except one pixel that moves: copies from the row above all the way.
void repeatedRows(Image& image, std::mt19937&) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y,
                           x == (y * 7) % image.width() ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 0, 0});
        }
    }
}

class PngEncoderTest : public ::testing::TestWithParam<Picture> {};

TEST_P(PngEncoderTest, DecodesToTheSamePixelsWithEveryChecksumRight) {
    const Picture& p = GetParam();
    Image image(p.width, p.height);
    std::mt19937 random(11);
    p.paint(image, random);

    const std::vector<uint8_t> file = PngEncoder::encodeRgba(image.pixels(), p.width, p.height);
    const std::vector<Chunk> chunks = chunksOf(file);
    ASSERT_EQ(chunks.size(), 3u);
    ASSERT_EQ(chunks[0].type, "IHDR");
    ASSERT_EQ(chunks[1].type, "IDAT");
    ASSERT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    ASSERT_EQ(chunks[0].data.size(), 13u);
    EXPECT_EQ(bigEndian(&chunks[0].data[0]), static_cast<uint32_t>(p.width));
    EXPECT_EQ(bigEndian(&chunks[0].data[4]), static_cast<uint32_t>(p.height));
    EXPECT_EQ(std::vector<uint8_t>(chunks[0].data.begin() + 8, chunks[0].data.end()),
              (std::vector<uint8_t>{8, 6, 0, 0, 0}));

    // The image data: each row its filter type (none) and its bytes, under a checked Adler-32.
    const std::size_t rowBytes = static_cast<std::size_t>(p.width) * 4;
    const auto raw = inflateAll(chunks[1].data, 15, (rowBytes + 1) * static_cast<std::size_t>(p.height));
    ASSERT_TRUE(raw.has_value());
    ASSERT_EQ(raw->size(), (rowBytes + 1) * static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = raw->data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        ASSERT_EQ(row[0], 0) << "row " << y;
        ASSERT_EQ(std::memcmp(row + 1, image.pixels() + static_cast<std::size_t>(y) * rowBytes, rowBytes), 0)
            << "row " << y;
    }

    // And the decoder the game reads its pictures with.
    const std::optional<Image> decoded = PngFile::decode(file.data(), file.size());
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->byteSize(), image.byteSize());
    EXPECT_EQ(std::memcmp(decoded->pixels(), image.pixels(), image.byteSize()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngEncoderTest,
    ::testing::Values(Picture{"OnePixel", 1, 1, flat}, Picture{"NarrowerThanACopy", 2, 3, noise},
                      Picture{"FlatPage", 491, 640, flat}, Picture{"Noise", 37, 23, noise},
                      Picture{"Patches", 491, 200, patches},
                      Picture{"RunsAroundTheLongestCopy", 300, 40, longRuns},
                      Picture{"RepeatedRows", 97, 50, repeatedRows},
                      // The widest rows whose row above still lies inside the window, and the first not.
                      Picture{"WidestRowsCopiedFromAbove", 8191, 4, patches},
                      Picture{"RowsTooWideToCopyFromAbove", 8192, 4, patches}),
    [](const ::testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

TEST(PngEncoderSizeTest, FlatAreasShrinkToCopies) {
    Image page(491, 640);
    page.fill({255, 255, 255, 255});
    const std::vector<uint8_t> file = PngEncoder::encodeRgba(page.pixels(), page.width(), page.height());
    ASSERT_FALSE(file.empty());
    // 1.26 MB of pixels: a row goes as eight copies from the row above, some 24 bytes.
    EXPECT_LT(file.size(), page.byteSize() / 64);
}

// The game's encoding keeps the quick encoder's file for flat pictures and takes the searching one's for
// the rest (a frame with gradients), which the quick one hardly shrinks.
TEST(PngEncoderSizeTest, PicturesThatAreNotFlatGoThroughTheSearchingEncoder) {
    Image page(491, 640);
    page.fill({30, 144, 255, 255});
    Image gradient(256, 256);
    for (int y = 0; y < gradient.height(); ++y) {
        for (int x = 0; x < gradient.width(); ++x) {
            gradient.setPixel(
                x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255});
        }
    }
    for (const Image* picture : {&page, &gradient}) {
        const std::vector<uint8_t> quick =
            PngEncoder::encodeRgba(picture->pixels(), picture->width(), picture->height());
        const std::optional<std::vector<uint8_t>> chosen = PngFile::encode(*picture);
        ASSERT_TRUE(chosen.has_value());
        if (picture == &page) {
            EXPECT_EQ(*chosen, quick);
        } else {
            EXPECT_LT(chosen->size(), quick.size() / 4);
        }
        const std::optional<Image> decoded = PngFile::decode(chosen->data(), chosen->size());
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::memcmp(decoded->pixels(), picture->pixels(), picture->byteSize()), 0);
    }
}

TEST(PngEncoderSizeTest, NoPictureGivesNoFile) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_TRUE(PngEncoder::encodeRgba(nullptr, 1, 1).empty());
    EXPECT_TRUE(PngEncoder::encodeRgba(pixel, 0, 1).empty());
    EXPECT_TRUE(PngEncoder::encodeRgba(pixel, 1, -1).empty());
}

} // namespace
} // namespace gc::test
