#include "engine/image/Adler32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace gc::test {
namespace {

uint32_t zlibAdler(const std::vector<uint8_t>& data) {
    return static_cast<uint32_t>(
        adler32(adler32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size())));
}

// Lengths around the lane width and the block after which the sums are reduced, in random bytes and in
// bytes of 255 (the largest sums), whole and fed in uneven pieces.
TEST(Adler32Test, MatchesZlibForAnyLengthAndAnySplit) {
    std::mt19937 random(3);
    for (const std::size_t length : {0, 1, 15, 16, 17, 5535, 5536, 5537, 5552, 5553, 11104, 100003}) {
        for (const bool full : {false, true}) {
            std::vector<uint8_t> data(length, 255);
            if (!full) {
                for (uint8_t& byte : data) {
                    byte = static_cast<uint8_t>(random());
                }
            }
            Adler32 whole;
            whole.update(data.data(), data.size());
            EXPECT_EQ(whole.value(), zlibAdler(data)) << length << (full ? " bytes of 255" : " random bytes");

            Adler32 pieces;
            std::size_t at = 0;
            while (at < data.size()) {
                const std::size_t n = std::min<std::size_t>(data.size() - at, 1 + random() % 7000);
                pieces.update(data.data() + at, n);
                at += n;
            }
            EXPECT_EQ(pieces.value(), zlibAdler(data)) << length << " in pieces";
        }
    }
}

} // namespace
} // namespace gc::test
