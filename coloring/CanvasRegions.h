#pragma once

#include "coloring/AreaFill.h"
#include "coloring/LineArt.h"
#include "coloring/RegionMap.h"
#include "engine/base/Vec2.h"

#include <cstdint>

namespace gc::game {

// What an operation on the canvas changed, for the sprites that show it.
enum class CanvasChange { None, Background, Retint, NewRegion };

struct TapOutcome {
    CanvasChange change = CanvasChange::None;
    // The counter after the tap: the tag that whatever the tap changed bears from now on.
    int32_t label = 0;
    // Retint: the label the region had, which is the tag of its sprite until now.
    int32_t previousLabel = 0;
    // NewRegion: the region's cells as an image with its bounding box, held by the canvas regions and
    // valid until their next tap (one buffer serves every tap).
    const RegionImage* region = nullptr;
};

struct UndoOutcome {
    // What the undone operation was; None when there was nothing to undo.
    CanvasChange undone = CanvasChange::None;
    // The tag of the child the undo acts on (the counter before the undo).
    int32_t label = 0;
};

// The label side of a coloring canvas, without any drawing: the operation counter, the region map and the
// fill, and the choice a tap makes. Every operation, a tap of any kind or an undo, advances the counter
// by one, so labels and tags are unique and, right after an operation, the counter names what it
// changed. 32-bit labels keep this true for over two billion operations, far beyond any session.
class CanvasRegions {
public:
    // 'art' is viewed, not copied: its pixels must outlive this object.
    explicit CanvasRegions(const LineArt& art, int columns = RegionMap::kCanvasColumns,
                           int rows = RegionMap::kCanvasRows);

    // A tap at a point in picture coordinates. Blank space, points outside the picture and points the
    // grid cannot hold tint the background; a labelled cell retints its region, relabelled by one scan
    // of the map and never filled again; an unlabelled cell fills a new region.
    TapOutcome tap(Vec2 p);
    // Undoes the last operation if it was a tap: a new region's cells become unlabelled; a retint or a
    // background tint keeps the map (the sprites take their old colors back). One step deep: an undo
    // right after an undo, or with no tap since the start or a clear, finds nothing.
    UndoOutcome undo();
    // Back to a fresh canvas: every cell unlabelled, the counter at 0.
    void clear();
    // The ordered fill from 'start' with the current counter as label, as a tap would label it; the
    // list is valid until the next fill. Empty while the counter is 0 (no label may be 0).
    FillPoints findPoints(Vec2 start) { return m_fill.findPoints(start, m_counter); }

    int32_t counter() const { return m_counter; }
    const RegionMap& map() const { return m_map; }
    const LineArt& art() const { return m_art; }

private:
    LineArt m_art;
    RegionMap m_map;
    AreaFill m_fill;
    int32_t m_counter = 0;
    CanvasChange m_last = CanvasChange::None;
    RegionImage m_region;
};

} // namespace gc::game
