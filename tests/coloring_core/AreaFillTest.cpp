/*
 * Checks a fill that labels connected cells in a RegionMap, starting from a point on a line-art
 * picture. The fill has two routes: an ordered one that returns the list of points, and a span one
 * that returns an image of the region. The ordering tests run both beside ReferenceFill, each on
 * its own label grid, and compare lists, labels and images after every step. The other tests pin
 * down border colors, canvas edges, refused starts and image geometry with cell counts worked out
 * by hand. Labels persist on a map between fills, so the order of fills within a test matters.
 */
#include "coloring/AreaFill.h"
#include "coloring/LineArt.h"
#include "coloring/RegionMap.h"
#include "tests/coloring_core/ReferenceFill.h"
#include "tests/coloring_core/TestPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace gc::game;

namespace gc {
namespace {

using test::kClear;
using test::kGrey;
using test::kInk;
using test::kPaper;
using test::ReferenceFill;
using test::TestPicture;

// Several expectations below spell out 491 and 640 as literals, so those cases hold only while the
// canvas keeps this size.
constexpr int kColumns = RegionMap::kCanvasColumns;
constexpr int kRows = RegionMap::kCanvasRows;

// Has no lines and no blank cells, so only the bounds of the canvas can stop a fill here.
TestPicture openPaper() {
    return TestPicture(kColumns, kRows, kPaper);
}

// The second and third boxes lie wholly inside the first, so a fill of the outer area has to flow
// around two islands.
TestPicture nestedBoxes() {
    TestPicture p(kColumns, kRows);
    p.box(20, 30, 400, 500, true);
    p.box(100, 100, 150, 120);
    p.box(260, 300, 120, 200, true);
    return p;
}

// The line at column 150 spans rows 10 to 409, the full height of the box including its outline,
// so the two halves touch only through line pixels.
TestPicture splitByLine() {
    TestPicture p(kColumns, kRows);
    p.box(10, 10, 300, 400);
    p.rect(150, 10, 1, 400, kInk);
    return p;
}

TestPicture maze() {
    return TestPicture(kColumns, kRows).maze(7, 30);
}

// Counts the differences instead of asserting on each cell, so a bad fill gives one failure with a
// number rather than up to 491 * 640 messages.
int mismatchedCells(const RegionMap& map, const ReferenceFill& reference) {
    int mismatches = 0;
    for (int x = 0; x < map.columns(); ++x) {
        for (int y = 0; y < map.rows(); ++y) {
            mismatches += map.labelAt(x, y) != reference.labelAt(x, y) ? 1 : 0;
        }
    }
    return mismatches;
}

// Row-major flags of the cells a region holds.
using CellSet = std::vector<bool>;

CellSet cellsLabelled(const RegionMap& map, int32_t label) {
    CellSet cells(static_cast<std::size_t>(map.columns() * map.rows()));
    for (int y = 0; y < map.rows(); ++y) {
        for (int x = 0; x < map.columns(); ++x) {
            // Row-major index: on a map 491 columns wide, cell (3, 2) lands at 2 * 491 + 3 = 985.
            // The other helpers index their sets the same way, which is what makes the sets
            // comparable.
            cells[static_cast<std::size_t>(y * map.columns() + x)] = map.labelAt(x, y) == label;
        }
    }
    return cells;
}

// Turns fill points into cells by dropping the fraction: (245.5, 320.5) becomes cell (245, 320),
// index 320 * 491 + 245 = 157365. Points must lie on the canvas, because the index is not checked.
CellSet cellsListed(const std::deque<Vec2>& points) {
    CellSet cells(static_cast<std::size_t>(kColumns * kRows));
    for (const Vec2 p : points) {
        cells[static_cast<std::size_t>(static_cast<int>(p.y) * kColumns + static_cast<int>(p.x))] = true;
    }
    return cells;
}

// The image must show exactly the given cells, inside the tightest box around them.
void expectImageShows(const RegionImage& image, const CellSet& cells) {
    // The bounds start inverted so that the first cell found sets all four. An empty set would
    // leave them inverted and ask for a width of -1 - 491 + 1 = -491, so this helper needs at
    // least one cell.
    int minX = kColumns, minY = kRows, maxX = -1, maxY = -1, count = 0;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            if (cells[static_cast<std::size_t>(y * kColumns + x)]) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                ++count;
            }
        }
    }
    // These are fatal checks because the pixel loop below relies on them: a wrong size or offset
    // would make it index outside the pixels or the cell set. A fatal failure returns from this
    // helper only, and the calling test goes on.
    ASSERT_EQ(image.cellCount, count);
    ASSERT_EQ(image.left, minX);
    ASSERT_EQ(image.top, minY);
    ASSERT_EQ(image.width, maxX - minX + 1);
    ASSERT_EQ(image.height, maxY - minY + 1);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height));
    int wrong = 0;
    for (int j = 0; j < image.height; ++j) {
        for (int i = 0; i < image.width; ++i) {
            const uint8_t coverage = image.pixels[static_cast<std::size_t>(j * image.width + i)];
            // Shifts image pixel (i, j) by the box's corner to find its canvas cell. Coverage has
            // to be exactly 255 or 0, so a partly covered pixel counts as wrong.
            const bool in = cells[static_cast<std::size_t>((image.top + j) * kColumns + image.left + i)];
            wrong += coverage != (in ? 255 : 0) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Suits a label used by one fill only. Cells that an earlier fill left under the same label would
// be expected too, although the image leaves them out; the ordering test therefore builds its set
// from the point list.
void expectImageShowsLabel(const RegionImage& image, const RegionMap& map, int32_t label) {
    expectImageShows(image, cellsLabelled(map, label));
}

struct FillStep {
    Vec2 start;
    int32_t label;
};

// The picture is held as a function, so it is drawn when the test runs and not while the cases are
// being registered.
struct OrderCase {
    std::string name;
    std::function<TestPicture()> picture;
    std::vector<FillStep> steps;
};

class FillOrderTest : public ::testing::TestWithParam<OrderCase> {};

// The ordered fill returns the very list the plain algorithm builds, point for point, and leaves the same
// labels; the span fill labels the same cells. Steps run one after another on one map, so later fills
// meet earlier regions and reused labels.
TEST_P(FillOrderTest, MatchesThePlainAlgorithm) {
    const OrderCase& c = GetParam();
    const TestPicture picture = c.picture();
    const LineArt art = picture.art();
    // Each of the three fills needs its own grid, since a fill writes labels that the next step
    // reads. Sharing one would let the first fill change what the others meet.
    ReferenceFill reference(art, kColumns, kRows);
    RegionMap ordered;
    AreaFill orderedFill(art, ordered);
    RegionMap spans;
    AreaFill spanFill(art, spans);
    for (const FillStep& step : c.steps) {
        SCOPED_TRACE("start (" + std::to_string(step.start.x) + ", " + std::to_string(step.start.y) +
                     ") label " + std::to_string(step.label));
        // The reference labels its own grid while it collects, so it must run exactly once per
        // step, before the two map comparisons below.
        const std::deque<Vec2> expected = reference.findPoints(step.start, step.label);
        const FillPoints got = orderedFill.findPoints(step.start, step.label);
        ASSERT_EQ(got.size(), expected.size());
        // The list size stands for "no difference" and also keeps the loop going; the first
        // unequal point replaces it and ends the search. The size check above keeps expected[i] in
        // range.
        std::size_t firstDifference = got.size();
        for (std::size_t i = 0; i < got.size() && firstDifference == got.size(); ++i) {
            if (!(got.point(i) == expected[i])) {
                firstDifference = i;
            }
        }
        EXPECT_EQ(firstDifference, got.size()) << "lists part at index " << firstDifference;
        EXPECT_EQ(mismatchedCells(ordered, reference), 0);

        RegionImage image;
        ASSERT_TRUE(spanFill.fillRegion(step.start, step.label, image));
        EXPECT_EQ(mismatchedCells(spans, reference), 0);
        // A reused label leaves the earlier cells with that label out of the new image.
        expectImageShows(image, cellsListed(expected));
    }
}

// The name of each case becomes part of the test's name, so names must be unique and made of
// letters, digits or underscores. In NestedBoxes, the start (20, 200) lies on the outer box's left
// line, so label 3 spreads from a line pixel into the area label 1 already holds; the next step
// then reuses label 2 where it was used before.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, FillOrderTest,
    ::testing::Values(
        OrderCase{"OpenPaperWholeStart", openPaper, {{{245, 320}, 1}}},
        OrderCase{"OpenPaperFractionalStart", openPaper, {{{245.5f, 320.5f}, 1}}},
        OrderCase{"OpenPaperFractionalColumnOnly", openPaper, {{{245.25f, 320}, 1}}},
        OrderCase{"OpenPaperStartOnColumn0", openPaper, {{{0, 300}, 1}}},
        OrderCase{"OpenPaperStartOnRow0", openPaper, {{{300, 0}, 1}}},
        OrderCase{"OpenPaperStartAtOrigin", openPaper, {{{0, 0}, 1}}},
        OrderCase{"OpenPaperColumn0FractionalRow", openPaper, {{{0, 0.5f}, 1}}},
        OrderCase{"OpenPaperLastCell", openPaper, {{{490.75f, 639.75f}, 1}}},
        OrderCase{
            "NestedBoxes",
            nestedBoxes,
            {{{30, 40}, 1}, {{150, 150}, 2}, {{20, 200}, 3}, {{150.5f, 150.5f}, 2}, {{300.25f, 400.75f}, 7}}},
        OrderCase{"StartOnOnePixelLine", splitByLine, {{{100, 100}, 1}, {{150, 200}, 2}}},
        OrderCase{"Maze",
                  maze,
                  {{{245, 320}, 1},
                   {{10.5f, 600.5f}, 2},
                   {{0, 5}, 3},
                   {{5, 0}, 4},
                   {{490, 639}, 5},
                   {{245, 320}, 6}}},
        OrderCase{"MazeFromOrigin", maze, {{{0, 0}, 1}, {{0.5f, 0.5f}, 2}}},
        // Fractions that float sums round along the way: the cells, the edges reached and the very
        // point values must still be those of the plain algorithm.
        OrderCase{"MazeInexactFraction", maze, {{{245.3f, 320.7f}, 1}, {{20.1f, 600.9f}, 2}}},
        OrderCase{"OpenPaperNearlyWhole", openPaper, {{{0.99999994f, 300.00002f}, 1}}},
        OrderCase{"OpenPaperJustAboveWhole", openPaper, {{{100.00001f, 1.0000001f}, 1}}},
        OrderCase{
            "MazeJustBelowWhole", maze, {{{300.99998f, 2.9999998f}, 1}, {{1.0000001f, 639.99994f}, 2}}}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return p.param.name; });

// A fraction that binary floats cannot hold exactly still gives the same cells in the same order.
TEST(FillOrder, InexactFractionKeepsCellsAndOrder) {
    const TestPicture picture = maze();
    ReferenceFill reference(picture.art(), kColumns, kRows);
    RegionMap map;
    AreaFill fill(picture.art(), map);
    const Vec2 start(245.3f, 320.7f);
    const std::deque<Vec2> expected = reference.findPoints(start, 1);
    const FillPoints got = fill.findPoints(start, 1);
    ASSERT_EQ(got.size(), expected.size());
    // Guards against a trivial pass: a start that collected only a few cells would give rounding
    // no room to build up.
    ASSERT_GT(got.size(), 1000u);
    int differences = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Cells must match exactly, while points may differ by less than 0.001. Neighboring floats
        // near 320 are about 0.00003 apart, so the tolerance covers some thirty rounding steps yet
        // is far too small to hide a wrong cell.
        const bool sameCell = got.cells[i].x == static_cast<int>(expected[i].x) &&
                              got.cells[i].y == static_cast<int>(expected[i].y);
        const bool closePoint = std::abs(got.point(i).x - expected[i].x) < 1e-3f &&
                                std::abs(got.point(i).y - expected[i].y) < 1e-3f;
        differences += sameCell && closePoint ? 0 : 1;
    }
    EXPECT_EQ(differences, 0);
}

struct InteriorCase {
    std::string name;
    Color4B interior;
    int cells; // collected from a start inside a 98 x 48 interior
};

class FillInteriorTest : public ::testing::TestWithParam<InteriorCase> {};

// Only exact black and exact transparent stop a fill; the start is taken whatever its color.
TEST_P(FillInteriorTest, StopsOnlyAtExactBorderColors) {
    TestPicture picture(kColumns, kRows);
    // The second rectangle overwrites all but a one-pixel outline of the first, leaving columns 11
    // to 108 and rows 11 to 58 in the color under test.
    picture.rect(10, 10, 100, 50, kInk).rect(11, 11, 98, 48, GetParam().interior);
    RegionMap map;
    AreaFill fill(picture.art(), map);
    const RegionImage region = fill.fillRegion({50, 30}, 4);
    EXPECT_EQ(region.cellCount, GetParam().cells);
    EXPECT_EQ(map.count(4), GetParam().cells);
    EXPECT_EQ(map.labelAt(50, 30), 4);
    EXPECT_EQ(map.labelAt(10, 30), 0) << "the black line is never filled";
    EXPECT_EQ(map.labelAt(5, 5), 0) << "blank space is never filled";
}

// The near misses matter most: black with alpha 254 and white with alpha 0 both fill all 98 * 48 =
// 4704 cells, so neither darkness nor alpha alone makes a border. With a border color inside, the
// start is still taken but every neighbor stops the fill, which leaves 1 cell.
INSTANTIATE_TEST_SUITE_P(Colors, FillInteriorTest,
                         ::testing::Values(InteriorCase{"Paper", kPaper, 98 * 48},
                                           InteriorCase{"AntiAliasedGrey", kGrey, 98 * 48},
                                           InteriorCase{"AlmostOpaqueBlack", {0, 0, 0, 254}, 98 * 48},
                                           InteriorCase{"DarkRed", {1, 0, 0, 255}, 98 * 48},
                                           InteriorCase{"FaintBlack", {0, 0, 0, 1}, 98 * 48},
                                           InteriorCase{"TransparentWhite", {255, 255, 255, 0}, 98 * 48},
                                           InteriorCase{"Black", kInk, 1},
                                           InteriorCase{"Transparent", kClear, 1}),
                         [](const ::testing::TestParamInfo<InteriorCase>& p) { return p.param.name; });

TEST(FillShape, AntiAliasedRingIsFilledWithTheInterior) {
    TestPicture picture(kColumns, kRows);
    // The outline takes columns 10 and 109 and rows 10 and 59. The grey ring lies just inside it,
    // so it belongs to the 98 * 48 interior and must not shrink the count.
    picture.box(10, 10, 100, 50, true);
    RegionMap map;
    AreaFill fill(picture.art(), map);
    EXPECT_EQ(fill.fillRegion({50, 30}, 1).cellCount, 98 * 48);
    EXPECT_EQ(map.labelAt(11, 11), 1) << "grey corner next to the lines";
    EXPECT_EQ(map.labelAt(108, 58), 1) << "grey corner next to the lines";
    EXPECT_EQ(map.labelAt(109, 59), 0) << "black corner";
}

TEST(FillShape, StartOnOnePixelLineJoinsBothSidesAndTheLinePixel) {
    const TestPicture picture = splitByLine();
    RegionMap map;
    AreaFill fill(picture.art(), map);
    // Interior columns 11..149 and 151..308, rows 11..408.
    const int left = 139 * 398;
    // The left half has 139 * 398 = 55322 cells and the right half 158 * 398 = 62884, so the
    // second fill below must collect 118207 with the one line pixel it starts on.
    const int right = 158 * 398;
    EXPECT_EQ(fill.fillRegion({100, 100}, 1).cellCount, left);
    // The start is accepted although it is black, and spreads left and right into both halves. The
    // line pixels above and below are ordinary neighbors and stay borders.
    EXPECT_EQ(fill.fillRegion({150, 200}, 2).cellCount, left + right + 1);
    EXPECT_EQ(map.labelAt(150, 200), 2);
    EXPECT_EQ(map.labelAt(150, 199), 0) << "the rest of the line stays a border";
    EXPECT_EQ(map.count(1), 0) << "the earlier region is taken over, not a wall";
}

TEST(FillShape, LinePixelEnclosedByLinesIsARegionOfItsOwn) {
    TestPicture picture(kColumns, kRows, kPaper);
    // The block covers columns and rows 50 to 54, so its center (52, 52) has only ink around it
    // and the fill cannot leave the start cell.
    picture.rect(50, 50, 5, 5, kInk);
    RegionMap map;
    AreaFill fill(picture.art(), map);
    const FillPoints points = fill.findPoints({52, 52}, 9);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points.point(0), Vec2(52, 52));
    EXPECT_EQ(map.count(9), 1);
    // Starts in the cell that already carries label 9, this time through the span fill and with a
    // fraction. The fraction must neither move the cell nor widen the 1 by 1 image.
    const RegionImage region = fill.fillRegion({52.5f, 52.5f}, 10);
    EXPECT_EQ(region.cellCount, 1);
    EXPECT_EQ(region.width, 1);
    EXPECT_EQ(region.height, 1);
    EXPECT_EQ(region.pixels, std::vector<uint8_t>(1, 255));
}

// The three flags tell whether the fill should reach probe cells (0, 320), (245, 0) and (0, 0).
// The origin needs its own flag because a fill can reach column 0 without row 0.
struct EdgeCase {
    std::string name;
    Vec2 start;
    bool column0;
    bool row0;
    bool origin;
    int cells;
};

class FillEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// The lower bound tests are strict and made on the point, the upper ones stop at the grid.
TEST_P(FillEdgeTest, ReachesTheEdgesTheBoundTestsAllow) {
    const EdgeCase& c = GetParam();
    const TestPicture picture = openPaper();
    for (const bool ordered : {true, false}) {
        SCOPED_TRACE(ordered ? "ordered fill" : "span fill");
        // A fresh map for each route keeps the label count attributable to that route alone.
        RegionMap map;
        AreaFill fill(picture.art(), map);
        const int cells = ordered ? static_cast<int>(fill.findPoints(c.start, 1).size())
                                  : fill.fillRegion(c.start, 1).cellCount;
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(map.count(1), c.cells);
        EXPECT_EQ(map.labelAt(0, 320) == 1, c.column0);
        EXPECT_EQ(map.labelAt(245, 0) == 1, c.row0);
        EXPECT_EQ(map.labelAt(0, 0) == 1, c.origin);
        EXPECT_EQ(map.labelAt(490, 639), 1) << "the last column and row are always reached";
        EXPECT_EQ(map.labelAt(490, 320), 1);
        EXPECT_EQ(map.labelAt(245, 639), 1);
    }
}

// Stepping left by whole cells from 245 would put a point at exactly 0, which the strict test
// rejects, so column 0 stays empty; from 245.5 the last point is 0.5 and column 0 is filled. A
// start on column 0 is taken as it is and spreads along that column, but still misses row 0,
// giving 491 * 639 cells.
INSTANTIATE_TEST_SUITE_P(
    Starts, FillEdgeTest,
    ::testing::Values(EdgeCase{"WholeNumber", {245, 320}, false, false, false, 490 * 639},
                      EdgeCase{"Fractional", {245.5f, 320.5f}, true, true, true, 491 * 640},
                      EdgeCase{"FractionalColumn", {245.5f, 320}, true, false, false, 491 * 639},
                      EdgeCase{"FractionalRow", {245, 320.5f}, false, true, false, 490 * 640},
                      EdgeCase{"OnColumn0", {0, 300}, true, false, false, 491 * 639},
                      EdgeCase{"OnRow0", {300, 0}, false, true, false, 490 * 640},
                      EdgeCase{"AtOrigin", {0, 0}, true, true, true, 491 * 640},
                      EdgeCase{"LastCell", {490, 639}, false, false, false, 490 * 639}),
    [](const ::testing::TestParamInfo<EdgeCase>& p) { return p.param.name; });

struct RefusedCase {
    std::string name;
    Vec2 start;
    int32_t label;
};

class FillRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(FillRefusedTest, CollectsAndLabelsNothing) {
    const TestPicture picture = openPaper();
    RegionMap map;
    AreaFill fill(picture.art(), map);
    EXPECT_TRUE(fill.findPoints(GetParam().start, GetParam().label).empty());
    RegionImage region;
    EXPECT_FALSE(fill.fillRegion(GetParam().start, GetParam().label, region));
    EXPECT_TRUE(region.empty());
    EXPECT_TRUE(region.pixels.empty());
    // Label 0 marks an unfilled cell, so a full count of zeros proves that neither route wrote
    // anything before refusing.
    EXPECT_EQ(map.count(0), kColumns * kRows);
    // The fill is still whole afterwards.
    EXPECT_EQ(fill.fillRegion({100.5f, 100.5f}, 5).cellCount, kColumns * kRows);
}

// The accepted range is half-open: 490.75 is a valid column elsewhere in these tests, while 491 is
// refused. The start at -0.5 must be tested before its fraction is dropped, since truncation would
// turn it into column 0. NaN compares false with every bound, so a check that only looks for
// values out of range would let it in.
INSTANTIATE_TEST_SUITE_P(
    Starts, FillRefusedTest,
    ::testing::Values(RefusedCase{"LeftOfPicture", {-0.5f, 10}, 1},
                      RefusedCase{"RightOfPicture", {491, 10}, 1}, RefusedCase{"BelowPicture", {10, 640}, 1},
                      RefusedCase{"AbovePicture", {10, -3}, 1},
                      RefusedCase{"NotANumber", {std::numeric_limits<float>::quiet_NaN(), 10}, 1},
                      RefusedCase{"LabelZero", {10, 10}, 0}, RefusedCase{"LabelQueued", {10, 10}, -1}),
    [](const ::testing::TestParamInfo<RefusedCase>& p) { return p.param.name; });

TEST(FillRegionImage, CoversExactlyItsCellsInsideItsBox) {
    TestPicture picture(kColumns, kRows);
    // An L-shaped area: a box with its upper right quarter walled off.
    picture.box(40, 100, 200, 150).rect(140, 100, 100, 75, kInk);
    RegionMap map;
    AreaFill fill(picture.art(), map);
    const RegionImage region = fill.fillRegion({60, 230}, 3);
    EXPECT_EQ(region.left, 41);
    EXPECT_EQ(region.top, 101);
    EXPECT_EQ(region.width, 198);
    EXPECT_EQ(region.height, 148);
    // The interior is 198 * 148 = 29304 cells. The wall covers columns 140 to 238 and rows 101 to
    // 174 of it, 99 * 74 = 7326 cells, which leaves 21978.
    EXPECT_EQ(region.cellCount, 198 * 148 - 99 * 74);
    expectImageShowsLabel(region, map, 3);
    // Image pixel (0, 0) is cell (41, 101); its lower-left corner sits at canvas y = 640 - 101 - 148.
    EXPECT_EQ(region.bottomLeftIn(kRows), Vec2(41, 391));
    // The walled-off quarter's first row is transparent in the image.
    EXPECT_EQ(region.pixels[static_cast<std::size_t>(150 - 41)], 0);
    // Both indexes are in the image's first row, so they need no row offset. Column 98 lies left
    // of the wall and is covered.
    EXPECT_EQ(region.pixels[static_cast<std::size_t>(98 - 41)], 255);
}

TEST(FillRegionImage, ReusedBufferHoldsOnlyTheLatestRegion) {
    TestPicture picture(kColumns, kRows);
    // The larger box is filled first on purpose: its 298 by 298 image leaves far more pixels in
    // the buffer than the 18 * 28 = 504 of the second, so stale data would show in the size or the
    // coverage.
    picture.box(10, 10, 300, 300).box(400, 400, 20, 30);
    RegionMap map;
    AreaFill fill(picture.art(), map);
    RegionImage image;
    ASSERT_TRUE(fill.fillRegion({100, 100}, 1, image));
    ASSERT_TRUE(fill.fillRegion({405, 405}, 2, image));
    EXPECT_EQ(image.left, 401);
    EXPECT_EQ(image.top, 401);
    EXPECT_EQ(image.width, 18);
    EXPECT_EQ(image.height, 28);
    expectImageShowsLabel(image, map, 2);
}

} // namespace
} // namespace gc
