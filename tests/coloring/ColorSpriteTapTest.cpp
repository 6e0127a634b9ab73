/*
 * Checks what a tap does to a canvas, from the pixel under it to the saved file. A parameterized
 * test plays a list of taps and then compares the label map, the region sprites, the rendered
 * frame and the save file with one another. The tests after it look at single rules: a retint
 * keeps its sprite, pixels fall into classes that decide what a tap does, and a picture that
 * cannot be decoded counts as blank. Labels tie it all together, as a cell's label is the tag of
 * its region's sprite.
 */
#include "tests/coloring/CanvasFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gc {
namespace {

using test::CanvasFixture;
using test::kH;
using test::kW;

// A tap in picture cells, with y counted from the top. Whether the point is whole or fractional
// can change which cells are filled along column 0 and row 0.
struct Tap {
    Vec2 point;
    Color3B color;
};

// A cell and whether it must carry a label after all the taps, no matter from which tap.
struct Probe {
    int x;
    int y;
    bool filled;
};

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores.
struct TapCase {
    std::string name;
    std::vector<Tap> taps;
    int regionSprites;
    // True only if the last tap is the one on blank space, since the background is checked against
    // the last color and the final counter.
    bool backgroundTinted;
    int cellsOfLastLabel; // cells carrying the counter after the taps
    std::vector<Probe> probes;
};

constexpr Color3B kRed{200, 30, 40};
constexpr Color3B kBlue{20, 60, 210};

// A: interior 198 x 198 less the 5 x 5 block; B: halves of 99 and 98 columns over 198 rows.
constexpr int kAreaA = 198 * 198 - 25;
// B's interior runs from x = 251 to 448. The line at 350 leaves 251..349, which is 99 columns, and
// 351..448, which is 98. The extra 1 is the tapped line pixel, the only cell of the line that gets
// filled.
constexpr int kBothHalvesOfB = (99 + 98) * 198 + 1;

class ColorSpriteTapTest : public CanvasFixture, public ::testing::WithParamInterface<TapCase> {
protected:
    // What the view must show: each filled cell in its region's color, everything else the line art
    // over the background's tint.
    static Image expectedScreen(const ColorSprite& canvas, const Image& lineArt) {
        const Image fills = expectedFills(canvas);
        const Color3B ground = canvas.background()->color();
        Image screen(kW, kH);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const Color4B art = lineArt.pixel(x, y);
                // The fixture's pixels are either fully transparent or fully opaque, so choosing
                // one color is enough and no blending has to be worked out.
                Color4B shown = art.a == 0 ? Color4B(ground, 255) : art;
                // A fill replaces the art under it, grey rim included, and even a black pixel if
                // the tap started there.
                if (fills.pixel(x, y).a != 0) {
                    shown = fills.pixel(x, y);
                }
                screen.setPixel(x, y, shown);
            }
        }
        return screen;
    }
};

// Every tap lands on its own cells: in the label map, in the region sprite on screen and in the save
// file, pixel for pixel.
TEST_P(ColorSpriteTapTest, FillsExactlyItsCellsOnScreenAndInTheFile) {
    const TapCase& c = GetParam();
    ColorSprite* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    for (const Tap& tap : c.taps) {
        canvas->dyeingArea(tap.point, tap.color);
    }
    const int32_t counter = static_cast<int32_t>(c.taps.size());
    EXPECT_EQ(canvas->dyeingCount(), counter) << "every call advances the counter";
    EXPECT_EQ(regionSprites(*canvas), c.regionSprites);
    EXPECT_EQ(canvas->background()->color(), c.backgroundTinted ? c.taps.back().color : Color3B::white());
    EXPECT_EQ(canvas->backgroundTag(), c.backgroundTinted ? counter : ColorSprite::kNoTag);
    int cells = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Counts the last tap's cells only. After a tap on blank space this is 0, because
            // tinting the background labels no cell.
            cells += canvas->labelAt(x, y) == counter ? 1 : 0;
        }
    }
    EXPECT_EQ(cells, c.cellsOfLastLabel);
    for (const Probe& probe : c.probes) {
        EXPECT_EQ(canvas->labelAt(probe.x, probe.y) != 0, probe.filled)
            << "cell " << probe.x << ", " << probe.y;
    }
    // Region sprites are only as large as their regions' boxes.
    for (const auto& child : canvas->children()) {
        if (child->localZOrder() == 1) {
            // A sprite as large as the picture would look the same on screen, so only its size can
            // show that it was cut to its region.
            EXPECT_LT(child->contentSize().width * child->contentSize().height,
                      static_cast<float>(kW * kH) / 2);
        }
    }

    step();
    // Compared before saving, because a save moves the canvas to its home position and the view
    // would no longer match the picture pixel for pixel.
    EXPECT_TRUE(test::samePixels(test::frameOf(view()), expectedScreen(*canvas, test::fixtureLineArt())));
    save(*canvas);
    EXPECT_TRUE(test::samePixels(savedPicture(), expectedFills(*canvas)));
}

// Neighbours lie one unit apart, so the start decides what is reached at the edge. From x = 5 the
// steps left arrive at exactly 0, which stays empty, giving 9 columns in 100 rows. From 5.5 they
// end at 0.5, which is in column 0 and is filled, giving 10. Rows behave alike. The retint case
// expects all of A under the last label although its second tap is at another cell.
INSTANTIATE_TEST_SUITE_P(
    Taps, ColorSpriteTapTest,
    ::testing::Values(
        TapCase{"BlankSpace", {{{5, 5}, kRed}}, 0, true, 0, {}},
        TapCase{
            "BlankSpaceBetweenFills", {{{60, 60}, kBlue}, {{235, 100}, kRed}}, 1, true, 0, {{60, 60, true}}},
        TapCase{"BottomEdge", {{{100, 640}, kRed}}, 0, true, 0, {}},
        TapCase{"RightOfPicture", {{{491, 100}, kRed}}, 0, true, 0, {}},
        TapCase{"AreaWithGreyRim",
                {{{60.5f, 60.5f}, kRed}},
                1,
                false,
                kAreaA,
                {{21, 31, true}, {218, 228, true}, {20, 31, false}, {102, 102, false}}},
        TapCase{
            "EnclosedLinePixel", {{{102, 102}, kBlue}}, 1, false, 1, {{102, 102, true}, {101, 102, false}}},
        TapCase{"OnePixelLineJoinsBothSides",
                {{{350, 100}, kRed}},
                1,
                false,
                kBothHalvesOfB,
                {{349, 100, true}, {351, 100, true}, {350, 99, false}}},
        TapCase{"RetintKeepsTheSprite", {{{60.5f, 60.5f}, kRed}, {{150, 150}, kBlue}}, 1, false, kAreaA, {}},
        TapCase{"SecondRegion", {{{60.5f, 60.5f}, kRed}, {{300, 100}, kBlue}}, 2, false, 99 * 198, {}},
        TapCase{"Column0FromWholeNumbers",
                {{{5, 350}, kRed}},
                1,
                false,
                9 * 100,
                {{0, 350, false}, {1, 350, true}}},
        TapCase{"Column0FromFractions", {{{5.5f, 350.5f}, kRed}}, 1, false, 10 * 100, {{0, 350, true}}},
        TapCase{"Row0FromWholeNumbers",
                {{{350, 5}, kBlue}},
                1,
                false,
                100 * 9,
                {{350, 0, false}, {350, 1, true}}},
        TapCase{"Row0FromFractions", {{{350.5f, 5.5f}, kBlue}}, 1, false, 100 * 10, {{350, 0, true}}},
        TapCase{"LastColumnAndRowOfAnArea", {{{100, 500}, kRed}}, 1, false, 298 * 148, {{318, 598, true}}}),
    [](const ::testing::TestParamInfo<TapCase>& p) { return p.param.name; });

TEST_F(CanvasFixture, RetintRelabelsTheRegionAndTagsItsSprite) {
    ColorSprite* canvas = makeCanvas();
    canvas->dyeingArea({60, 60}, kRed);
    Node* region = canvas->childByTag(1);
    ASSERT_NE(region, nullptr);
    canvas->dyeingArea({150, 150}, kBlue);
    EXPECT_EQ(canvas->childByTag(2), region);
    EXPECT_EQ(canvas->childByTag(1), nullptr);
    EXPECT_EQ(region->color(), kBlue);
    EXPECT_EQ(canvas->labelAt(60, 60), 2);
    // The top-left cell of A's interior is far from both taps, so this shows that the new label
    // reaches the whole region.
    EXPECT_EQ(canvas->labelAt(21, 31), 2);
}

TEST_F(CanvasFixture, PixelClassesAndTheOrderedFillFollowThePicture) {
    ColorSprite* canvas = makeCanvas();
    // The three probes differ: a transparent pixel is both blank and border, a line pixel is
    // border only, and the grey rim is neither, which is why a fill runs through the rim up to the
    // line.
    EXPECT_TRUE(canvas->isBlankSpace({5, 5}));
    EXPECT_TRUE(canvas->isBorder({5, 5}));
    EXPECT_FALSE(canvas->isBlankSpace({20, 30}));
    EXPECT_TRUE(canvas->isBorder({20, 30}));
    EXPECT_FALSE(canvas->isBorder({21, 31}));
    // Fractions are cut off, so (21.9, 31.9) reads cell (21, 31). Outside the picture the answer
    // is transparent.
    EXPECT_EQ(canvas->getPixelColor({21.9f, 31.9f}), test::kRim);
    EXPECT_EQ(canvas->getPixelColor({-1, 31}), Color4B(0, 0, 0, 0));
    // The fill labels with the current counter, start first, neighbours right, left, down, up.
    canvas->dyeingArea({5, 5}, kRed);
    const FillPoints points = canvas->findPoints({102, 102});
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(canvas->labelAt(102, 102), 1);
    const FillPoints area = canvas->findPoints({60, 60});
    // The same start point in the block gave one cell because black neighbours stop the fill. Here
    // it covers the interior without the block, 198 * 198 - 25 = 39179 cells.
    ASSERT_EQ(static_cast<int>(area.size()), kAreaA);
    EXPECT_EQ(area.point(0), Vec2(60, 60));
    EXPECT_EQ(area.point(1), Vec2(61, 60));
    EXPECT_EQ(area.point(2), Vec2(59, 60));
    EXPECT_EQ(area.point(3), Vec2(60, 61));
    EXPECT_EQ(area.point(4), Vec2(60, 59));
}

TEST_F(CanvasFixture, UndecodablePictureMakesEveryTapTintTheBackground) {
    std::ofstream(m_resources.file("broken.png")) << "not a picture";
    ColorSprite* canvas = makeCanvas("broken.png");
    // A canvas is made all the same, but without readable pixels every point counts as blank, even
    // one inside what would be area A.
    ASSERT_NE(canvas, nullptr);
    canvas->dyeingArea({60, 60}, kRed);
    EXPECT_EQ(canvas->background()->color(), kRed);
    EXPECT_EQ(regionSprites(*canvas), 0);
    EXPECT_TRUE(canvas->isBlankSpace({60, 60}));
}

} // namespace
} // namespace gc
