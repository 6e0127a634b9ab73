#include "engine/image/Adler32.h"

#include <algorithm>

namespace gc {

namespace {
constexpr uint32_t kModulus = 65521;
// The most bytes after which the lane sums still fit 32 bits (a multiple of the lane count).
constexpr std::size_t kBlock = 5552 / 16 * 16;
constexpr std::size_t kLanes = 16;
} // namespace

void Adler32::update(const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const std::size_t n = std::min(size, kBlock);
        updateBlock(data, n);
        data += n;
        size -= n;
    }
}

void Adler32::updateBlock(const uint8_t* data, std::size_t size) {
    // Over groups g of sixteen bytes b[g][k], with n bytes in all and G groups:
    //   a' = a + sum of all bytes
    //   b' = b + n a + sum over g, k of (16 (G - g) - k) b[g][k]
    // Lane k keeps run[k], the sum of its bytes so far, and acc[k], the sum of those running sums,
    // which counts every byte once for each group from its own to the last: G - g times.
    const std::size_t groups = size / kLanes;
    uint32_t run[kLanes] = {};
    uint32_t acc[kLanes] = {};
    for (std::size_t g = 0; g < groups; ++g) {
        const uint8_t* group = data + g * kLanes;
        for (std::size_t k = 0; k < kLanes; ++k) {
            run[k] += group[k];
            acc[k] += run[k];
        }
    }
    uint64_t a = m_a;
    uint64_t b = m_b + static_cast<uint64_t>(groups * kLanes) * m_a;
    for (std::size_t k = 0; k < kLanes; ++k) {
        a += run[k];
        b += kLanes * static_cast<uint64_t>(acc[k]) - k * static_cast<uint64_t>(run[k]);
    }
    // The bytes that fill no group, one at a time.
    for (std::size_t i = groups * kLanes; i < size; ++i) {
        a += data[i];
        b += a;
    }
    m_a = static_cast<uint32_t>(a % kModulus);
    m_b = static_cast<uint32_t>(b % kModulus);
}

} // namespace gc
