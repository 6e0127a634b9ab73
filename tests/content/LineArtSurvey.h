/*
 * Sorts a picture's pixels into classes by exact color and derives measurements from that grid.
 * The constructor fills the grid first and then runs measureAreas, which computes how far each
 * inside pixel lies from a boundary and gathers connected inside pixels into areas. Nothing
 * changes afterwards, so the queries can be called in any order; areas returns a stored list,
 * while the other totals are counted anew on each call.
 */
#pragma once

#include "engine/image/Image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gc::test {

// What a line-art picture offers a child, measured independently of the game's own fill: the pixel
// classes, the closed areas (4-connected, as the fill spreads) and how wide each area is.
class LineArtSurvey {
public:
    // Colors are compared without tolerance: Outside is fully transparent black, Line opaque
    // black, Inside opaque white. A gray or a transparent white is therefore Other.
    enum Class : uint8_t { Outside, Line, Inside, Other };

    struct Area {
        int pixels = 0;
        // Diameter of the widest circle inside the area, in pixels (chamfer distance, 3-4 metric).
        float widest = 0.0f;
        // Mean position of the area's pixels, cut to whole numbers. For a ring it can lie outside
        // the area.
        int x = 0;
        int y = 0;
    };

    explicit LineArtSurvey(const Image& image) : m_w(image.width()), m_h(image.height()), m_class(m_w * m_h) {
        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x) {
                const Color4B p = image.pixel(x, y);
                Class c = Other;
                if (p == Color4B{0, 0, 0, 0}) {
                    c = Outside;
                } else if (p == Color4B{0, 0, 0, 255}) {
                    c = Line;
                } else if (p == Color4B{255, 255, 255, 255}) {
                    c = Inside;
                }
                m_class[index(x, y)] = c;
            }
        }
        measureAreas();
    }

    Class at(int x, int y) const { return m_class[index(x, y)]; }
    int count(Class c) const { return int(std::count(m_class.begin(), m_class.end(), c)); }
    const std::vector<Area>& areas() const { return m_areas; }

    // Inside pixels on the picture's edge or next to the outside: where a fill would reach the blank space.
    int leaks() const {
        int n = 0;
        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x) {
                if (at(x, y) != Inside) {
                    continue;
                }
                // The edge test must come first: at() does no bounds check, and the short circuit
                // keeps the neighbor reads inside the picture.
                const bool edge = x == 0 || y == 0 || x == m_w - 1 || y == m_h - 1;
                if (edge || at(x - 1, y) == Outside || at(x + 1, y) == Outside || at(x, y - 1) == Outside ||
                    at(x, y + 1) == Outside) {
                    ++n;
                }
            }
        }
        return n;
    }

    // Line pixels that no 3 x 3 block of line pixels covers: lines thinner than 3 pixels.
    int thinLinePixels() const {
        std::vector<uint8_t> covered(m_class.size(), 0);
        for (int y = 0; y + 2 < m_h; ++y) {
            for (int x = 0; x + 2 < m_w; ++x) {
                bool solid = true;
                for (int dy = 0; dy < 3 && solid; ++dy) {
                    for (int dx = 0; dx < 3 && solid; ++dx) {
                        solid = at(x + dx, y + dy) == Line;
                    }
                }
                for (int dy = 0; solid && dy < 3; ++dy) {
                    for (int dx = 0; dx < 3; ++dx) {
                        covered[index(x + dx, y + dy)] = 1;
                    }
                }
            }
        }
        int n = 0;
        for (std::size_t i = 0; i < m_class.size(); ++i) {
            n += m_class[i] == Line && !covered[i];
        }
        return n;
    }

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(m_w) + std::size_t(x); }

    void measureAreas() {
        const int big = 1 << 24;
        std::vector<int> d(m_class.size());
        for (std::size_t i = 0; i < d.size(); ++i) {
            d[i] = m_class[i] == Inside ? big : 0;
        }
        // A neighbor beyond the picture acts as a boundary, so areas touching the edge are
        // measured too.
        auto relax = [&](int x, int y, int dx, int dy, int cost) {
            const int nx = x + dx, ny = y + dy;
            const int v = (nx < 0 || ny < 0 || nx >= m_w || ny >= m_h) ? cost : d[index(nx, ny)] + cost;
            d[index(x, y)] = std::min(d[index(x, y)], v);
        };
        // This pass takes distances from the left and the row above, the next from the right and
        // the row below. Each scan order visits those neighbors beforehand.
        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x) {
                if (d[index(x, y)]) {
                    relax(x, y, -1, 0, 3), relax(x, y, 0, -1, 3), relax(x, y, -1, -1, 4),
                        relax(x, y, 1, -1, 4);
                }
            }
        }
        for (int y = m_h - 1; y >= 0; --y) {
            for (int x = m_w - 1; x >= 0; --x) {
                if (d[index(x, y)]) {
                    relax(x, y, 1, 0, 3), relax(x, y, 0, 1, 3), relax(x, y, 1, 1, 4), relax(x, y, -1, 1, 4);
                }
            }
        }
        std::vector<int> label(m_class.size(), -1);
        std::vector<std::size_t> stack;
        for (std::size_t start = 0; start < m_class.size(); ++start) {
            if (m_class[start] != Inside || label[start] != -1) {
                continue;
            }
            Area area;
            const int id = int(m_areas.size());
            // Labels are set on pushing, here and below, so a pixel enters the stack once and is
            // counted once.
            label[start] = id;
            stack.push_back(start);
            long sumX = 0, sumY = 0;
            int deepest = 0;
            while (!stack.empty()) {
                const std::size_t i = stack.back();
                stack.pop_back();
                const int x = int(i % std::size_t(m_w)), y = int(i / std::size_t(m_w));
                ++area.pixels, sumX += x, sumY += y;
                deepest = std::max(deepest, d[i]);
                const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= m_w || ny[k] >= m_h) {
                        continue;
                    }
                    const std::size_t j = index(nx[k], ny[k]);
                    if (m_class[j] == Inside && label[j] == -1) {
                        label[j] = id;
                        stack.push_back(j);
                    }
                }
            }
            // A straight step costs 3, hence the division; doubling turns radius into diameter.
            // Across a long strip 5 pixels wide the distances run 3, 6, 9, 6, 3, so widest is 2 *
            // 9 / 3 = 6.
            area.widest = 2.0f * float(deepest) / 3.0f;
            area.x = int(sumX / area.pixels);
            area.y = int(sumY / area.pixels);
            m_areas.push_back(area);
        }
    }

    // Both sizes must stay declared ahead of m_class, whose length is computed from them during
    // initialization.
    int m_w;
    int m_h;
    std::vector<Class> m_class;
    std::vector<Area> m_areas;
};

} // namespace gc::test
