/*
 * Gives each tap a fresh label and sorts it into a background tint, a retint or a new fill,
 * keeping only the kind of the last change for undo to act on.
 */
#include "coloring/CanvasRegions.h"

namespace gc::game {

CanvasRegions::CanvasRegions(const LineArt& art, int columns, int rows)
    : m_art(art), m_map(columns, rows), m_fill(m_art, m_map) {}

TapOutcome CanvasRegions::tap(Vec2 p) {
    TapOutcome out;
    out.label = ++m_counter;
    int x = 0;
    int y = 0;
    if (m_art.isBlankSpace(p) || !m_map.cellOf(p, x, y)) {
        out.change = CanvasChange::Background;
    } else if (const int32_t current = m_map.labelAt(x, y); current != 0) {
        out.change = CanvasChange::Retint;
        out.previousLabel = current;
        m_map.relabel(current, m_counter);
    } else {
        out.change = CanvasChange::NewRegion;
        m_fill.fillRegion(p, m_counter, m_region);
        out.region = &m_region;
    }
    m_last = out.change;
    return out;
}

UndoOutcome CanvasRegions::undo() {
    // Taken before the last change is reset and the counter moves on: after taps 1 and 2, undo
    // reports label 2 and leaves the counter at 3, so the next tap gets 4.
    UndoOutcome out{m_last, m_counter};
    if (m_last == CanvasChange::NewRegion) {
        m_map.erase(m_counter);
    }
    m_last = CanvasChange::None;
    ++m_counter;
    return out;
}

void CanvasRegions::clear() {
    m_map.clear();
    m_counter = 0;
    m_last = CanvasChange::None;
}

} // namespace gc::game
