#include "coloring/AreaFill.h"

#include "coloring/LineArt.h"
#include "coloring/RegionMap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace gc::game {

namespace {
// Points below 1024 keep 14 fractional bits in a float.
constexpr float kFractionStep = 1.0f / 16384.0f;

// No sum of a whole number below 1024 and this fraction rounds onto or across a whole number.
bool isSafeFraction(float f) {
    return f == 0.0f || (f >= kFractionStep && f <= 1.0f - kFractionStep);
}
// Every sum of a whole number below 1024 and this fraction is exact.
bool isExactFraction(float f) {
    const float steps = f / kFractionStep;
    return steps == std::trunc(steps);
}
} // namespace

AreaFill::AreaFill(const LineArt& art, RegionMap& map)
    : m_map(map), m_columns(map.columns()), m_rows(map.rows()),
      m_stride(static_cast<std::size_t>(m_columns) + 2),
      m_marks(m_stride * (static_cast<std::size_t>(m_rows) + 2) + 2 * kSlack, kBorder) {
    // Cells outside the picture stay borders. A pixel is a border when its word is transparent black
    // or opaque black, whatever the byte order.
    const uint8_t blackBytes[4] = {0, 0, 0, 255};
    uint32_t black = 0;
    std::memcpy(&black, blackBytes, sizeof black);
    const int width = std::min(m_columns, art.width());
    const int height = std::min(m_rows, art.height());
    for (int y = 0; y < height; ++y) {
        const uint8_t* row =
            art.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(art.width()) * 4;
        uint8_t* marks = &m_marks[at(0, y)];
        for (int x = 0; x < width; ++x) {
            uint32_t word = 0;
            std::memcpy(&word, row + static_cast<std::size_t>(x) * 4, sizeof word);
            marks[x] = static_cast<uint8_t>((word == 0) | (word == black));
        }
    }
}

AreaFill::~AreaFill() = default;

bool AreaFill::begin(Vec2 start, int32_t label, Start& s) {
    if (label <= 0 || !m_map.cellOf(start, s.x, s.y)) {
        return false;
    }
    s.fraction = {start.x - static_cast<float>(s.x), start.y - static_cast<float>(s.y)};
    s.safeFraction = isSafeFraction(s.fraction.x) && isSafeFraction(s.fraction.y);
    s.exactFraction = isExactFraction(s.fraction.x) && isExactFraction(s.fraction.y);
    // Cells that already carry the label count as visited. The counter only grows, so this scan is
    // needed only when a caller reuses a label.
    s.blockedLabelCells = !m_map.isUnused(label);
    if (s.blockedLabelCells) {
        const int32_t* cells = m_map.cells();
        for (int y = 0; y < m_rows; ++y) {
            for (int x = 0; x < m_columns; ++x) {
                if (cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_columns) +
                          static_cast<std::size_t>(x)] == label) {
                    m_marks[at(x, y)] |= kBlocked;
                }
            }
        }
    }
    // The start is never tested, so it is open for the walk whatever lies under it.
    s.index = at(s.x, s.y);
    s.savedMark = m_marks[s.index];
    m_marks[s.index] = 0;
    return true;
}

void AreaFill::finish(const Start& s) {
    m_marks[s.index] = s.savedMark & kBorder;
    if (s.blockedLabelCells) {
        for (uint8_t& mark : m_marks) {
            mark &= kBorder;
        }
    }
}

FillPoints AreaFill::findPoints(Vec2 start, int32_t label) {
    Start s;
    if (!begin(start, label, s)) {
        return {};
    }
    const std::size_t count = s.exactFraction ? runQueue(s, label) : runPointQueue(start, s, label);
    unmarkQueue(count);
    finish(s);
    const std::span<const Vec2> exactPoints =
        s.exactFraction ? std::span<const Vec2>() : std::span<const Vec2>(m_points.data(), count);
    return {std::span<const FillCell>(m_queue.get(), count), s.fraction, exactPoints};
}

void AreaFill::unmarkQueue(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        m_marks[at(m_queue[i].x, m_queue[i].y)] = 0;
    }
}

std::size_t AreaFill::runOrdered(Vec2 start, const Start& s, int32_t label) {
    return s.safeFraction ? runQueue(s, label) : runPointQueue(start, s, label);
}

std::size_t AreaFill::runPointQueue(Vec2 start, const Start& s, int32_t label) {
    if (!m_queue) {
        m_queue = std::make_unique<FillCell[]>(static_cast<std::size_t>(m_columns) *
                                               static_cast<std::size_t>(m_rows));
    }
    m_points.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
    const float columns = static_cast<float>(m_columns);
    const float rows = static_cast<float>(m_rows);
    uint8_t* marks = m_marks.data();
    std::size_t tail = 0;
    m_points[tail] = start;
    m_queue[tail++] = {static_cast<uint16_t>(s.x), static_cast<uint16_t>(s.y)};
    marks[s.index] = kVisited;
    for (std::size_t head = 0; head < tail; ++head) {
        const Vec2 q = m_points[head];
        const Vec2 next[4] = {q + Vec2(1, 0), q + Vec2(-1, 0), q + Vec2(0, 1), q + Vec2(0, -1)};
        const bool inBounds[4] = {q.x + 1 < columns, q.x - 1 > 0, q.y + 1 < rows, q.y - 1 > 0};
        for (int k = 0; k < 4; ++k) {
            if (!inBounds[k]) {
                continue;
            }
            const int x = static_cast<int>(next[k].x);
            const int y = static_cast<int>(next[k].y);
            uint8_t& mark = marks[at(x, y)];
            if (mark == 0) {
                mark = kVisited;
                m_points[tail] = next[k];
                m_queue[tail++] = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
            }
        }
        m_map.setLabel(m_queue[head].x, m_queue[head].y, label);
    }
    return tail;
}

std::size_t AreaFill::runQueue(const Start& s, int32_t label) {
    if (!m_queue) {
        // Each cell enters at most once, so the whole grid is the most the queue can ever hold.
        m_queue = std::make_unique<FillCell[]>(static_cast<std::size_t>(m_columns) *
                                               static_cast<std::size_t>(m_rows));
    }
    // Whole-number coordinates fail "x - 1 > 0" one step before the grid's edge.
    const int leftMin = s.fraction.x > 0.0f ? 1 : 2;
    const int upMin = s.fraction.y > 0.0f ? 1 : 2;
    uint8_t* marks = m_marks.data();
    FillCell* queue = m_queue.get();
    const std::size_t stride = m_stride;

    std::size_t tail = 0;
    queue[tail++] = {static_cast<uint16_t>(s.x), static_cast<uint16_t>(s.y)};
    marks[s.index] = kVisited;
    for (std::size_t head = 0; head < tail; ++head) {
        const FillCell q = queue[head];
        const std::size_t i = at(q.x, q.y);
        if (marks[i + 1] == 0) {
            marks[i + 1] = kVisited;
            queue[tail++] = {static_cast<uint16_t>(q.x + 1), q.y};
        }
        if (q.x >= leftMin && marks[i - 1] == 0) {
            marks[i - 1] = kVisited;
            queue[tail++] = {static_cast<uint16_t>(q.x - 1), q.y};
        }
        if (marks[i + stride] == 0) {
            marks[i + stride] = kVisited;
            queue[tail++] = {q.x, static_cast<uint16_t>(q.y + 1)};
        }
        if (q.y >= upMin && marks[i - stride] == 0) {
            marks[i - stride] = kVisited;
            queue[tail++] = {q.x, static_cast<uint16_t>(q.y - 1)};
        }
        m_map.setLabel(q.x, q.y, label);
    }
    return tail;
}

bool AreaFill::fillRegion(Vec2 start, int32_t label, RegionImage& out) {
    out.left = out.top = out.width = out.height = out.cellCount = 0;
    out.pixels.clear();
    Start s;
    if (!begin(start, label, s)) {
        return false;
    }
    // From a whole-number start on the first column or row the fill may walk along that edge but never
    // step onto it; spans cannot express that, nor the rounding of a fraction very close to a whole
    // number, so those rare taps take the ordered walk.
    const bool edgeStart = (s.fraction.x == 0.0f && s.x == 0) || (s.fraction.y == 0.0f && s.y == 0);
    if (edgeStart || !s.safeFraction) {
        const std::size_t count = runOrdered(start, s, label);
        imageFromQueue(count, out);
        unmarkQueue(count);
    } else {
        setEdgeBlocks(s, true);
        runSpans(s);
        labelAndDrawSpans(label, out);
        for (const Span& span : m_spans) {
            std::memset(&m_marks[at(span.x0, span.y)], 0, static_cast<std::size_t>(span.x1 - span.x0) + 1);
        }
        setEdgeBlocks(s, false);
    }
    finish(s);
    return true;
}

void AreaFill::setEdgeBlocks(const Start& s, bool on) {
    // A whole-number start away from column 0 (row 0) can never reach it: close it off for the spans.
    if (s.fraction.x == 0.0f) {
        for (int y = 0; y < m_rows; ++y) {
            uint8_t& mark = m_marks[at(0, y)];
            mark = on ? static_cast<uint8_t>(mark | kBlocked) : static_cast<uint8_t>(mark & ~kBlocked);
        }
    }
    if (s.fraction.y == 0.0f) {
        for (int x = 0; x < m_columns; ++x) {
            uint8_t& mark = m_marks[at(x, 0)];
            mark = on ? static_cast<uint8_t>(mark | kBlocked) : static_cast<uint8_t>(mark & ~kBlocked);
        }
    }
}

namespace {
static_assert(std::endian::native == std::endian::little, "the span scan reads marks eight at a time");
constexpr uint64_t kLowBits = 0x7f7f7f7f7f7f7f7fULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

uint64_t load8(const uint8_t* p) {
    uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}
// The high bit of every byte of w that is not 0.
uint64_t nonZeroBytes(uint64_t w) {
    return (((w & kLowBits) + kLowBits) | w) & kHighBits;
}
} // namespace

void AreaFill::runSpans(const Start& s) {
    uint8_t* marks = m_marks.data();
    const std::size_t stride = m_stride;
    m_spans.clear();
    m_seeds.clear();
    m_seeds.push_back(s.index);
    while (!m_seeds.empty()) {
        const std::size_t seed = m_seeds.back();
        m_seeds.pop_back();
        if (marks[seed] != 0) {
            continue; // an earlier span took it
        }
        // Widen the seed to its run, eight marks at a time; the padding cells end every row, and the
        // slack around the map keeps the wide reads inside it.
        std::size_t right = seed + 1; // the first closed mark after the run
        uint64_t closed = 0;
        while ((closed = nonZeroBytes(load8(marks + right))) == 0) {
            right += 8;
        }
        right += static_cast<std::size_t>(std::countr_zero(closed)) / 8 - 1;
        std::size_t left = seed - 8; // eight marks ending right before the seed
        while ((closed = nonZeroBytes(load8(marks + left))) == 0) {
            left -= 8;
        }
        left += static_cast<std::size_t>(63 - std::countl_zero(closed)) / 8 + 1;

        const std::size_t length = right - left + 1;
        std::memset(marks + left, kVisited, length);
        const std::size_t row = (left - kSlack) / stride;
        const std::size_t x0 = left - kSlack - row * stride - 1;
        m_spans.push_back({static_cast<uint16_t>(row - 1), static_cast<uint16_t>(x0),
                           static_cast<uint16_t>(x0 + length - 1)});
        // One seed for every open run that touches the span in the rows above and below; the padding
        // rows are closed, so the grid's edges need no test.
        for (const std::size_t first : {left - stride, left + stride}) {
            uint64_t previousOpen = 0; // the high bit of the byte before, when it was open
            for (std::size_t j = 0; j < length; j += 8) {
                uint64_t open = ~nonZeroBytes(load8(marks + first + j)) & kHighBits;
                if (length - j < 8) {
                    open &= (1ULL << ((length - j) * 8)) - 1;
                }
                uint64_t starts = open & ~((open << 8) | previousOpen);
                previousOpen = (open >> 56) & 0x80;
                while (starts != 0) {
                    m_seeds.push_back(first + j + static_cast<std::size_t>(std::countr_zero(starts)) / 8);
                    starts &= starts - 1;
                }
            }
        }
    }
}

void AreaFill::labelAndDrawSpans(int32_t label, RegionImage& out) {
    int minX = m_columns;
    int minY = m_rows;
    int maxX = -1;
    int maxY = -1;
    int cells = 0;
    for (const Span& span : m_spans) {
        minX = std::min<int>(minX, span.x0);
        maxX = std::max<int>(maxX, span.x1);
        minY = std::min<int>(minY, span.y);
        maxY = std::max<int>(maxY, span.y);
        cells += span.x1 - span.x0 + 1;
        m_map.setRowLabels(span.y, span.x0, span.x1, label);
    }
    out.left = minX;
    out.top = minY;
    out.width = maxX - minX + 1;
    out.height = maxY - minY + 1;
    out.cellCount = cells;
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * RegionImage::kBytesPerPixel;
    out.pixels.assign(rowBytes * static_cast<std::size_t>(out.height), 0);
    for (const Span& span : m_spans) {
        uint8_t* px = out.pixels.data() + static_cast<std::size_t>(span.y - minY) * rowBytes +
                      static_cast<std::size_t>(span.x0 - minX) * RegionImage::kBytesPerPixel;
        std::memset(px, 255, static_cast<std::size_t>(span.x1 - span.x0 + 1) * RegionImage::kBytesPerPixel);
    }
}

void AreaFill::imageFromQueue(std::size_t count, RegionImage& out) {
    int minX = m_columns;
    int minY = m_rows;
    int maxX = -1;
    int maxY = -1;
    for (std::size_t i = 0; i < count; ++i) {
        minX = std::min<int>(minX, m_queue[i].x);
        maxX = std::max<int>(maxX, m_queue[i].x);
        minY = std::min<int>(minY, m_queue[i].y);
        maxY = std::max<int>(maxY, m_queue[i].y);
    }
    out.left = minX;
    out.top = minY;
    out.width = maxX - minX + 1;
    out.height = maxY - minY + 1;
    out.cellCount = static_cast<int>(count);
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * RegionImage::kBytesPerPixel;
    out.pixels.assign(rowBytes * static_cast<std::size_t>(out.height), 0);
    for (std::size_t i = 0; i < count; ++i) {
        uint8_t* px = out.pixels.data() + static_cast<std::size_t>(m_queue[i].y - minY) * rowBytes +
                      static_cast<std::size_t>(m_queue[i].x - minX) * RegionImage::kBytesPerPixel;
        std::memset(px, 255, RegionImage::kBytesPerPixel);
    }
}

} // namespace gc::game
