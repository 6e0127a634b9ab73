/*
 * Checks which pixels PointsNode lights, by drawing it into a RenderTarget and comparing the image
 * read back with one built on the CPU. The parameterised cases cover point sizes, positions on
 * corners and centres, and the node's own placement; the canvas tests cover a large scattered set,
 * opacity taken from a parent, and clearing. Points have y up while images have row 0 at the top,
 * so a corner at height y is the upper edge of row height - y.
 */
#include "tests/engine/render/GlFixture.h"

#include "engine/render/PointsNode.h"
#include "engine/render/RenderTarget.h"

#include <utility>

namespace gc::test {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

struct PointCase {
    const char* name;
    float size;
    Vec2 nodePosition;
    Vec2 point;                           // in the target's pixels, y up
    // The list has to be complete: a pixel that is not in it must stay as a new Image has it.
    std::vector<std::pair<int, int>> lit; // column, row from the top
};

class PointsNodeTest : public GlFixture, public ::testing::WithParamInterface<PointCase> {};

// Width and height differ, so swapped axes would show.
constexpr int kW = 10;
constexpr int kH = 8;

TEST_P(PointsNodeTest, LightsExactlyItsPixels) {
    const PointCase& c = GetParam();
    PointsNode* node = PointsNode::create(c.size, kWhite);
    // The placement adds to the point: in NodePlacementMovesIt (2, 1) + (1, 6) gives the corner
    // (3, 7), which is column 3, row 8 - 7 = 1.
    node->setPosition(c.nodePosition);
    node->addPoint(c.point);
    RenderTarget* target = RenderTarget::create(kW, kH);
    ASSERT_TRUE(target && target->render(*node));
    Image expected(kW, kH);
    for (const auto& [x, y] : c.lit) {
        expected.setPixel(x, y, kWhite);
    }
    EXPECT_TRUE(samePixels(target->readImage(), expected));
}

// Size two on the corner (5, 4) spans x 4..6 and y 3..5, so columns 4 and 5 of rows 3 and 4. Size
// three cannot be centred on a corner in whole pixels: it surrounds pixel (5, 4), the one a size
// of one would take there. The lambda makes the test names, which GoogleTest needs to be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointsNodeTest,
    ::testing::Values(
        PointCase{"OneOnACornerTakesThePixelRightAndBelow", 1.0f, {}, {3.0f, kH - 2.0f}, {{3, 2}}},
        PointCase{"OneOnAPixelCentre", 1.0f, {}, {3.5f, kH - 2.5f}, {{3, 2}}},
        PointCase{
            "TwoOnACornerCoversTheFourAround", 2.0f, {}, {5.0f, kH - 4.0f}, {{4, 3}, {5, 3}, {4, 4}, {5, 4}}},
        PointCase{"ThreeOnACornerCoversThatPixelAndItsNeighbours",
                  3.0f,
                  {},
                  {5.0f, kH - 4.0f},
                  {{4, 3}, {5, 3}, {6, 3}, {4, 4}, {5, 4}, {6, 4}, {4, 5}, {5, 5}, {6, 5}}},
        PointCase{"NodePlacementMovesIt", 1.0f, {2.0f, 1.0f}, {1.0f, kH - 2.0f}, {{3, 1}}},
        PointCase{"TopLeftCorner", 1.0f, {}, {0.0f, kH}, {{0, 0}}},
        PointCase{"BottomRightCorner", 1.0f, {}, {kW - 1.0f, 1.0f}, {{kW - 1, kH - 1}}}),
    [](const auto& tested) { return std::string(tested.param.name); });

class PointsNodeCanvasTest : public GlFixture {};

// The coloring canvas maps picture cell (x, y), y counted from the top, to the corner (x, 640 - y):
// every cell of a scattered set, edges included, comes out where the picture has it.
TEST_F(PointsNodeCanvasTest, PictureCellsMappedToCornersLandOnTheirPixels) {
    constexpr int w = 491;
    constexpr int h = 640;
    Image expected(w, h);
    PointsNode* node = PointsNode::create(1.0f, kWhite);
    // Every seventh row is used, and the first column shifts by one from each used row to the
    // next, so all five column offsets occur: row 7 starts at x = 1, row 35 at 0 again.
    for (int y = 0; y < h; y += 7) {
        for (int x = (y / 7) % 5; x < w; x += 5) {
            expected.setPixel(x, y, kWhite);
            node->addPoint({static_cast<float>(x), static_cast<float>(h - y)});
        }
    }
    // The last row the loop reaches is 637, so this adds both ends of the bottom row. (490, 0) is
    // in the set already; an opaque point drawn twice gives the same pixel.
    for (const auto& [x, y] : {std::pair{0, 639}, std::pair{490, 0}, std::pair{490, 639}}) {
        expected.setPixel(x, y, kWhite);
        node->addPoint({static_cast<float>(x), static_cast<float>(h - y)});
    }
    RenderTarget* target = RenderTarget::create(w, h);
    ASSERT_TRUE(target && target->render(*node));
    EXPECT_TRUE(samePixels(target->readImage(), expected));
}

TEST_F(PointsNodeCanvasTest, ColourFadesWithOpacityAndClearForgetsThePoints) {
    Node* parent = Node::create();
    // 51 of 255 is a fifth. The child's colour reads back unchanged with alpha 51, so the image is
    // not premultiplied.
    parent->setOpacity(51);
    PointsNode* node = PointsNode::create(1.0f, {0, 255, 0, 255});
    node->addPoints({{0.5f, 0.5f}, {1.5f, 0.5f}});
    parent->addChild(node);
    RenderTarget* target = RenderTarget::create(2, 1);
    ASSERT_TRUE(target && target->render(*parent));
    const Image read = target->readImage();
    EXPECT_TRUE(near(read.pixel(0, 0), {0, 255, 0, 51}, 2));
    EXPECT_TRUE(near(read.pixel(1, 0), {0, 255, 0, 51}, 2));

    node->clear();
    EXPECT_TRUE(node->points().empty());
    // The same target is used again, so this also needs render() to wipe the earlier picture.
    ASSERT_TRUE(target->render(*parent));
    EXPECT_TRUE(samePixels(target->readImage(), Image(2, 1)));
}

} // namespace
} // namespace gc::test
