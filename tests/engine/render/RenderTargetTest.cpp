#include "tests/engine/render/GlFixture.h"

#include "engine/image/PngFile.h"
#include "engine/render/PointsNode.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <filesystem>

namespace gc::test {
namespace {

constexpr int kW = 7;
constexpr int kH = 5;
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kHalfWhite{255, 255, 255, 128};

// Nothing in it is symmetric, so a flip or a shift of either axis shows: a red bar at the bottom left,
// a green block at the top right, a blue point and a half-transparent pixel.
void drawPattern(Renderer& renderer, RenderTarget& target) {
    renderer.drawSolidRect(Affine::identity(), {2.0f, 1.0f}, Color4F(kRed));
    renderer.drawSolidRect(Affine::translation(4.0f, 3.0f), {3.0f, 2.0f}, Color4F(kGreen));
    renderer.drawSolidRect(Affine::translation(3.0f, 0.0f), {1.0f, 1.0f}, Color4F(kHalfWhite));
    PointsNode* points = PointsNode::create(1.0f, kBlue);
    // The corner (1, kH - 2) is the top-left corner of column 1, row 2 counted from the top.
    points->addPoint({1.0f, static_cast<float>(kH - 2)});
    target.draw(*points);
}

// The same pattern on the CPU, rows top first.
Image expectedPattern() {
    Image image(kW, kH);
    image.setPixel(0, 4, kRed);
    image.setPixel(1, 4, kRed);
    for (int x = 4; x < 7; ++x) {
        image.setPixel(x, 0, kGreen);
        image.setPixel(x, 1, kGreen);
    }
    image.setPixel(3, 4, kHalfWhite);
    image.setPixel(1, 2, kBlue);
    return image;
}

class RenderTargetTest : public GlFixture {};

TEST_F(RenderTargetTest, PatternReadsBackTopRowFirstAndSurvivesAPngRoundTrip) {
    RenderTarget* target = RenderTarget::create(kW, kH);
    ASSERT_TRUE(target);
    ASSERT_TRUE(target->beginWithClear());
    drawPattern(renderer(), *target);
    target->end();

    const Image read = target->readImage();
    EXPECT_TRUE(samePixels(read, expectedPattern(), 1));

    TempDir dir;
    const std::string path = dir.file("pattern.png");
    int calls = 0;
    bool fileWasThere = false;
    bool reportedOk = false;
    std::string reportedPath;
    target->saveToFile(path, [&](bool ok, const std::string& written, const std::string&) {
        ++calls;
        reportedOk = ok;
        reportedPath = written;
        fileWasThere = std::filesystem::exists(written);
    });
    EXPECT_EQ(calls, 0) << "the write waits for the frame";
    step();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(reportedOk);
    EXPECT_EQ(reportedPath, path);
    EXPECT_TRUE(fileWasThere);
    const std::optional<Image> decoded = PngFile::read(path);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(samePixels(*decoded, read));
    step();
    EXPECT_EQ(calls, 1);
}

TEST_F(RenderTargetTest, StartsTransparentAndKeepsContentWhenBegunWithoutClear) {
    RenderTarget* target = RenderTarget::create(kW, kH);
    ASSERT_TRUE(target);
    EXPECT_TRUE(samePixels(target->readImage(), Image(kW, kH)));

    ASSERT_TRUE(target->beginWithClear(Color4F(kBlue)));
    target->end();
    ASSERT_TRUE(target->begin());
    renderer().drawSolidRect(Affine::identity(), {1.0f, 1.0f}, Color4F(kRed));
    target->end();
    Image expected(kW, kH);
    expected.fill(kBlue);
    expected.setPixel(0, kH - 1, kRed);
    EXPECT_TRUE(samePixels(target->readImage(), expected));
}

TEST_F(RenderTargetTest, ItsSpriteShowsTheContentUprightOnScreen) {
    RenderTarget* target = RenderTarget::create(kW, kH);
    ASSERT_TRUE(target && target->beginWithClear());
    drawPattern(renderer(), *target);
    target->end();

    Sprite* sprite = target->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), Size(kW, kH));
    sprite->setAnchor({0.0f, 0.0f});
    sprite->setPosition(10.0f, 20.0f);
    scene()->addChild(sprite);
    step();

    const Image frame = frameOf(view());
    ASSERT_EQ(frame.width(), 64);
    ASSERT_EQ(frame.height(), 48);
    const Image pattern = expectedPattern();
    const int top = 48 - 20 - kH;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Over the black frame a pixel shows its colour times its alpha.
            const Color4B p = pattern.pixel(x, y);
            const Color4B over{static_cast<uint8_t>(p.r * p.a / 255), static_cast<uint8_t>(p.g * p.a / 255),
                               static_cast<uint8_t>(p.b * p.a / 255), 255};
            EXPECT_TRUE(near(frame.pixel(10 + x, top + y), over, 1)) << "at " << x << ", " << y;
        }
    }
}

TEST_F(RenderTargetTest, NestedTargetsEachDrawInTheirOwnPixelsAndTheOuterOneCarriesOn) {
    RenderTarget* outer = RenderTarget::create(4, 4);
    RenderTarget* inner = RenderTarget::create(2, 2);
    ASSERT_TRUE(outer && inner);
    ASSERT_TRUE(outer->beginWithClear(Color4F(kBlue)));
    renderer().pushClip(Rect(0.0f, 0.0f, 4.0f, 2.0f));
    ASSERT_TRUE(inner->beginWithClear(Color4F(kRed)));
    // The outer clip does not reach into the inner target.
    renderer().drawSolidRect(Affine::translation(1.0f, 1.0f), {1.0f, 1.0f}, Color4F(kGreen));
    inner->end();
    // Back in the outer target: its projection and its clip (the lower half) apply again.
    renderer().drawSolidRect(Affine::translation(3.0f, 0.0f), {1.0f, 4.0f}, Color4F(kGreen));
    renderer().popClip();
    outer->end();

    Image expectedInner(2, 2);
    expectedInner.fill(kRed);
    expectedInner.setPixel(1, 0, kGreen);
    EXPECT_TRUE(samePixels(inner->readImage(), expectedInner));
    Image expectedOuter(4, 4);
    expectedOuter.fill(kBlue);
    expectedOuter.setPixel(3, 2, kGreen);
    expectedOuter.setPixel(3, 3, kGreen);
    EXPECT_TRUE(samePixels(outer->readImage(), expectedOuter));
}

TEST_F(RenderTargetTest, RenderDrawsASubtreeWithItsOwnPlacementWhateverItsParentIs) {
    // Like a canvas saving its children: they are drawn in the parent's local space, not on screen.
    Node* parent = Node::create();
    parent->setPosition(30.0f, 30.0f);
    parent->setScale(3.0f);
    scene()->addChild(parent);
    PointsNode* points = PointsNode::create(1.0f, kGreen);
    points->setPosition(2.0f, 1.0f);
    points->addPoint({0.5f, 0.5f});
    parent->addChild(points);

    RenderTarget* target = RenderTarget::create(kW, kH);
    ASSERT_TRUE(target && target->render(*points));
    Image expected(kW, kH);
    expected.setPixel(2, kH - 2, kGreen);
    EXPECT_TRUE(samePixels(target->readImage(), expected));
    EXPECT_FALSE(target->isDrawing());
}

} // namespace
} // namespace gc::test
