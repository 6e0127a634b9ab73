/*
 * Checks the headless SDL view and the statistics panel. The fixture tests build a scene in design
 * units, step the stage and compare the frame read back with pixels worked out by hand. The
 * factory test makes its own engine and view, because making the view is what it tests. The last
 * test feeds frame times straight into an overlay and needs no view.
 */
#include "tests/engine/render/GlFixture.h"

#include "engine/app/Application.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/StatsOverlay.h"

namespace gc::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

class SdlViewTest : public GlFixture {
protected:
    SdlViewTest() : GlFixture(128, 96) {}

    // Red over the whole visible area, a green 20 x 10 block at (40, 60) in design units, which the
    // 128 x 96 frame shows at half size.
    void buildScene() {
        // Comes before the layers are made: the red one is given no size and has to cover the new
        // visible area.
        view().setDesignResolution({256.0f, 192.0f}, ResolutionPolicy::FixedHeight);
        scene()->addChild(ColorLayer::create(kRed));
        ColorLayer* block = ColorLayer::create(kGreen);
        block->setContentSize({20.0f, 10.0f});
        block->setPosition(40.0f, 60.0f);
        // Added after the red layer, so it is drawn over it.
        scene()->addChild(block);
    }
};

TEST_F(SdlViewTest, ReadPixelsGivesTheFrameJustDrawnTopRowFirst) {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    // Reading before the first step has to fail, and frameOf() would return an empty image here.
    EXPECT_FALSE(view().readPixels(rgba, width, height)) << "no frame yet";

    buildScene();
    EXPECT_EQ(Stage::instance().visibleSize(), Size(256.0f, 192.0f));
    step();
    const Image frame = frameOf(view());
    ASSERT_EQ(frame.width(), 128);
    ASSERT_EQ(frame.height(), 96);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Design (40..60, 60..70) is pixels x 20..29 and, from the bottom, 30..34: rows 61..65.
            const bool block = x >= 20 && x < 30 && y >= 61 && y < 66;
            ASSERT_EQ(frame.pixel(x, y), block ? kGreen : kRed) << x << ", " << y;
        }
    }
}

TEST_F(SdlViewTest, StatisticsCornerIsDrawnOnlyWhileShown) {
    buildScene();
    step();
    EXPECT_EQ(frameOf(view()).pixel(0, 95), kRed);

    Stage::instance().setStatsOverlay(true);
    step(2);
    const Image frame = frameOf(view());
    // The panel's dark veil over the red lower-left corner.
    const float keep = 1.0f - StatsOverlay::kPanel.a;
    // A black veil of opacity a leaves 1 - a of the red; adding 0.5 rounds before the cast cuts
    // off.
    EXPECT_TRUE(near(frame.pixel(0, 95), {static_cast<uint8_t>(255.0f * keep + 0.5f), 0, 0, 255}, 1));
    EXPECT_EQ(frame.pixel(127, 0), kRed);
    // Counts pixels in the digits' colour in the lower left 40 x 30 pixels. Any number above zero
    // will do, so the test does not depend on which digits are shown.
    int ink = 0;
    for (int y = 66; y < 96; ++y) {
        for (int x = 0; x < 40; ++x) {
            ink += near(frame.pixel(x, y), Color4B(102, 255, 102, 255), 1) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 0) << "digits in the corner";

    Stage::instance().setStatsOverlay(false);
    step();
    EXPECT_EQ(frameOf(view()).pixel(0, 95), kRed);
}

TEST(SdlViewFactoryTest, InstalledFactoryMakesAZoomedHeadlessWindow) {
    test::FreshEngine engine;
    SdlView::install(true, false);
    View* made = Application::createDesktopView("Gear Colors", 64, 48, 2.0f);
    // The factory is shared by the whole process, so it is removed at once, before an assertion
    // could end the test early.
    Application::setDesktopViewFactory(nullptr);
    ASSERT_TRUE(made);
    // The stage gets the view before the next ASSERT, so a failed cast does not leave it without
    // an owner.
    Stage::instance().setView(made);
    auto* view = dynamic_cast<SdlView*>(made);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isHeadless());
    // The frame size stays as asked for, while the drawable is twice that: 64 * 2 = 128 and 48 * 2
    // = 96.
    EXPECT_EQ(view->frameSize(), Size(64.0f, 48.0f));
    EXPECT_EQ(view->drawableWidth(), 128);
    EXPECT_EQ(view->drawableHeight(), 96);

    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(kGreen));
    Stage::instance().runScene(scene);
    Stage::instance().stepFrame(kStep);
    const Image frame = frameOf(*view);
    ASSERT_EQ(frame.width(), 128);
    ASSERT_EQ(frame.height(), 96);
    // The far corner is green, so the layer fills the zoomed drawable and not just its first 64 x
    // 48 pixels.
    EXPECT_EQ(frame.pixel(127, 95), kGreen);
}

TEST(StatsOverlayTest, FramesPerSecondCountsTheRecentFramesOverTheirTime) {
    StatsOverlay overlay;
    // With no frames yet the rate is zero, not a division by zero.
    EXPECT_EQ(overlay.framesPerSecond(), 0.0);
    for (int i = 0; i < 10; ++i) {
        overlay.addFrame(1.0 / 50.0);
    }
    // Ten frames in 0.2 seconds.
    EXPECT_NEAR(overlay.framesPerSecond(), 50.0, 1e-9);
    // Only the last 30 frames count.
    for (int i = 0; i < 30; ++i) {
        overlay.addFrame(1.0 / 20.0);
    }
    // 30 frames in 1.5 seconds make 20. Had the ten earlier ones still counted, it would be 40 /
    // 1.7, about 23.5.
    EXPECT_NEAR(overlay.framesPerSecond(), 20.0, 1e-9);
}

} // namespace
} // namespace gc::test
