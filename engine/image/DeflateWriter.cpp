#include "engine/image/DeflateWriter.h"

#include <bit>

namespace gc {

namespace {

// Huffman codes go into the stream first bit first, while the stream packs bits from the lowest.
uint32_t reversed(uint32_t code, int count) {
    uint32_t out = 0;
    for (int i = 0; i < count; ++i) {
        out = (out << 1) | ((code >> i) & 1u);
    }
    return out;
}

} // namespace

DeflateWriter::DeflateWriter(std::vector<uint8_t>& out) : m_out(out) {
    put(1, 1); // the final block
    put(1, 2); // with the fixed codes
}

const DeflateWriter::Tables& DeflateWriter::codes() {
    static const Tables tables = [] {
        Tables t;
        // The fixed literal/length alphabet: 0-143 in 8 bits from 0x30, 144-255 in 9 bits from 0x190,
        // 256-279 in 7 bits from 0, 280-287 in 8 bits from 0xc0.
        const auto symbol = [](int s) -> Code {
            if (s < 144) {
                return {reversed(static_cast<uint32_t>(0x30 + s), 8), 8};
            }
            if (s < 256) {
                return {reversed(static_cast<uint32_t>(0x190 + s - 144), 9), 9};
            }
            if (s < 280) {
                return {reversed(static_cast<uint32_t>(s - 256), 7), 7};
            }
            return {reversed(static_cast<uint32_t>(0xc0 + s - 280), 8), 8};
        };
        for (int b = 0; b < 256; ++b) {
            t.literal[b] = symbol(b);
        }
        t.endOfBlock = symbol(256);
        for (int length = kMinMatch; length <= kMaxMatch; ++length) {
            // Lengths 3-10 have a code each; then every four codes double the span with one more extra
            // bit; 258 has a code of its own.
            const int l = length - kMinMatch;
            int s = 257 + l;
            int extraBits = 0;
            uint32_t extra = 0;
            if (length == kMaxMatch) {
                s = 285;
            } else if (l >= 8) {
                const int k = std::bit_width(static_cast<unsigned>(l)) - 1;
                extraBits = k - 2;
                s = 257 + 4 * (k - 1) + ((l >> extraBits) & 3);
                extra = static_cast<uint32_t>(l) & ((1u << extraBits) - 1);
            }
            const Code c = symbol(s);
            t.length[length] = {c.bits | (extra << c.count), c.count + extraBits};
        }
        // Distance symbols are all five bits.
        for (uint32_t d = 0; d < 30; ++d) {
            t.distanceSymbol[d] = reversed(d, 5);
        }
        return t;
    }();
    return tables;
}

DeflateWriter::Code DeflateWriter::distanceCode(int distance) {
    // Distances 1-4 have a code each; then every two codes double the span with one more extra bit.
    const auto d = static_cast<unsigned>(distance - 1);
    if (d < 4) {
        return {codes().distanceSymbol[d], 5};
    }
    const int k = std::bit_width(d) - 1;
    const int extraBits = k - 1;
    const auto code = static_cast<uint32_t>(2 * k) + ((d >> extraBits) & 1u);
    const uint32_t extra = d & ((1u << extraBits) - 1);
    return {codes().distanceSymbol[code] | (extra << 5), 5 + extraBits};
}

void DeflateWriter::flushWord() {
    const auto word = static_cast<uint32_t>(m_bits);
    const uint8_t bytes[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                              static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
    m_out.insert(m_out.end(), bytes, bytes + 4);
    m_bits >>= 32;
    m_count -= 32;
}

void DeflateWriter::finish() {
    put(codes().endOfBlock.bits, codes().endOfBlock.count);
    while (m_count > 0) {
        m_out.push_back(static_cast<uint8_t>(m_bits));
        m_bits >>= 8;
        m_count -= 8;
    }
    m_count = 0;
    m_bits = 0;
}

} // namespace gc
