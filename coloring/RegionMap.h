#pragma once

#include "engine/base/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gc::game {

// The region label of every picture cell: 0 for a cell in no filled region, otherwise the label of the
// region it belongs to. Labels are positive: they come from the canvas's operation counter, so the cells
// are 32 bits wide and a label never wraps into 0 or into the -1 that a running fill uses for queued
// cells (the fill keeps its own visited marks, so -1 never appears here). Row-major storage; a scan
// visits every cell once whatever the order, so callers see no difference.
class RegionMap {
public:
    static constexpr int kCanvasColumns = 491;
    static constexpr int kCanvasRows = 640;
    // Cells of a fill are held in 16 bits each way.
    static constexpr int kMaxSide = 65535;

    // Sides are clamped to 0..kMaxSide.
    explicit RegionMap(int columns = kCanvasColumns, int rows = kCanvasRows);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    bool containsCell(int x, int y) const { return x >= 0 && y >= 0 && x < m_columns && y < m_rows; }
    // The cell of a point in picture coordinates (the truncated pair); false when it lies off the grid.
    bool cellOf(Vec2 p, int& x, int& y) const;

    // 0 off the grid.
    int32_t labelAt(int x, int y) const { return containsCell(x, y) ? m_cells[index(x, y)] : 0; }
    int32_t labelAt(Vec2 p) const;

    // The fill's writes; the cell must be on the grid and the label positive.
    void setLabel(int x, int y, int32_t label) {
        m_cells[index(x, y)] = label;
        noteLabel(label);
    }
    // Cells x0..x1 (inclusive) of row y.
    void setRowLabels(int y, int x0, int x1, int32_t label);

    // Gives every cell labelled 'from' the label 'to', in one scan of the grid: a recolor keeps the
    // region's shape. Returns the number of cells changed; nothing changes unless both are labels.
    int relabel(int32_t from, int32_t to);
    // Unlabels every cell of 'label' (undoing a new region); returns the number of cells.
    int erase(int32_t label);
    void clear();
    int count(int32_t label) const;

    // True when no cell can hold 'label': every cell written since the last clear had a smaller label.
    // A fill with such a label needs no scan for cells that already carry it.
    bool isUnused(int32_t label) const { return label > m_highestLabel; }

    const int32_t* cells() const { return m_cells.data(); }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_columns) +
               static_cast<std::size_t>(x);
    }
    void noteLabel(int32_t label) {
        if (label > m_highestLabel) {
            m_highestLabel = label;
        }
    }

    int m_columns = 0;
    int m_rows = 0;
    std::vector<int32_t> m_cells;
    int32_t m_highestLabel = 0;
};

} // namespace gc::game
