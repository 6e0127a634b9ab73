#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/image/Image.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The shipped line art, read independently of the canvas: which cells a tap must fill, and where on
// the screen a picture cell is for a given placement of the canvas.
namespace picture {

inline constexpr int kWidth = 491;
inline constexpr int kHeight = 640;

struct Cell {
    int x = 0; // column from the left edge
    int y = 0; // row from the top edge
    bool operator==(const Cell&) const = default;
};

inline gc::Image lineArt(const std::string& file) {
    return gc::Image::decodeFile(std::string(GC_SOURCE_DIR) + "/assets/pavo_image/" + file)
        .value_or(gc::Image());
}

// Black lines and transparent surroundings stop a fill; everything else is inside an area.
inline bool isBorder(gc::Color4B c) {
    return c.r == 0 && c.g == 0 && c.b == 0 && (c.a == 255 || c.a == 0);
}

inline bool isBlank(gc::Color4B c) {
    return c == gc::Color4B{0, 0, 0, 0};
}

// The cells of the area around an inside cell: 4-connected cells that are not border (a plain fill,
// for areas that do not touch the picture's edges).
struct Area {
    std::vector<uint8_t> inside = std::vector<uint8_t>(std::size_t(kWidth) * kHeight, 0);
    std::size_t size = 0;
    bool contains(Cell c) const {
        return c.x >= 0 && c.y >= 0 && c.x < kWidth && c.y < kHeight &&
               inside[std::size_t(c.y) * kWidth + c.x] != 0;
    }
};

inline Area areaOf(const gc::Image& art, Cell seed) {
    Area area;
    if (isBorder(art.pixel(seed.x, seed.y))) {
        return area;
    }
    std::deque<Cell> queue{seed};
    area.inside[std::size_t(seed.y) * kWidth + seed.x] = 1;
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        ++area.size;
        for (const Cell n :
             {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}}) {
            if (n.x < 0 || n.y < 0 || n.x >= kWidth || n.y >= kHeight || area.contains(n) ||
                isBorder(art.pixel(n.x, n.y))) {
                continue;
            }
            area.inside[std::size_t(n.y) * kWidth + n.x] = 1;
            queue.push_back(n);
        }
    }
    return area;
}

// A cell of the area with a square of (2 margin + 1) cells around it wholly inside, so that a tap or a
// sample there is clear of the area's edges at any small scale.
inline std::optional<Cell> deepCell(const Area& area, int margin) {
    for (int y = margin; y < kHeight - margin; ++y) {
        for (int x = margin; x < kWidth - margin; ++x) {
            bool clear = true;
            for (int j = -margin; j <= margin && clear; ++j) {
                for (int i = -margin; i <= margin && clear; ++i) {
                    clear = area.contains({x + i, y + j});
                }
            }
            if (clear) {
                return Cell{x, y};
            }
        }
    }
    return std::nullopt;
}

// The first 'count' areas of more than 400 cells met row by row on a coarse grid, each with a cell
// clear of its edges (see deepCell) to tap: areas that are told apart at a glance.
struct TapArea {
    Area area;
    Cell deep;
};
inline std::vector<TapArea> separateAreas(const gc::Image& art, std::size_t count) {
    std::vector<TapArea> found;
    for (int y = 20; y < kHeight && found.size() < count; y += 10) {
        for (int x = 20; x < kWidth && found.size() < count; x += 10) {
            bool known = isBorder(art.pixel(x, y));
            for (const TapArea& a : found) {
                known = known || a.area.contains({x, y});
            }
            if (known) {
                continue;
            }
            Area area = areaOf(art, {x, y});
            if (area.size > 400) {
                if (const auto deep = deepCell(area, 6)) {
                    found.push_back({std::move(area), *deep});
                }
            }
        }
    }
    return found;
}

// The canvas as it stands on the screen: its box in design units (origin lower left), as a tree dump
// or the node's transform gives it.
struct CanvasBox {
    gc::Rect box;
    // The design point over the middle of a cell.
    gc::Vec2 over(Cell c) const {
        return {box.minX() + (float(c.x) + 0.5f) * box.size.width / kWidth,
                box.maxY() - (float(c.y) + 0.5f) * box.size.height / kHeight};
    }
};

// Where the canvas rests on a 1024 x 768 screen: its centre 40 units left of the screen's, unscaled.
inline constexpr CanvasBox kHomeBox{
    gc::Rect(512.0f - 40.0f - kWidth / 2.0f, 384.0f - kHeight / 2.0f, kWidth, kHeight)};

} // namespace picture
