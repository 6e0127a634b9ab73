/*
 * Checks how taps, undos and clears change the labelled regions of a canvas. The long session
 * sends the same random operations to CanvasRegions and to a simple model, then compares outcomes
 * and every cell after each step. The shorter tests start from a known grid of boxes and check one
 * tap or a short run of undos. One counter ties it together: each tap and each undo advances it, a
 * tap's label is its new value, and a clear returns it to 0.
 */
#include "coloring/CanvasRegions.h"
#include "tests/coloring_core/ReferenceFill.h"
#include "tests/coloring_core/TestPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

using namespace gc::game;

namespace gc {
namespace {

using test::kInk;
using test::ReferenceFill;
using test::TestPicture;

constexpr int kColumns = RegionMap::kCanvasColumns;
constexpr int kRows = RegionMap::kCanvasRows;

// Many small areas on transparent surroundings, some with anti-aliased rims, and a few areas split by a
// one-pixel line, so that random taps meet blank space, new areas, filled areas and line pixels.
TestPicture boxGrid() {
    // Boxes repeat every 43 columns and 44 rows but measure 40 by 41, which leaves blank gaps
    // three cells wide. The last one ends at column 477 and row 622, inside the canvas. Every
    // seventh box is split, beginning with the first, whose line stands at column 28.
    TestPicture p(kColumns, kRows);
    for (int row = 0; row < 14; ++row) {
        for (int column = 0; column < 11; ++column) {
            p.box(8 + column * 43, 10 + row * 44, 40, 41, (row + column) % 3 == 0);
            if ((row * 11 + column) % 7 == 0) {
                p.rect(8 + column * 43 + 20, 10 + row * 44, 1, 41, kInk);
            }
        }
    }
    return p;
}

// The canvas as the game has always described it, with 32-bit cells: the map is the reference fill's
// (column-major), and the children are reduced to their tags and whether they are region sprites.
class CanvasModel {
public:
    explicit CanvasModel(const LineArt& art) : m_art(art), m_fill(art, kColumns, kRows) {}

    TapOutcome tap(Vec2 p) {
        TapOutcome out;
        // The counter advances before the point is examined, so a tap on blank space uses up a
        // label too.
        out.label = ++m_counter;
        if (m_art.isBlankSpace(p)) {
            // There is one background at a time, so the previous one's tag goes before the new one
            // is recorded. On a fresh canvas the tag is -2 and nothing is erased.
            m_children.erase(m_backgroundTag);
            m_backgroundTag = m_counter;
            m_children[m_counter] = false;
            m_undoRemoves = false;
            out.change = CanvasChange::Background;
            return out;
        }
        const int32_t label = m_fill.cell(p);
        if (label != 0) {
            // The region's child moves from its old tag to the new counter value, and its cells
            // follow below. Undo looks up the current counter, so a region left under its old tag
            // would not be found.
            m_children.erase(label);
            m_children[m_counter] = true;
            for (int32_t& cell : m_fill.cells()) {
                cell = cell == label ? m_counter : cell;
            }
            m_undoRemoves = false;
            out.change = CanvasChange::Retint;
            out.previousLabel = label;
            return out;
        }
        // Only the labelling matters here, so the returned points are dropped. A start on a line
        // pixel has label 0 and also comes this way, even when the fill then takes over a
        // neighboring region.
        m_fill.findPoints(p, m_counter);
        m_children[m_counter] = true;
        m_undoRemoves = true;
        out.change = CanvasChange::NewRegion;
        return out;
    }

    UndoOutcome undo() {
        // Takes the counter before it is advanced below, so the reported label is that of the
        // operation being undone.
        UndoOutcome out{CanvasChange::None, m_counter};
        // Only the latest tap can match, because its tag equals the counter. Every undo advances
        // the counter, even one that finds nothing, so a second undo in a row has no child to
        // match.
        if (const auto child = m_children.find(m_counter); child != m_children.end()) {
            out.undone = !child->second  ? CanvasChange::Background
                         : m_undoRemoves ? CanvasChange::NewRegion
                                         : CanvasChange::Retint;
            // Undoing a retint or a background is only reported; the cells stay as they are.
            // Undoing a new region sets its cells to 0, including those it took over from an
            // earlier region, whose old label does not come back.
            if (out.undone == CanvasChange::NewRegion) {
                m_children.erase(child);
                for (int32_t& cell : m_fill.cells()) {
                    cell = cell == m_counter ? 0 : cell;
                }
            }
        }
        ++m_counter;
        return out;
    }

    // The undo flag needs no reset: with no children left, undo does not read it, and each path
    // through tap sets it again.
    void clear() {
        m_fill.cells().assign(m_fill.cells().size(), 0);
        m_children.clear();
        m_counter = 0;
        m_backgroundTag = -2;
    }

    int32_t labelAt(int x, int y) const { return m_fill.labelAt(x, y); }

private:
    LineArt m_art;
    ReferenceFill m_fill;
    std::map<int32_t, bool> m_children; // tag -> is a region sprite
    int32_t m_counter = 0;
    // The counter starts at 0 and only rises between clears, so -2 can never equal the tag of a
    // real child.
    int32_t m_backgroundTag = -2;
    bool m_undoRemoves = false;
};

int mismatchedCells(const RegionMap& map, const CanvasModel& model) {
    int mismatches = 0;
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            mismatches += map.labelAt(x, y) != model.labelAt(x, y) ? 1 : 0;
        }
    }
    return mismatches;
}

// A long visit: far more operations than 8-bit labels could tell apart. Every step must agree with the
// plain model on what it changed and on every cell of the map.
TEST(CanvasRegionsSession, ThousandMixedOperationsKeepTheExpectedRegions) {
    const TestPicture picture = boxGrid();
    CanvasRegions canvas(picture.art());
    CanvasModel model(picture.art());
    std::mt19937 random(2024);
    // Both ranges reach 5 beyond the canvas on each side, so some taps miss the picture and must
    // count as background.
    std::uniform_real_distribution<float> column(-5.0f, 496.0f);
    std::uniform_real_distribution<float> row(-5.0f, 645.0f);
    std::uniform_int_distribution<int> percent(0, 99);
    std::map<CanvasChange, int> seen;
    int undos = 0;
    int32_t highestCounter = 0;
    for (int step = 0; step < 1000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int choice = percent(random);
        if (choice < 25) {
            const UndoOutcome got = canvas.undo();
            const UndoOutcome expected = model.undo();
            ASSERT_EQ(got.undone, expected.undone);
            ASSERT_EQ(got.label, expected.label);
            undos += got.undone != CanvasChange::None ? 1 : 0;
        } else if (step == 600 || step == 850) {
            // Must be read before the clear, which sets the counter back to 0. Each earlier step
            // advanced it by one, so a clear at step 600 records 600, well over the 255 required
            // at the end.
            highestCounter = std::max(highestCounter, canvas.counter());
            canvas.clear();
            model.clear();
        } else {
            Vec2 p(column(random), row(random));
            // Part of the taps get whole coordinates, because whole and fractional starts reach
            // different edge cells. The cast cuts toward zero, so -0.7 becomes 0 and lands on the
            // canvas.
            if (choice % 4 == 0) {
                p = {static_cast<float>(static_cast<int>(p.x)), static_cast<float>(static_cast<int>(p.y))};
            }
            const TapOutcome got = canvas.tap(p);
            const TapOutcome expected = model.tap(p);
            ASSERT_EQ(got.change, expected.change);
            ASSERT_EQ(got.label, expected.label);
            ASSERT_EQ(got.previousLabel, expected.previousLabel);
            ++seen[got.change];
        }
        // Comparing the whole map after every step makes the test stop at the operation that
        // caused a difference, not at a later one that merely meets it.
        ASSERT_EQ(mismatchedCells(canvas.map(), model), 0);
    }
    EXPECT_GT(highestCounter, 255) << "the session must outgrow 8-bit labels";
    EXPECT_GT(seen[CanvasChange::NewRegion], 100);
    EXPECT_GT(seen[CanvasChange::Retint], 100);
    EXPECT_GT(seen[CanvasChange::Background], 50);
    EXPECT_GT(undos, 50);
}

struct TapCase {
    std::string name;
    Vec2 point;
    CanvasChange change;
};

class CanvasRegionsTapTest : public ::testing::TestWithParam<TapCase> {};

// A tap after one earlier fill of the box at (8, 10): the point decides what changes, and every tap
// advances the counter, which becomes the label of whatever changed.
TEST_P(CanvasRegionsTapTest, PointDecidesWhatChanges) {
    const TestPicture picture = boxGrid();
    CanvasRegions canvas(picture.art());
    // The first box is split at column 28, so this tap fills only its left half and gives it label
    // 1. The tap under test then gets label 2.
    ASSERT_EQ(canvas.tap({20.5f, 20.5f}).change, CanvasChange::NewRegion);
    const int cellsOfFirst = canvas.map().count(1);
    const TapOutcome out = canvas.tap(GetParam().point);
    EXPECT_EQ(out.change, GetParam().change);
    EXPECT_EQ(out.label, 2);
    EXPECT_EQ(canvas.counter(), 2);
    switch (GetParam().change) {
    case CanvasChange::Retint:
        EXPECT_EQ(out.previousLabel, 1);
        EXPECT_EQ(canvas.map().count(2), cellsOfFirst) << "the region keeps its shape, relabelled";
        EXPECT_EQ(canvas.map().count(1), 0);
        break;
    case CanvasChange::NewRegion:
        ASSERT_NE(out.region, nullptr);
        EXPECT_EQ(out.region->cellCount, canvas.map().count(2));
        EXPECT_EQ(canvas.map().count(1), cellsOfFirst);
        break;
    default:
        EXPECT_EQ(out.region, nullptr);
        EXPECT_EQ(canvas.map().count(1), cellsOfFirst);
        EXPECT_EQ(canvas.map().count(2), 0);
    }
}

// The gap between the first two boxes is columns 48 to 50, so 48.5 is blank, while 51 is the
// second box's left line and starts a new region. Row 640 is one past the last row and counts as
// background.
INSTANTIATE_TEST_SUITE_P(
    Points, CanvasRegionsTapTest,
    ::testing::Values(TapCase{"BlankSpace", {3, 3}, CanvasChange::Background},
                      TapCase{"BlankBetweenFilledAreas", {48.5f, 30}, CanvasChange::Background},
                      TapCase{"BottomEdge", {100, 640}, CanvasChange::Background},
                      TapCase{"LeftOfPicture", {-1, 100}, CanvasChange::Background},
                      TapCase{"FilledArea", {12, 40}, CanvasChange::Retint},
                      TapCase{"NewArea", {70, 30}, CanvasChange::NewRegion},
                      TapCase{"LinePixel", {51, 30}, CanvasChange::NewRegion}),
    [](const ::testing::TestParamInfo<TapCase>& p) { return p.param.name; });

TEST(CanvasRegionsUndo, ReachesBackOneOperationAndClearStartsAfresh) {
    const TestPicture picture = boxGrid();
    CanvasRegions canvas(picture.art());
    EXPECT_EQ(canvas.undo().undone, CanvasChange::None) << "nothing to undo on a fresh canvas";
    canvas.tap({20, 20});
    const UndoOutcome first = canvas.undo();
    EXPECT_EQ(first.undone, CanvasChange::NewRegion);
    // The undo on the fresh canvas already moved the counter to 1, so the tap became 2. The two
    // undos that follow bring it to the 4 checked below.
    EXPECT_EQ(first.label, 2);
    EXPECT_EQ(canvas.map().count(0), kColumns * kRows) << "the region's cells are unlabelled again";
    EXPECT_EQ(canvas.undo().undone, CanvasChange::None) << "a second undo finds nothing";
    EXPECT_EQ(canvas.counter(), 4);
    EXPECT_EQ(canvas.tap({20, 20}).change, CanvasChange::NewRegion) << "the area fills anew";
    canvas.clear();
    EXPECT_EQ(canvas.counter(), 0);
    EXPECT_EQ(canvas.map().count(0), kColumns * kRows);
    EXPECT_EQ(canvas.undo().undone, CanvasChange::None);
}

} // namespace
} // namespace gc
