#pragma once

#include "engine/base/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace gc::game {

class LineArt;
class RegionMap;

struct FillCell {
    uint16_t x = 0;
    uint16_t y = 0;
    constexpr bool operator==(const FillCell&) const = default;
};

// The points an ordered fill labelled, in that order, start first. Each point is its cell plus the
// start's fractional part, so usually only the cells and one fraction are held. A fraction that float
// sums cannot carry exactly across the grid rounds differently along each path; such a fill keeps every
// point as it was computed.
struct FillPoints {
    std::span<const FillCell> cells;
    Vec2 fraction;
    std::span<const Vec2> exactPoints; // empty unless the fraction is inexact

    std::size_t size() const { return cells.size(); }
    bool empty() const { return cells.empty(); }
    Vec2 point(std::size_t i) const {
        if (!exactPoints.empty()) {
            return exactPoints[i];
        }
        return {static_cast<float>(cells[i].x) + fraction.x, static_cast<float>(cells[i].y) + fraction.y};
    }
};

// A filled region ready to become a sprite: its bounding box in picture cells (rows from the top) and a
// coverage mask of just that box (one byte a pixel), 255 on the region's cells and 0 elsewhere. Image
// pixel (i, j), rows top first, is picture cell (left + i, top + j). A quarter of the bytes of RGBA, for
// the same pixels once tinted.
struct RegionImage {
    static constexpr int kBytesPerPixel = 1;

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int cellCount = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return cellCount == 0; }
    // Where the image's lower-left corner goes in the canvas's local space (origin at the picture's
    // bottom-left corner, y up) for a sprite anchored at (0, 0), so that it covers exactly its cells.
    Vec2 bottomLeftIn(int canvasRows) const {
        return {static_cast<float>(left), static_cast<float>(canvasRows - top - height)};
    }
};

// The canvas's flood fill over 4-connected neighbours. The picture's border classes are read once, into
// a byte map padded by one cell on every side, since line art never changes; the same map carries the
// visited marks of a running fill, so admitting a neighbour is a single byte test.
//
// Admission, as the game has always filled: a neighbour is taken when it is no border pixel, not yet
// visited, and passes the bound test made on the current point's coordinates: right x + 1 < columns,
// left x - 1 > 0, down y + 1 < rows, up y - 1 > 0. Neighbours keep the start's fractional part, so a
// fill from a whole-number start never reaches column 0 or row 0 by a step towards it, while one from a
// fractional start can. The start itself is never tested: a tap on a line pixel fills from it. Cells of
// other regions do not stop a fill; they are taken over.
//
// The walks work on whole cells, which gives exactly the float arithmetic of the plain algorithm as long
// as adding 1 to a point never rounds it onto or across a whole number. That holds for every fraction
// in [2^-14, 1 - 2^-14] and for 0, on grids up to 1024 cells; the few starts closer to a whole number
// than that take a walk over float points that repeats the plain arithmetic step by step.
class AreaFill {
public:
    // Both must outlive the fill; the map gives the grid size.
    AreaFill(const LineArt& art, RegionMap& map);
    AreaFill(const AreaFill&) = delete;
    AreaFill& operator=(const AreaFill&) = delete;
    ~AreaFill();

    // Breadth-first from 'start' (picture coordinates), neighbours tried right, left, down, up; labels
    // every collected cell with 'label' and returns them in labelling order. One preallocated queue is
    // also the result, valid until the next fill. Empty, with nothing labelled, for a start off the grid
    // or a label below 1.
    FillPoints findPoints(Vec2 start, int32_t label);

    // The tap's fill: labels exactly the cells findPoints would, collected span by span, and writes the
    // region's image and bounding box into 'out', reusing its buffer. False (and 'out' empty) when
    // findPoints would collect nothing.
    bool fillRegion(Vec2 start, int32_t label, RegionImage& out);
    RegionImage fillRegion(Vec2 start, int32_t label) {
        RegionImage out;
        fillRegion(start, label, out);
        return out;
    }

private:
    enum : uint8_t { kBorder = 1, kVisited = 2, kBlocked = 4 };
    struct Span {
        uint16_t y;
        uint16_t x0;
        uint16_t x1;
    };
    struct Start {
        int x = 0;
        int y = 0;
        Vec2 fraction;
        std::size_t index = 0;
        uint8_t savedMark = 0;
        bool blockedLabelCells = false;
        // Cell walks give the plain algorithm's cells (safe) and even its very point values (exact).
        bool safeFraction = true;
        bool exactFraction = true;
    };

    // Closed marks before and after the padded map, so that the span scan may read eight at a time.
    static constexpr std::size_t kSlack = 8;

    std::size_t at(int x, int y) const {
        return kSlack + static_cast<std::size_t>(y + 1) * m_stride + static_cast<std::size_t>(x + 1);
    }
    bool begin(Vec2 start, int32_t label, Start& s);
    void finish(const Start& s);
    std::size_t runQueue(const Start& s, int32_t label);
    std::size_t runPointQueue(Vec2 start, const Start& s, int32_t label);
    std::size_t runOrdered(Vec2 start, const Start& s, int32_t label);
    void unmarkQueue(std::size_t count);
    void runSpans(const Start& s);
    void setEdgeBlocks(const Start& s, bool on);
    void labelAndDrawSpans(int32_t label, RegionImage& out);
    void imageFromQueue(std::size_t count, RegionImage& out);

    RegionMap& m_map;
    int m_columns = 0;
    int m_rows = 0;
    std::size_t m_stride = 0;
    std::vector<uint8_t> m_marks;
    std::unique_ptr<FillCell[]> m_queue; // made on the first ordered fill: taps rarely need it
    std::vector<Vec2> m_points;          // only for inexact fractions
    std::vector<Span> m_spans;
    std::vector<std::size_t> m_seeds;
};

} // namespace gc::game
