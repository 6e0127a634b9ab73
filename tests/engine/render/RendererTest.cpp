/*
 * Checks how Renderer clips, batches, shades and masks rectangles. Most tests draw through
 * paintedInto(), which begins a cleared target, runs the test's drawing, ends the target and reads
 * it back. The on-screen clip test puts a node into the scene and steps a frame instead, and the
 * batching test reads the renderer's counters. Drawing has y up while images have row 0 at the
 * top, so expected rows are flipped.
 */
#include "tests/engine/render/GlFixture.h"

#include "engine/image/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace gc::test {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};

class RendererTest : public GlFixture {
protected:
    // Draws with 'paint' into a fresh w x h target and reads it back.
    template <class Paint> Image paintedInto(int w, int h, Paint paint) {
        RenderTarget* target = RenderTarget::create(w, h);
        // A fatal ASSERT needs a function returning void, and this one returns an Image, so a
        // failure is just recorded here.
        EXPECT_TRUE(target && target->beginWithClear());
        paint();
        target->end();
        return target->readImage();
    }
};

TEST_F(RendererTest, NestedClipsKeepDrawingInsideTheirIntersectionUntilPopped) {
    const Image read = paintedInto(10, 10, [&] {
        renderer().pushClip(Rect(2.0f, 3.0f, 6.0f, 5.0f));
        // The first clip spans x 2..8 and y 3..8, this one x 4..14 and y 0..10; together they
        // leave x 4..8 and y 3..8. This one may reach past the target's edge.
        renderer().pushClip(Rect(4.0f, 0.0f, 10.0f, 10.0f));
        renderer().drawSolidRect(Affine::identity(), {10.0f, 10.0f}, Color4F(kWhite));
        renderer().popClip();
        // With the inner clip gone the outer one applies again: of x 0..3 just column 2 is inside
        // it.
        renderer().drawSolidRect(Affine::identity(), {3.0f, 10.0f}, Color4F(kRed));
        renderer().popClip();
        // No clip is left, so the corner pixel outside both rectangles can be drawn.
        renderer().drawSolidRect(Affine::identity(), {1.0f, 1.0f}, Color4F(kRed));
    });
    Image expected(10, 10);
    for (int y = 3; y < 8; ++y) {
        // y up: rows 3..7 from the bottom are rows 2..6 from the top.
        for (int x = 4; x < 8; ++x) {
            expected.setPixel(x, 9 - y, kWhite);
        }
        expected.setPixel(2, 9 - y, kRed);
    }
    expected.setPixel(0, 9, kRed);
    EXPECT_TRUE(samePixels(read, expected));
}

TEST_F(RendererTest, ClipsOnScreenAreWorldRectanglesScaledToThePixels) {
    // 64 x 48 pixels show 128 x 96 design units.
    view().setDesignResolution({128.0f, 96.0f}, ResolutionPolicy::FixedHeight);
    struct ClippedFill : Node {
        // The node's own transform is ignored, so both rectangles are given directly in world
        // units.
        void draw(Renderer& r, const Affine&, float) override {
            r.pushClip(Rect(20.0f, 10.0f, 40.0f, 20.0f));
            r.drawSolidRect(Affine::identity(), {128.0f, 96.0f}, Color4F(kWhite));
            r.popClip();
        }
    };
    scene()->addChild(makeShared<ClippedFill>());
    step();
    const Image frame = frameOf(view());
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Halved, the clip is x 10..30 and y 5..15 from the bottom, which is rows 33 to 42
            // from the top.
            const bool inside = x >= 10 && x < 30 && y >= 48 - 15 && y < 48 - 5;
            // ASSERT stops at the first wrong pixel, where EXPECT could report all 3072.
            ASSERT_EQ(frame.pixel(x, y), inside ? kWhite : Color4B(0, 0, 0, 255)) << x << ", " << y;
        }
    }
}

TEST_F(RendererTest, ConsecutiveQuadsOfOneTextureShareADrawCall) {
    Image white(2, 2);
    white.fill(kWhite);
    Handle<Texture> texture = Texture::createFromImage(white);
    RenderTarget* target = RenderTarget::create(8, 8);
    ASSERT_TRUE(target && target->beginWithClear());
    // Reset after the target has begun, so that just the five quads below are counted.
    renderer().resetStats();
    renderer().drawSolidRect(Affine::identity(), {2.0f, 3.0f}, Color4F(kRed));
    renderer().drawGradientRect(Affine::translation(2.0f, 0.0f), {1.0f, 1.0f}, Color4F(kRed),
                                Color4F(kWhite));
    renderer().drawTexture(*texture, Rect(0, 0, 2, 2), Affine::translation(4.0f, 4.0f), {2.0f, 2.0f},
                           Color4F(kWhite));
    renderer().drawTexture(*texture, Rect(0, 0, 2, 2), Affine::translation(0.0f, 4.0f), {2.0f, 2.0f},
                           Color4F(kWhite));
    // Going back from the picture to a plain colour starts a new batch, although the first batch
    // was plain as well: order is kept, so just neighbours can be joined.
    renderer().drawSolidRect(Affine::translation(6.0f, 6.0f), {1.0f, 1.0f}, Color4F(kRed));
    // Sends out the batch that is still open before the counters are read.
    renderer().flush();
    const Renderer::Stats stats = renderer().stats();
    target->end();
    EXPECT_EQ(stats.quads, 5u);
    EXPECT_EQ(stats.drawCalls, 3u) << "solid + gradient, two pictures, one solid";
    // The areas in target pixels, in drawing order: 2 x 3, 1 x 1, twice 2 x 2, and 1 x 1.
    EXPECT_DOUBLE_EQ(stats.pixelsCovered, 6.0 + 1.0 + 4.0 + 4.0 + 1.0);
}

TEST_F(RendererTest, GradientRunsFromTheTopColourToTheBottomOne) {
    const Image read = paintedInto(1, 4, [&] {
        renderer().drawGradientRect(Affine::identity(), {1.0f, 4.0f}, Color4F(kRed),
                                    Color4F(Color4B{0, 0, 255, 255}));
    });
    for (int y = 0; y < 4; ++y) {
        const Color4B p = read.pixel(0, y);
        // Row centres sit at 1/8, 3/8, 5/8, 7/8 of the way down.
        const float down = (static_cast<float>(y) + 0.5f) / 4.0f;
        // For row 0 'down' is 0.125, so red is 223 and blue 32. Adding 0.5 rounds, as the cast
        // alone would cut off.
        EXPECT_TRUE(near(p,
                         {static_cast<uint8_t>(255.0f * (1.0f - down) + 0.5f), 0,
                          static_cast<uint8_t>(255.0f * down + 0.5f), 255},
                         2))
            << "row " << y;
    }
}

TEST_F(RendererTest, CoverageMaskDrawsItsTintWithThatCoverageBetweenOrdinaryDraws) {
    // Rows top first: a row of no, half and full coverage above a fully covered row.
    const uint8_t coverage[] = {0, 128, 255, 255, 255, 255};
    Handle<Texture> mask = Texture::createCoverageMask(3, 2, coverage);
    ASSERT_TRUE(mask && mask->isCoverageMask());
    // Without smoothing each target pixel gets the coverage of one mask pixel, not a mix with its
    // neighbours.
    mask->setSmooth(false);
    const Color4B tint{200, 100, 50, 255};
    const Image read = paintedInto(3, 3, [&] {
        renderer().drawSolidRect(Affine::identity(), {3.0f, 3.0f}, Color4F(kRed));
        renderer().drawTexture(*mask, Rect(0, 0, 3, 2), Affine::identity(), {3.0f, 2.0f}, Color4F(tint));
        // An ordinary draw straight after the mask shows that the mask's way of drawing does not
        // carry over.
        renderer().drawSolidRect(Affine::translation(0.0f, 2.0f), {1.0f, 1.0f}, Color4F(kWhite));
    });
    // y up: the mask's top row is the target's middle row, the solid square after it the top left.
    const int half = (200 * 128 + 255 * 127) / 255;
    EXPECT_EQ(read.pixel(0, 0), kWhite);
    EXPECT_EQ(read.pixel(1, 0), kRed);
    // Coverage 0 leaves the red below untouched, although the tint is opaque.
    EXPECT_EQ(read.pixel(0, 1), kRed);
    // Red mixes to (200 * 128 + 255 * 127) / 255 = 227. Green and blue have zero beneath them, so
    // they are 100 * 128 / 255 = 50 and 50 * 128 / 255 = 25.
    EXPECT_TRUE(near(read.pixel(1, 1), {static_cast<uint8_t>(half), 50, 25, 255}, 2));
    EXPECT_EQ(read.pixel(2, 1), tint);
    EXPECT_EQ(read.pixel(1, 2), tint);
}

} // namespace
} // namespace gc::test
