/*
 * Checks how pixels are classed for filling: the exact RGBA value decides whether a pixel counts
 * as blank space, as a border, as both or as neither. Each test builds a picture in memory, takes
 * a LineArt over its pixels and asks it about points or cells, keeping the picture in a local that
 * lives as long as the LineArt. The parameterised suites cover exact colors, float points and
 * unusable views, and the last test covers integer cells just beyond each side.
 */
#include "coloring/LineArt.h"
#include "tests/coloring_core/TestPicture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

using namespace gc::game;

namespace gc {
namespace {

using test::TestPicture;

// The two flags are independent: transparent black expects both, opaque black expects border
// alone, and the other six colors expect neither.
struct ClassCase {
    std::string name;
    Color4B pixel;
    bool blank;
    bool border;
};

class PixelClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(PixelClassTest, ComparesExactly) {
    // The picture isn't square and the pixel is off the diagonal, so swapped coordinates would
    // read paper at (1, 2) instead of the pixel at (2, 1).
    TestPicture picture(4, 3, test::kPaper);
    picture.set(2, 1, GetParam().pixel);
    const LineArt art = picture.art();
    EXPECT_EQ(art.pixelColor({2, 1}), GetParam().pixel);
    EXPECT_EQ(art.isBlankSpace({2, 1}), GetParam().blank);
    EXPECT_EQ(art.isBorder({2, 1}), GetParam().border);
    // The point, cell and color forms of the question have to agree, since callers may use either
    // route to the same pixel.
    EXPECT_EQ(art.isBorderCell(2, 1), GetParam().border);
    EXPECT_EQ(LineArt::isBlankColor(GetParam().pixel), GetParam().blank);
    EXPECT_EQ(LineArt::isBorderColor(GetParam().pixel), GetParam().border);
}

// Near misses matter here: alpha 254 or a blue of 1 is enough to stop black being a border, and
// alpha 0 alone doesn't make white blank.
INSTANTIATE_TEST_SUITE_P(Pixels, PixelClassTest,
                         ::testing::Values(ClassCase{"Transparent", {0, 0, 0, 0}, true, true},
                                           ClassCase{"BlackLine", {0, 0, 0, 255}, false, true},
                                           ClassCase{"AntiAliasedGrey", {128, 128, 128, 255}, false, false},
                                           ClassCase{"AlmostOpaqueBlack", {0, 0, 0, 254}, false, false},
                                           ClassCase{"FaintBlack", {0, 0, 0, 1}, false, false},
                                           ClassCase{"TransparentWhite", {255, 255, 255, 0}, false, false},
                                           ClassCase{"BlackWithBlueTrace", {0, 0, 1, 255}, false, false},
                                           ClassCase{"Paper", {255, 255, 255, 255}, false, false}),
                         [](const ::testing::TestParamInfo<ClassCase>& p) { return p.param.name; });

struct PointCase {
    std::string name;
    Vec2 point;
    bool inside; // reads the marked pixel (5, 6) when true, else counts as outside
};

class PixelPointTest : public ::testing::TestWithParam<PointCase> {};

// Points truncate to their cell; anything off the picture reads as transparent, hence blank space.
TEST_P(PixelPointTest, TruncatesInsideAndIsBlankOutside) {
    TestPicture picture(491, 640, test::kPaper);
    const Color4B mark{10, 20, 30, 40};
    // The three marked cells are the ones the inside cases land on. The mark differs from both
    // paper and transparent black, so reading a wrong cell can't pass.
    picture.set(5, 6, mark).set(490, 639, mark).set(0, 0, mark);
    const LineArt art = picture.art();
    const Color4B got = art.pixelColor(GetParam().point);
    if (GetParam().inside) {
        EXPECT_EQ(got, mark);
        EXPECT_FALSE(art.isBlankSpace(GetParam().point));
    } else {
        EXPECT_EQ(got, Color4B(0, 0, 0, 0));
        EXPECT_TRUE(art.isBlankSpace(GetParam().point));
        EXPECT_TRUE(art.isBorder(GetParam().point));
    }
}

// The range has to be tested before truncation: -0.01 would truncate to 0 and read a real cell.
// NaN compares false with everything and has no defined integer value, so it must fall on the
// outside branch. 490.9 is still column 490, while 491 is already outside.
INSTANTIATE_TEST_SUITE_P(
    Points, PixelPointTest,
    ::testing::Values(PointCase{"WholeCell", {5, 6}, true},
                      PointCase{"FractionTruncates", {5.99f, 6.99f}, true},
                      PointCase{"FirstCell", {0, 0}, true}, PointCase{"LastCell", {490.9f, 639.9f}, true},
                      PointCase{"JustLeft", {-0.01f, 6}, false}, PointCase{"JustAbove", {5, -0.01f}, false},
                      PointCase{"RightEdge", {491, 6}, false}, PointCase{"BottomEdge", {5, 640}, false},
                      PointCase{"FarAway", {1e9f, -1e9f}, false},
                      PointCase{"NotANumber", {std::numeric_limits<float>::quiet_NaN(), 6}, false}),
    [](const ::testing::TestParamInfo<PointCase>& p) { return p.param.name; });

// Each case spoils one argument and leaves the others usable.
struct EmptyCase {
    std::string name;
    bool withPixels;
    int width;
    int height;
};

class EmptyViewTest : public ::testing::TestWithParam<EmptyCase> {};

// A picture that failed to decode: every point is blank space, so every tap tints the background.
TEST_P(EmptyViewTest, EverythingIsBlankSpace) {
    const TestPicture picture(3, 3, test::kPaper);
    const LineArt art(GetParam().withPixels ? picture.pixels() : nullptr, GetParam().width,
                      GetParam().height);
    // One bad argument empties both sides: a width of 3 with a height of -1 still reports width 0.
    EXPECT_EQ(art.width(), 0);
    EXPECT_EQ(art.height(), 0);
    EXPECT_TRUE(art.isBlankSpace({1, 1}));
    EXPECT_TRUE(art.isBlankSpace({0, 0}));
    EXPECT_TRUE(art.isBorderCell(1, 1));
}

INSTANTIATE_TEST_SUITE_P(Views, EmptyViewTest,
                         ::testing::Values(EmptyCase{"NoPixels", false, 3, 3},
                                           EmptyCase{"ZeroWidth", true, 0, 3},
                                           EmptyCase{"NegativeHeight", true, 3, -1}),
                         [](const ::testing::TestParamInfo<EmptyCase>& p) { return p.param.name; });

TEST(LineArtView, CellsOffThePictureAreBorders) {
    const TestPicture picture(3, 3, test::kPaper);
    const LineArt art = picture.art();
    EXPECT_FALSE(art.isBorderCell(0, 0));
    EXPECT_FALSE(art.isBorderCell(2, 2));
    // Each coordinate needs its own range check. With rows of 3, cell (3, 1) would give index 1 *
    // 3 + 3 = 6, which is the paper pixel (0, 2) and not a border.
    for (const auto& [x, y] : {std::pair{-1, 1}, std::pair{3, 1}, std::pair{1, -1}, std::pair{1, 3}}) {
        EXPECT_TRUE(art.isBorderCell(x, y)) << x << ", " << y;
    }
}

} // namespace
} // namespace gc
