/*
 * Pins down a grid of 32-bit region labels where 0 means unlabelled: labels are written by cell or
 * by row run, read back by cell or point, counted, and changed or erased a region at a time.
 * Several tests paint rectangles of known area and then check the counts, including those of
 * regions that must stay untouched. The map also keeps an upper bound on the labels used, which
 * isUnused reflects and which the last tests follow through painting, relabelling, erasing and
 * clearing.
 */
#include "coloring/RegionMap.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace gc::game;

namespace gc {
namespace {

// Paints rows [y0, y1) of columns [x0, x1] with a label.
void paint(RegionMap& map, int x0, int x1, int y0, int y1, int32_t label) {
    // The last column is painted but the last row isn't: columns 0 to 59 with rows 0 to 10 give 60
    // * 10 = 600 cells. The counts expected below depend on this.
    for (int y = y0; y < y1; ++y) {
        map.setRowLabels(y, x0, x1, label);
    }
}

TEST(RegionMapGrid, StartsUnlabelledAtCanvasSize) {
    const RegionMap map;
    EXPECT_EQ(map.columns(), 491);
    EXPECT_EQ(map.rows(), 640);
    EXPECT_EQ(map.count(0), 491 * 640);
    EXPECT_TRUE(map.isUnused(1));
}

struct CellCase {
    std::string name;
    Vec2 point;
    // When false, x and y aren't compared and the label at the point must read 0.
    bool onGrid;
    int x;
    int y;
};

class RegionMapCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(RegionMapCellTest, TruncatesPointsAndRefusesOffGrid) {
    RegionMap map;
    // Labelling (490, 639) and (3, 4) differently makes the point and cell reads below compare
    // real labels there, not two zeros.
    map.setLabel(490, 639, 8);
    map.setLabel(3, 4, 9);
    // No case expects -7, so a coordinate that cellOf failed to write shows up.
    int x = -7;
    int y = -7;
    EXPECT_EQ(map.cellOf(GetParam().point, x, y), GetParam().onGrid);
    if (GetParam().onGrid) {
        EXPECT_EQ(x, GetParam().x);
        EXPECT_EQ(y, GetParam().y);
        EXPECT_EQ(map.labelAt(GetParam().point), map.labelAt(x, y));
    } else {
        EXPECT_EQ(map.labelAt(GetParam().point), 0);
    }
}

// -0.5 would truncate to column 0, so the point must be refused on its float value, before the
// conversion.
INSTANTIATE_TEST_SUITE_P(
    Points, RegionMapCellTest,
    ::testing::Values(CellCase{"Whole", {3, 4}, true, 3, 4},
                      CellCase{"Fractional", {3.9f, 4.99f}, true, 3, 4},
                      CellCase{"LastCell", {490.5f, 639.5f}, true, 490, 639},
                      CellCase{"Origin", {0, 0}, true, 0, 0}, CellCase{"RightEdge", {491, 4}, false, 0, 0},
                      CellCase{"BottomEdge", {3, 640}, false, 0, 0},
                      CellCase{"NegativeFraction", {-0.5f, 4}, false, 0, 0},
                      CellCase{"NotANumber", {3, std::numeric_limits<float>::quiet_NaN()}, false, 0, 0}),
    [](const ::testing::TestParamInfo<CellCase>& p) { return p.param.name; });

TEST(RegionMapGrid, OffGridCellsReadUnlabelled) {
    RegionMap map(4, 3);
    // With every cell at 5, a read of 0 can only mean that the coordinates were refused, not that
    // a neighbouring cell was read.
    paint(map, 0, 3, 0, 3, 5);
    EXPECT_EQ(map.labelAt(0, 0), 5);
    EXPECT_EQ(map.labelAt(3, 2), 5);
    EXPECT_EQ(map.labelAt(-1, 0), 0);
    EXPECT_EQ(map.labelAt(4, 0), 0);
    EXPECT_EQ(map.labelAt(0, 3), 0);
}

// A negative side gives a grid with no cells, so even the count of unlabelled cells is 0; a side
// that is too long is cut to kMaxSide.
TEST(RegionMapGrid, SidesAreClamped) {
    EXPECT_EQ(RegionMap(-5, 7).columns(), 0);
    EXPECT_EQ(RegionMap(-5, 7).count(0), 0);
    EXPECT_EQ(RegionMap(70000, 1).columns(), RegionMap::kMaxSide);
}

// Labels from a long session are kept whole: 8-bit cells would have turned 128 into -128 and 255 into -1.
TEST(RegionMapGrid, LabelsKeepAllThirtyTwoBits) {
    RegionMap map;
    // The values sit on either side of the byte limits and go past 16 bits, where 65536 would be
    // cut to 0.
    const std::vector<int32_t> labels{127, 128, 255, 256, 65536, std::numeric_limits<int32_t>::max()};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        map.setLabel(static_cast<int>(i), 0, labels[i]);
    }
    // Reading starts only after all the writes, so a write that disturbed an earlier cell is
    // caught, and a count of 1 shows that no two labels became equal.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(map.labelAt(static_cast<int>(i), 0), labels[i]);
        EXPECT_EQ(map.count(labels[i]), 1);
    }
    EXPECT_EQ(map.count(-1), 0);
}

struct RelabelCase {
    std::string name;
    int32_t from;
    int32_t to;
    // The number relabel returns, which can differ from labelledTo: relabelling 3 to 3 changes 0
    // cells while 600 hold the label.
    int changed;
    int region3; // cells of each region afterwards
    int region200;
    int labelledTo;
};

class RegionMapRelabelTest : public ::testing::TestWithParam<RelabelCase> {};

// The map holds region 3 (600 cells), region 200 (400 cells) and 2000 unlabelled cells.
TEST_P(RegionMapRelabelTest, ChangesOnlyTheGivenRegionInOneScan) {
    const RelabelCase& c = GetParam();
    RegionMap map(60, 50);
    paint(map, 0, 59, 0, 10, 3);
    // 40 columns by 10 rows make 400 cells, leaving 3000 - 600 - 400 = 2000 unlabelled.
    paint(map, 10, 49, 20, 30, 200);
    EXPECT_EQ(map.relabel(c.from, c.to), c.changed);
    EXPECT_EQ(map.count(3), c.region3);
    EXPECT_EQ(map.count(200), c.region200);
    EXPECT_EQ(map.count(c.to), c.labelledTo);
    EXPECT_EQ(map.count(0), 2000) << "unlabelled cells never join a region by relabelling";
}

// Relabelling to 0, to -1 or from 0 is refused and changes nothing, so unlabelling a region has to
// go through erase.
INSTANTIATE_TEST_SUITE_P(Cases, RegionMapRelabelTest,
                         ::testing::Values(RelabelCase{"Retint", 3, 9, 600, 0, 400, 600},
                                           RelabelCase{"BeyondEightBits", 200, 300, 400, 600, 0, 400},
                                           RelabelCase{"NoSuchRegion", 7, 9, 0, 600, 400, 0},
                                           RelabelCase{"SameLabel", 3, 3, 0, 600, 400, 600},
                                           RelabelCase{"ToUnlabelled", 3, 0, 0, 600, 400, 2000},
                                           RelabelCase{"ToQueued", 3, -1, 0, 600, 400, 0},
                                           RelabelCase{"FromUnlabelled", 0, 9, 0, 600, 400, 0}),
                         [](const ::testing::TestParamInfo<RelabelCase>& p) { return p.param.name; });

TEST(RegionMapErase, UnlabelsOneRegionAndReportsItsSize) {
    RegionMap map(60, 50);
    paint(map, 0, 59, 0, 10, 3);
    paint(map, 10, 49, 20, 30, 4);
    EXPECT_EQ(map.erase(4), 400);
    EXPECT_EQ(map.count(4), 0);
    EXPECT_EQ(map.count(3), 600);
    // The 400 erased cells join the 2000 that were unlabelled already.
    EXPECT_EQ(map.count(0), 3000 - 600);
    // Erasing a region that is already gone, or the values 0 and -1, reports 0 cells and leaves
    // region 3 whole.
    EXPECT_EQ(map.erase(4), 0);
    EXPECT_EQ(map.erase(0), 0);
    EXPECT_EQ(map.erase(-1), 0);
    EXPECT_EQ(map.count(3), 600);
}

TEST(RegionMapErase, ClearUnlabelsEverythingAndForgetsUsedLabels) {
    RegionMap map(60, 50);
    paint(map, 0, 59, 0, 50, 12);
    EXPECT_FALSE(map.isUnused(12));
    // Label 5 was never painted but lies below 12, so it counts as used; 13 is the first free
    // label.
    EXPECT_FALSE(map.isUnused(5));
    EXPECT_TRUE(map.isUnused(13));
    map.clear();
    EXPECT_EQ(map.count(0), 3000);
    // Clearing resets the bound as well as the cells, so numbering can start from 1 again.
    EXPECT_TRUE(map.isUnused(1));
}

TEST(RegionMapErase, UsedLabelsFollowRelabelling) {
    RegionMap map(10, 10);
    map.setLabel(1, 1, 2);
    EXPECT_TRUE(map.isUnused(3));
    // The new label raises the bound from 2 to 40, though it never went through setLabel.
    map.relabel(2, 40);
    EXPECT_FALSE(map.isUnused(40));
    EXPECT_TRUE(map.isUnused(41));
    // Erasing keeps the bound: it only has to be safe, never tight.
    map.erase(40);
    // No cell holds 40 any longer, but it isn't offered as unused.
    EXPECT_FALSE(map.isUnused(40));
}

} // namespace
} // namespace gc
