#pragma once

#include <cstddef>
#include <cstdint>

namespace gc {

// The Adler-32 checksum that ends a zlib stream, fed in pieces. Sums sixteen bytes at a time in
// separate lanes that the compiler turns into vector code, and reduces modulo 65521 only once per
// few thousand bytes: several times faster than summing byte by byte.
class Adler32 {
public:
    void update(const uint8_t* data, std::size_t size);
    uint32_t value() const { return (m_b << 16) | m_a; }

private:
    void updateBlock(const uint8_t* data, std::size_t size);

    uint32_t m_a = 1;
    uint32_t m_b = 0;
};

} // namespace gc
