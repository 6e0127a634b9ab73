#pragma once

#include "coloring/LineArt.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <deque>
#include <vector>

using namespace gc::game;

namespace gc::test {

// The fill written the plain way, as the game has always described it: a queue of float points, the
// label map as the visited set (column-major, -1 for queued cells), the bound tests on the point's
// coordinates and the border test on every neighbour. The fast fill is checked against it.
class ReferenceFill {
public:
    ReferenceFill(const LineArt& art, int columns, int rows)
        : m_art(art), m_columns(columns), m_rows(rows), m_cells(static_cast<std::size_t>(columns * rows), 0) {
    }

    int32_t& cell(Vec2 p) {
        return m_cells[static_cast<std::size_t>(static_cast<int>(p.x) * m_rows + static_cast<int>(p.y))];
    }
    int32_t labelAt(int x, int y) const { return m_cells[static_cast<std::size_t>(x * m_rows + y)]; }
    std::vector<int32_t>& cells() { return m_cells; }

    std::deque<Vec2> findPoints(Vec2 start, int32_t counter) {
        std::deque<Vec2> result;
        std::deque<Vec2> queue{start};
        const float columns = static_cast<float>(m_columns);
        const float rows = static_cast<float>(m_rows);
        while (!queue.empty()) {
            const Vec2 q = queue.front();
            const Vec2 neighbours[4] = {q + Vec2(1, 0), q + Vec2(-1, 0), q + Vec2(0, 1), q + Vec2(0, -1)};
            const bool inBounds[4] = {q.x + 1 < columns, q.x - 1 > 0, q.y + 1 < rows, q.y - 1 > 0};
            for (int k = 0; k < 4; ++k) {
                const Vec2 n = neighbours[k];
                if (inBounds[k] && cell(n) != -1 && cell(n) != counter && !m_art.isBorder(n)) {
                    cell(n) = -1;
                    queue.push_back(n);
                }
            }
            cell(q) = counter;
            result.push_back(q);
            queue.pop_front();
        }
        return result;
    }

private:
    LineArt m_art;
    int m_columns;
    int m_rows;
    std::vector<int32_t> m_cells;
};

} // namespace gc::test
