/*
 * Stores one label per picture cell in a flat array, row after row, and changes or counts whole
 * regions by scanning all of it. Points go through cellOf, so a lookup off the grid gives 0.
 * Writing a label also raises m_highestLabel, which must never drop below a label still stored, or
 * isUnused would answer wrongly.
 */
#include "coloring/RegionMap.h"

#include <algorithm>

namespace gc::game {

// The cell count uses the clamped members, which works because they are declared before m_cells.
RegionMap::RegionMap(int columns, int rows)
    : m_columns(std::clamp(columns, 0, kMaxSide)), m_rows(std::clamp(rows, 0, kMaxSide)),
      m_cells(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0) {}

bool RegionMap::cellOf(Vec2 p, int& x, int& y) const {
    // Written as "inside" so that NaN falls off the grid.
    const bool inside =
        p.x >= 0.0f && p.x < static_cast<float>(m_columns) && p.y >= 0.0f && p.y < static_cast<float>(m_rows);
    if (!inside) {
        return false;
    }
    x = static_cast<int>(p.x);
    y = static_cast<int>(p.y);
    return true;
}

int32_t RegionMap::labelAt(Vec2 p) const {
    int x = 0;
    int y = 0;
    return cellOf(p, x, y) ? m_cells[index(x, y)] : 0;
}

// Nothing is bounds-checked here. The + 1 makes x1 inclusive: x0 = 3, x1 = 5 writes three cells.
void RegionMap::setRowLabels(int y, int x0, int x1, int32_t label) {
    const auto row = m_cells.begin() + static_cast<std::ptrdiff_t>(index(0, y));
    std::fill(row + x0, row + x1 + 1, label);
    noteLabel(label);
}

// If 'to' is already on the grid, the two regions merge and a later relabel cannot separate them.
int RegionMap::relabel(int32_t from, int32_t to) {
    // Unlabelled cells are no region, and 0 or -1 must never become a region's label.
    if (from <= 0 || to <= 0 || from == to) {
        return 0;
    }
    int changed = 0;
    for (int32_t& cell : m_cells) {
        const bool hit = cell == from;
        changed += hit ? 1 : 0;
        cell = hit ? to : cell;
    }
    if (changed > 0) {
        noteLabel(to);
    }
    return changed;
}

int RegionMap::erase(int32_t label) {
    if (label <= 0) {
        return 0;
    }
    int erased = 0;
    for (int32_t& cell : m_cells) {
        const bool hit = cell == label;
        erased += hit ? 1 : 0;
        cell = hit ? 0 : cell;
    }
    // m_highestLabel stays as it was, so isUnused remains false for the erased label until clear.
    return erased;
}

void RegionMap::clear() {
    std::fill(m_cells.begin(), m_cells.end(), 0);
    m_highestLabel = 0;
}

int RegionMap::count(int32_t label) const {
    return static_cast<int>(std::count(m_cells.begin(), m_cells.end(), label));
}

} // namespace gc::game
