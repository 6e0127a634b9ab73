/*
 * Checks the tables of a TrueType file against its real length, so that stb_truetype does not
 * follow offsets or counts out of the data. prepare() validates the directory first, because
 * findTable and the slices taken from it do no bounds checks of their own; then come the required
 * tables, the glyph outlines and the character map, where a failure refuses the font. Damaged kern
 * and GPOS tables are merely hidden, since text can be laid out without them. Edits are made in
 * place and never resize the vector, so the Bytes views into it stay valid throughout.
 */
#include "engine/ui/FontTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace gc {

namespace {

// Composite glyphs nest; deeper than this is a broken or hostile font (real ones use one or two).
constexpr int kMaxCompositeDepth = 8;
// stb_truetype keeps outline points as 16-bit integers.
constexpr double kMaxCoordinate = 32767.0;

// Where a table lies, counted from the start of the file. The values come straight from the
// directory and may be used for slicing only after checkDirectory has accepted them.
struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::size_t record = 0; // where the table's entry in the directory starts
    bool found = false;
};

// A view of big-endian data that it does not own. The reading and slicing methods do not check
// their range: has() must have covered it before.
class Bytes {
public:
    explicit Bytes(const std::vector<uint8_t>& bytes) : m_data(bytes.data()), m_size(bytes.size()) {}
    Bytes(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t size() const { return m_size; }
    bool has(std::size_t offset, uint64_t length) const {
        // Subtracting instead of adding keeps huge values from wrapping round. With size 100,
        // offset 90 and length 20, the test is 20 <= 10 and fails; the first half keeps the
        // subtraction itself from going below zero.
        return offset <= m_size && length <= m_size - offset;
    }
    uint8_t u8(std::size_t at) const { return m_data[at]; }
    uint16_t u16(std::size_t at) const { return static_cast<uint16_t>(m_data[at] << 8 | m_data[at + 1]); }
    int16_t s16(std::size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(std::size_t at) const { return static_cast<uint32_t>(u16(at)) << 16 | u16(at + 2); }
    Bytes slice(const Span& span) const { return part(span.offset, span.length); }
    Bytes part(std::size_t offset, std::size_t length) const { return {m_data + offset, length}; }
    Bytes from(std::size_t offset) const { return {m_data + offset, m_size - offset}; }

private:
    const uint8_t* m_data;
    std::size_t m_size;
};

// The first directory entry of each tag, as stb_truetype finds them.
std::optional<Span> findTable(const Bytes& font, std::string_view tag) {
    // Needs a directory that checkDirectory accepted, as the count and the records are read
    // without further tests. Records of 16 bytes follow a 12-byte header, so the third starts at
    // 44.
    const std::size_t count = font.u16(4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        bool same = true;
        for (std::size_t k = 0; k < 4; ++k) {
            same = same && font.u8(record + k) == static_cast<uint8_t>(tag[k]);
        }
        if (same) {
            return Span{font.u32(record + 8), font.u32(record + 12), record, true};
        }
    }
    return std::nullopt;
}

bool checkDirectory(const Bytes& font) {
    if (font.size() < 12 || (font.u32(0) != 0x00010000u && font.u32(0) != 0x74727565u /* "true" */)) {
        return false;
    }
    const std::size_t count = font.u16(4);
    if (!font.has(12, 16 * static_cast<uint64_t>(count))) {
        return false;
    }
    // Every entry is tested, also those of tables that are not used here, so any span findTable
    // returns lies inside the file.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (!font.has(font.u32(record + 8), font.u32(record + 12))) {
            return false;
        }
    }
    return true;
}

// Glyph g occupies the bytes from starts[g] up to starts[g + 1]; two equal offsets mean a glyph
// without an outline.
struct Glyphs {
    Bytes glyf;
    std::vector<uint32_t> starts; // numGlyphs + 1 offsets into glyf
};

std::optional<Glyphs> readLocations(const Bytes& font, const Span& loca, const Span& glyf, int count,
                                    bool longOffsets) {
    const Bytes table = font.slice(loca);
    const std::size_t entry = longOffsets ? 4 : 2;
    if (!table.has(0, entry * (static_cast<uint64_t>(count) + 1))) {
        return std::nullopt;
    }
    Glyphs glyphs{font.slice(glyf), {}};
    glyphs.starts.reserve(static_cast<std::size_t>(count) + 1);
    for (std::size_t g = 0; g <= static_cast<std::size_t>(count); ++g) {
        // The short form stores half the offset, so an entry of 0x0120 means byte 0x0240.
        const uint32_t at = longOffsets ? table.u32(g * 4) : table.u16(g * 2) * 2u;
        // Offsets that never fall and never pass the end of glyf let the outline check subtract
        // neighbours and slice without another test.
        if (at > glyf.length || (!glyphs.starts.empty() && at < glyphs.starts.back())) {
            return std::nullopt;
        }
        glyphs.starts.push_back(at);
    }
    return glyphs;
}

// The largest coordinate of a simple outline, or nothing when its points run past the glyph.
std::optional<double> simpleOutline(const Bytes& g, int contours) {
    // The contour count and bounding box fill the first 10 bytes. The test below covers the
    // contour end points and the 2-byte instruction length after them.
    std::size_t at = 10;
    if (!g.has(at, 2 * static_cast<uint64_t>(contours) + 2)) {
        return std::nullopt;
    }
    int previous = -1;
    int lastStart = 0;
    for (int c = 0; c < contours; ++c) {
        const int end = g.u16(at + 2 * static_cast<std::size_t>(c));
        // End points must rise strictly, so each contour has at least one point. Ends of 3 and 7
        // give 8 points, with the last contour starting at point 4.
        if (end <= previous) {
            return std::nullopt;
        }
        lastStart = previous + 1;
        previous = end;
    }
    at += 2 * static_cast<std::size_t>(contours);
    const std::size_t instructions = g.u16(at);
    // The instructions may claim to run past the glyph. There is at least one point, so the has()
    // at the start of the flag loop runs and catches that.
    at += 2 + instructions;
    const int points = previous + 1;
    std::vector<uint8_t> flags;
    flags.reserve(static_cast<std::size_t>(points));
    while (static_cast<int>(flags.size()) < points) {
        if (!g.has(at, 1)) {
            return std::nullopt;
        }
        const uint8_t flag = g.u8(at++);
        int repeat = 0;
        // Bit 8 says that the next byte counts further points with the same flag: 0x09 followed by
        // 3 describes four points. Repeats beyond the point count are dropped.
        if (flag & 8) {
            if (!g.has(at, 1)) {
                return std::nullopt;
            }
            repeat = g.u8(at++);
        }
        for (int r = 0; r <= repeat && static_cast<int>(flags.size()) < points; ++r) {
            flags.push_back(flag);
        }
    }
    // A contour that starts off the curve is closed with the point after its start: the rasteriser reads
    // past its points when that start is the very last point.
    if (lastStart == points - 1 && !(flags.back() & 1)) {
        return std::nullopt;
    }
    double largest = 0.0;
    // All x values are stored before the y values, so the second pass goes on where the first
    // stopped. For x, flag 0x12 with byte 5 moves by +5 and 0x02 with byte 5 by -5; 0x10 repeats
    // the last value without any data, and 0x00 reads a signed 16-bit step.
    for (const auto& [shortBit, sameBit] : {std::pair{2, 16}, std::pair{4, 32}}) {
        int32_t value = 0;
        for (uint8_t flag : flags) {
            if (flag & shortBit) {
                if (!g.has(at, 1)) {
                    return std::nullopt;
                }
                const int delta = g.u8(at++);
                value += (flag & sameBit) ? delta : -delta;
            } else if (!(flag & sameBit)) {
                if (!g.has(at, 2)) {
                    return std::nullopt;
                }
                value += g.s16(at);
                at += 2;
            }
            // The rasteriser keeps the low 16 bits.
            largest = std::max(largest, std::abs(static_cast<double>(static_cast<int16_t>(value))));
        }
    }
    return largest;
}

// Measures every glyph once and remembers the result, with -1 for one not measured yet, so parts
// shared by many composites are not walked again. It refers to the Glyphs it was given, which must
// outlive it.
class OutlineCheck {
public:
    explicit OutlineCheck(const Glyphs& glyphs)
        : m_glyphs(glyphs), m_extent(glyphs.starts.size() - 1, -1.0) {}

    bool allGood() {
        for (std::size_t g = 0; g + 1 < m_glyphs.starts.size(); ++g) {
            if (!extent(g, 0)) {
                return false;
            }
        }
        return true;
    }

private:
    // The largest coordinate the glyph's outline reaches, checking it (and its parts) on the way.
    std::optional<double> extent(std::size_t glyph, int depth) {
        if (m_extent[glyph] >= 0.0) {
            return m_extent[glyph];
        }
        // A glyph's extent is stored only after its parts are done, so one that contains itself
        // finds no stored value and keeps descending until this limit stops it.
        if (depth > kMaxCompositeDepth) {
            return std::nullopt; // also where a composite contains itself
        }
        const uint32_t start = m_glyphs.starts[glyph];
        const uint32_t end = m_glyphs.starts[glyph + 1];
        std::optional<double> result = 0.0;
        // An empty range is valid and has extent 0, as for a space.
        if (end > start) {
            const Bytes outline = m_glyphs.glyf.part(start, end - start);
            if (outline.size() < 10) {
                return std::nullopt;
            }
            const int contours = outline.s16(0);
            // The sign of the contour count tells the kinds apart: positive is a simple outline,
            // negative a composite, and zero has nothing to measure.
            result = contours > 0   ? simpleOutline(outline, contours)
                     : contours < 0 ? composite(outline, depth)
                                    : 0.0;
        }
        if (result) {
            m_extent[glyph] = *result;
        }
        return result;
    }

    std::optional<double> composite(const Bytes& g, int depth) {
        std::size_t at = 10;
        double largest = 0.0;
        // Each part is a record of flags, glyph index, offsets and an optional scale or matrix,
        // whose size depends on the flags. Bit 0x20 announces another record.
        for (bool more = true; more;) {
            if (!g.has(at, 4)) {
                return std::nullopt;
            }
            const uint16_t flags = g.u16(at);
            const uint16_t part = g.u16(at + 2);
            at += 4;
            // Parts placed by matching points are not supported by the rasteriser.
            if (!(flags & 2) || part + 1u >= m_glyphs.starts.size()) {
                return std::nullopt;
            }
            const std::size_t argBytes = (flags & 1) ? 4 : 2;
            if (!g.has(at, argBytes)) {
                return std::nullopt;
            }
            // Bit 1 selects 16-bit offsets; otherwise both are single signed bytes, so 0xFF means
            // -1 and not 255.
            const double dx = (flags & 1) ? g.s16(at) : static_cast<int8_t>(g.u8(at));
            const double dy = (flags & 1) ? g.s16(at + 2) : static_cast<int8_t>(g.u8(at + 1));
            at += argBytes;
            double m[4] = {1, 0, 0, 1};
            const std::size_t scales = (flags & 8) ? 1 : (flags & 0x40) ? 2 : (flags & 0x80) ? 4 : 0;
            if (!g.has(at, 2 * scales)) {
                return std::nullopt;
            }
            for (std::size_t k = 0; k < scales; ++k) {
                // Scales are fixed-point numbers with 14 fraction bits: 0x4000 is 1.0 and 0x2000
                // is 0.5.
                m[k] = g.s16(at + 2 * k) / 16384.0;
            }
            // One scale serves both axes. Of two, the second was read into m[1] but is the y
            // scale, so it moves to the diagonal and its old place is cleared.
            if (scales == 1) {
                m[3] = m[0];
            } else if (scales == 2) {
                m[3] = m[1];
                m[1] = 0.0;
            }
            at += 2 * scales;
            const std::optional<double> inner = extent(part, depth + 1);
            if (!inner) {
                return std::nullopt;
            }
            // As the rasteriser places a part: each axis also scaled by the length of a matrix column.
            const double reachX = std::sqrt(m[0] * m[0] + m[1] * m[1]) *
                                  ((std::abs(m[0]) + std::abs(m[2])) * *inner + std::abs(dx));
            const double reachY = std::sqrt(m[2] * m[2] + m[3] * m[3]) *
                                  ((std::abs(m[1]) + std::abs(m[3])) * *inner + std::abs(dy));
            const double reach = std::max(reachX, reachY);
            // inner bounds both axes at once, so the reach is an upper bound. A part of extent
            // 1000 scaled by 0.5 with dx 200 gives 0.5 * (0.5 * 1000 + 200) = 350. Testing at each
            // level catches scales that multiply through nested parts.
            if (!(reach <= kMaxCoordinate)) {
                return std::nullopt;
            }
            largest = std::max(largest, reach);
            more = (flags & 0x20) != 0;
        }
        return largest;
    }

    const Glyphs& m_glyphs;
    std::vector<double> m_extent;
};

// The subtable stb_truetype picks: the last Unicode one in the directory.
bool checkCharacterMap(std::vector<uint8_t>& bytes, const Span& cmap) {
    const Bytes table = Bytes(bytes).slice(cmap);
    if (!table.has(0, 4)) {
        return false;
    }
    const std::size_t records = table.u16(2);
    if (!table.has(4, 8 * static_cast<uint64_t>(records))) {
        return false;
    }
    std::optional<uint32_t> chosen;
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t record = 4 + 8 * i;
        const uint16_t platform = table.u16(record);
        const uint16_t encoding = table.u16(record + 2);
        if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) {
            chosen = table.u32(record + 4);
        }
    }
    // A font without a Unicode subtable is refused as a whole.
    if (!chosen || !table.has(*chosen, 2)) {
        return false;
    }
    // The view runs to the end of the cmap table, so the tests below measure against that and not
    // against the length the subtable states.
    const Bytes sub = table.from(*chosen);
    const uint16_t format = sub.u16(0);
    switch (format) {
    case 0:
        return sub.has(0, 6) && sub.u16(2) <= sub.size();
    case 6:
        return sub.has(0, 10) && sub.has(10, 2 * static_cast<uint64_t>(sub.u16(8)));
    case 12:
    case 13:
        // A 16-byte header with the group count at 12, then 12 bytes per group.
        return sub.has(0, 16) && sub.has(16, 12 * static_cast<uint64_t>(sub.u32(12)));
    case 4: {
        if (!sub.has(0, 14)) {
            return false;
        }
        const std::size_t segments = sub.u16(6) / 2u;
        // The header takes 14 bytes, the four arrays 2 bytes each per segment, and 2 bytes of
        // padding follow the end codes: three segments need 40.
        if (segments == 0 || !sub.has(0, 16 + 8 * static_cast<uint64_t>(segments))) {
            return false;
        }
        // The starts come after the padding and the range offsets after the deltas. For three
        // segments the arrays begin at 14, 22 and 34.
        const std::size_t ends = 14, starts = 16 + 2 * segments, ranges = 16 + 6 * segments;
        for (std::size_t s = 0; s < segments; ++s) {
            const uint16_t first = sub.u16(starts + 2 * s), last = sub.u16(ends + 2 * s);
            const uint16_t rangeOffset = sub.u16(ranges + 2 * s);
            // A range offset counts from its own position in the file and leads to one glyph index
            // per character. Zero means the glyph comes from the delta alone, and a segment whose
            // first code is above its last matches no character, so neither needs the array.
            if (rangeOffset != 0 && first <= last &&
                !sub.has(ranges + 2 * s + rangeOffset, 2 * (static_cast<uint64_t>(last - first) + 1))) {
                return false;
            }
        }
        // The binary search follows the stored hints: make them the ones the segment count gives.
        std::size_t selector = 0;
        // Finds the largest power of two that fits the segment count. For 39 segments the selector
        // is 5, the range 2 * 32 = 64 and the remaining shift 78 - 64 = 14.
        while ((std::size_t(2) << selector) <= segments) {
            ++selector;
        }
        const std::size_t range = std::size_t(2) << selector;
        // The three hints lie at byte 8 of the subtable and are written back big-endian, as the
        // file stores them.
        uint8_t* hints = bytes.data() + cmap.offset + *chosen + 8;
        const uint16_t values[3] = {static_cast<uint16_t>(range), static_cast<uint16_t>(selector),
                                    static_cast<uint16_t>(2 * segments - range)};
        for (int k = 0; k < 3; ++k) {
            hints[2 * k] = static_cast<uint8_t>(values[k] >> 8);
            hints[2 * k + 1] = static_cast<uint8_t>(values[k] & 0xFF);
        }
        return true;
    }
    default:
        return false;
    }
}

bool checkKerning(const Bytes& kern) {
    if (!kern.has(0, 10)) {
        return false;
    }
    if (kern.u16(2) < 1 || kern.u16(8) != 1) {
        return true; // read as no kerning at all
    }
    // The pairs start at byte 18 and take 6 bytes each, so 100 pairs need 618 bytes.
    return kern.has(0, 18 + 6 * static_cast<uint64_t>(kern.u16(10)));
}

// Besides the bounds check, sets entries to one more than the highest coverage index the table can
// yield; the caller needs it to know how many pair sets may be looked up. An unknown format passes
// with 0 entries.
bool coverageFits(const Bytes& table, std::size_t at, std::size_t& entries) {
    if (!table.has(at, 4)) {
        return false;
    }
    const uint16_t format = table.u16(at);
    const std::size_t count = table.u16(at + 2);
    entries = 0;
    if (format == 1) {
        entries = count;
        return table.has(at + 4, 2 * static_cast<uint64_t>(count));
    }
    if (format == 2) {
        if (!table.has(at + 4, 6 * static_cast<uint64_t>(count))) {
            return false;
        }
        for (std::size_t r = 0; r < count; ++r) {
            const std::size_t range = at + 4 + 6 * r;
            const int first = table.u16(range), last = table.u16(range + 2), index = table.u16(range + 4);
            // A range from glyph 10 to 14 starting at index 3 yields indexes 3 to 7, so 8 entries.
            // The inner max keeps a reversed range from turning into a huge unsigned number.
            entries = std::max<std::size_t>(entries,
                                            static_cast<std::size_t>(std::max(index + last - first + 1, 0)));
        }
    }
    return true;
}

// Tests whether a class definition fits: a list with one class per glyph in format 1, ranges of 6
// bytes in format 2. For other formats only the format field is checked.
bool classesFit(const Bytes& table, std::size_t at) {
    if (!table.has(at, 2)) {
        return false;
    }
    const uint16_t format = table.u16(at);
    if (format == 1) {
        return table.has(at, 6) && table.has(at + 6, 2 * static_cast<uint64_t>(table.u16(at + 4)));
    }
    if (format == 2) {
        return table.has(at, 4) && table.has(at + 4, 6 * static_cast<uint64_t>(table.u16(at + 2)));
    }
    return true;
}

// Pair positioning, as far as stb_truetype reads it: pair adjustments of the x advance.
bool checkPairPositioning(const Bytes& gpos) {
    if (!gpos.has(0, 10)) {
        return false;
    }
    if (gpos.u16(0) != 1 || gpos.u16(2) != 0) {
        return true; // read as no positioning
    }
    const std::size_t list = gpos.u16(8);
    if (!gpos.has(list, 2) || !gpos.has(list + 2, 2 * static_cast<uint64_t>(gpos.u16(list)))) {
        return false;
    }
    for (std::size_t i = 0; i < gpos.u16(list); ++i) {
        // Offsets are relative to the structure that holds them: a lookup to the list, a subtable
        // to its lookup, and coverage, classes and pair sets to the subtable.
        const std::size_t lookup = list + gpos.u16(list + 2 + 2 * i);
        if (!gpos.has(lookup, 6)) {
            return false;
        }
        // Only lookups of type 2, pair adjustment, are examined; the others are passed over.
        if (gpos.u16(lookup) != 2) {
            continue;
        }
        const std::size_t subtables = gpos.u16(lookup + 4);
        if (!gpos.has(lookup + 6, 2 * static_cast<uint64_t>(subtables))) {
            return false;
        }
        for (std::size_t s = 0; s < subtables; ++s) {
            const std::size_t table = lookup + gpos.u16(lookup + 6 + 2 * s);
            // 16 bytes cover the fixed fields of both formats, up to the second class count at
            // byte 14, so they can be read below without further tests.
            if (!gpos.has(table, 16)) {
                return false;
            }
            std::size_t covered = 0;
            if (!coverageFits(gpos, table + gpos.u16(table + 2), covered)) {
                return false;
            }
            const uint16_t format = gpos.u16(table);
            // Only the first glyph's x advance is stored. That fixes the record sizes used below:
            // 4 bytes for a glyph pair and 2 for a class pair.
            const bool advancesOnly = gpos.u16(table + 4) == 4 && gpos.u16(table + 6) == 0;
            if (format == 1 && advancesOnly) {
                // The pair set of a covered glyph is looked up before its index is compared with the count.
                if (!gpos.has(table + 10, 2 * static_cast<uint64_t>(
                                                  std::max<std::size_t>(covered, gpos.u16(table + 8))))) {
                    return false;
                }
                for (std::size_t p = 0; p < covered; ++p) {
                    const std::size_t pairs = table + gpos.u16(table + 10 + 2 * p);
                    if (!gpos.has(pairs, 2) ||
                        !gpos.has(pairs + 2, 4 * static_cast<uint64_t>(gpos.u16(pairs)))) {
                        return false;
                    }
                }
            } else if (format == 2 && advancesOnly) {
                // Format 2 holds one value for each combination of classes: 10 first and 8 second
                // classes make 80 records, or 160 bytes. The product is taken in 64 bits so it
                // cannot overflow.
                const uint64_t records = static_cast<uint64_t>(gpos.u16(table + 12)) * gpos.u16(table + 14);
                if (!classesFit(gpos, table + gpos.u16(table + 8)) ||
                    !classesFit(gpos, table + gpos.u16(table + 10)) || !gpos.has(table + 16, 2 * records)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Clears the table's tag in the directory, so a search by name no longer finds it. Nothing moves,
// and the other offsets stay valid.
void hide(std::vector<uint8_t>& bytes, const Span& table) {
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(table.record), 4, uint8_t(0));
}

} // namespace

bool FontTables::prepare(std::vector<uint8_t>& bytes) {
    const Bytes font(bytes);
    if (!checkDirectory(font)) {
        return false;
    }
    const auto cmap = findTable(font, "cmap"), head = findTable(font, "head"), hhea = findTable(font, "hhea");
    const auto hmtx = findTable(font, "hmtx"), loca = findTable(font, "loca"), glyf = findTable(font, "glyf");
    const auto maxp = findTable(font, "maxp");
    // The minimum lengths cover the fields read next: the location format at byte 50 of head, the
    // metric count at 34 of hhea and the glyph count at 4 of maxp.
    if (!cmap || !head || !hhea || !hmtx || !loca || !glyf || !maxp || head->length < 54 ||
        hhea->length < 36 || maxp->length < 6) {
        return false;
    }
    const int glyphs = font.u16(maxp->offset + 4);
    const uint16_t locaFormat = font.u16(head->offset + 50);
    const std::size_t longMetrics = font.u16(hhea->offset + 34);
    // The first glyphs have 4-byte metrics and the rest only a 2-byte bearing: 100 glyphs with 40
    // long metrics need 160 + 120 = 280 bytes. The max keeps the subtraction from wrapping when
    // there are more metrics than glyphs.
    if (glyphs == 0 || locaFormat > 1 || longMetrics == 0 ||
        hmtx->length < 4 * longMetrics + 2 * (std::max<std::size_t>(glyphs, longMetrics) - longMetrics)) {
        return false;
    }
    const std::optional<Glyphs> outlines = readLocations(font, *loca, *glyf, glyphs, locaFormat == 1);
    // The character map comes last because it may rewrite its hints; a font refused by any of
    // these tests is therefore left unchanged.
    if (!outlines || !OutlineCheck(*outlines).allGood() || !checkCharacterMap(bytes, *cmap)) {
        return false;
    }
    if (const auto kern = findTable(font, "kern"); kern && !checkKerning(font.slice(*kern))) {
        hide(bytes, *kern);
    }
    if (const auto gpos = findTable(font, "GPOS"); gpos && !checkPairPositioning(font.slice(*gpos))) {
        hide(bytes, *gpos);
    }
    return true;
}

// Reads the directory without checking it, so the bytes must have passed prepare() first.
int FontTables::glyphCount(const std::vector<uint8_t>& bytes) {
    const Bytes font(bytes);
    const auto maxp = findTable(font, "maxp");
    return maxp ? font.u16(maxp->offset + 4) : 0;
}

} // namespace gc
