#include "engine/image/PngEncoder.h"

#include "engine/image/Adler32.h"
#include "engine/image/DeflateWriter.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace gc {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxSide = 0x7fffffff;
constexpr std::size_t kBytesPerPixel = 4;

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    out.insert(out.end(), bytes, bytes + 4);
}

// Starts a chunk: room for its length, then its type. Returns where the chunk starts.
std::size_t openChunk(std::vector<uint8_t>& out, const char (&type)[5]) {
    const std::size_t start = out.size();
    putBigEndian(out, 0);
    out.insert(out.end(), type, type + 4);
    return start;
}

// Ends the chunk that starts at 'start': its length in front, its CRC (of type and data) behind.
void closeChunk(std::vector<uint8_t>& out, std::size_t start) {
    const std::size_t length = out.size() - start - 8;
    for (int i = 0; i < 4; ++i) {
        out[start + static_cast<std::size_t>(i)] = static_cast<uint8_t>(length >> (24 - 8 * i));
    }
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + start + 4, static_cast<uInt>(length + 4));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

// How many of the first 'limit' bytes of a and b are equal, eight at a time.
std::size_t commonLength(const uint8_t* a, const uint8_t* b, std::size_t limit) {
    std::size_t n = 0;
    while (n + 8 <= limit) {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (const uint64_t differ = x ^ y; differ != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                return n + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
            } else {
                return n + static_cast<std::size_t>(std::countl_zero(differ)) / 8;
            }
        }
        n += 8;
    }
    while (n < limit && a[n] == b[n]) {
        ++n;
    }
    return n;
}

// One row of the image data: its filter type (none), then its bytes as literals and copies.
void encodeRow(DeflateWriter& out, const uint8_t* row, const uint8_t* above, std::size_t rowBytes) {
    out.literal(0);
    // In the stream, the row above starts one filter byte further back than its width.
    const int upDistance = static_cast<int>(rowBytes) + 1;
    std::size_t i = 0;
    while (i < rowBytes) {
        const std::size_t limit = std::min<std::size_t>(DeflateWriter::kMaxMatch, rowBytes - i);
        const std::size_t up = above ? commonLength(row + i, above + i, limit) : 0;
        // The pixel before: inside the row only, so the filter byte never takes part.
        const std::size_t left =
            (up < limit && i >= kBytesPerPixel) ? commonLength(row + i, row + i - kBytesPerPixel, limit) : 0;
        const std::size_t best = std::max(up, left);
        if (best >= DeflateWriter::kMinMatch) {
            out.match(static_cast<int>(best), up >= left ? upDistance : static_cast<int>(kBytesPerPixel));
            i += best;
        } else {
            out.literal(row[i]);
            ++i;
        }
    }
}

} // namespace

std::vector<uint8_t> PngEncoder::encodeRgba(const uint8_t* pixels, int width, int height) {
    std::vector<uint8_t> out;
    if (!pixels || width <= 0 || height <= 0 || static_cast<uint32_t>(width) > kMaxSide / kBytesPerPixel ||
        static_cast<uint32_t>(height) > kMaxSide) {
        return out;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
    // Flat pictures shrink some thirty times; the vector grows if this one does not.
    out.reserve(rowBytes * static_cast<std::size_t>(height) / 16 + 64);
    out.insert(out.end(), kSignature, kSignature + sizeof kSignature);

    std::size_t chunk = openChunk(out, "IHDR");
    putBigEndian(out, static_cast<uint32_t>(width));
    putBigEndian(out, static_cast<uint32_t>(height));
    const uint8_t format[5] = {8, 6, 0, 0, 0}; // 8 bits, RGBA, deflate, adaptive filters, no interlace
    out.insert(out.end(), format, format + sizeof format);
    closeChunk(out, chunk);

    chunk = openChunk(out, "IDAT");
    out.push_back(0x78); // deflate with a 32 KB window
    out.push_back(0x01); // the fastest kind, no dictionary; with 0x78 a multiple of 31
    // Copies of the row above reach back one row and its filter byte, which the window must hold.
    const bool rowsCanCopyAbove = rowBytes + 1 <= DeflateWriter::kMaxDistance;
    Adler32 adler;
    {
        DeflateWriter deflate(out);
        const uint8_t filterNone = 0;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = pixels + static_cast<std::size_t>(y) * rowBytes;
            const uint8_t* above = (y > 0 && rowsCanCopyAbove) ? row - rowBytes : nullptr;
            encodeRow(deflate, row, above, rowBytes);
            adler.update(&filterNone, 1);
            adler.update(row, rowBytes);
        }
        deflate.finish();
    }
    putBigEndian(out, adler.value());
    closeChunk(out, chunk);

    chunk = openChunk(out, "IEND");
    closeChunk(out, chunk);
    return out;
}

} // namespace gc
