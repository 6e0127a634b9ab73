#pragma once

#include <cstdint>
#include <vector>

namespace gc {

// Writes a deflate stream (RFC 1951) of a single final block with the fixed Huffman codes, from
// literals and back-references the caller chooses. The fixed codes need no table in the stream and no
// second pass over the data, which keeps an encoder that finds its own matches to one quick scan.
class DeflateWriter {
public:
    static constexpr int kMinMatch = 3;
    static constexpr int kMaxMatch = 258;
    static constexpr int kMaxDistance = 32768;

    // Appends to 'out', which must outlive the writer.
    explicit DeflateWriter(std::vector<uint8_t>& out);

    void literal(uint8_t byte) {
        const Code& c = codes().literal[byte];
        put(c.bits, c.count);
    }
    // Repeats 'length' bytes (kMinMatch..kMaxMatch) that start 'distance' bytes back
    // (1..kMaxDistance); the copy may overlap what it writes, as in deflate.
    void match(int length, int distance) {
        const Code& l = codes().length[length];
        put(l.bits, l.count);
        const Code d = distanceCode(distance);
        put(d.bits, d.count);
    }
    // Ends the block and pads the last byte. Nothing may be written after it.
    void finish();

private:
    // A code with its extra bits, ready for the stream: 'count' bits, the first one lowest.
    struct Code {
        uint32_t bits = 0;
        int count = 0;
    };
    struct Tables {
        Code literal[256];
        Code length[kMaxMatch + 1];
        Code endOfBlock;
        uint32_t distanceSymbol[30];
    };
    static const Tables& codes();
    static Code distanceCode(int distance);

    void put(uint32_t bits, int count) {
        m_bits |= static_cast<uint64_t>(bits) << m_count;
        m_count += count;
        if (m_count >= 32) {
            flushWord();
        }
    }
    void flushWord();

    std::vector<uint8_t>& m_out;
    uint64_t m_bits = 0;
    int m_count = 0;
};

} // namespace gc
