/*
 * Checks how a design size is fitted to a frame and how points are mapped between the two.
 * computeViewMetrics() takes the scale from the side that the policy fixes and derives the visible
 * length of the other side from it. The View tests then use that scale for points, with frame
 * pixels counted from the top and design units from the bottom.
 */
#include "engine/app/ResolutionPolicy.h"
#include "engine/app/View.h"
#include "tests/engine/core/StageFixture.h"

#include <gtest/gtest.h>

namespace gc {
namespace {

struct FitCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    Size visible;
    float scale;
};

class ResolutionPolicyFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ResolutionPolicyFit, GivesVisibleSizeAndScale) {
    const FitCase& c = GetParam();
    const ViewMetrics m = computeViewMetrics(c.frame, {1024.0f, 768.0f}, c.policy);
    EXPECT_EQ(m.visibleSize, c.visible);
    EXPECT_FLOAT_EQ(m.scaleX, c.scale);
    EXPECT_FLOAT_EQ(m.scaleY, c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ResolutionPolicyFit,
    ::testing::Values(
        FitCase{"SquareTakesFixedWidth", {1024, 1024}, ResolutionPolicy::FixedWidth, {1024, 1024}, 1.0f},
        FitCase{"Landscape1080p", {1920, 1080}, ResolutionPolicy::FixedHeight, {1366, 768}, 1.40625f},
        FitCase{"Portrait1080p", {1080, 1920}, ResolutionPolicy::FixedWidth, {1024, 1821}, 1.0546875f},
        FitCase{"DesignFrameFixedHeight", {1024, 768}, ResolutionPolicy::FixedHeight, {1024, 768}, 1.0f},
        FitCase{"DesignFrameFixedWidth", {1024, 768}, ResolutionPolicy::FixedWidth, {1024, 768}, 1.0f},
        FitCase{"DoubleDesignFrame", {2048, 1536}, ResolutionPolicy::FixedHeight, {1024, 768}, 2.0f},
        FitCase{"DesktopWindow", {512, 384}, ResolutionPolicy::FixedHeight, {1024, 768}, 0.5f},
        FitCase{"TallPhoneFixedWidth", {720, 1600}, ResolutionPolicy::FixedWidth, {1024, 2276}, 0.703125f}),
    [](const auto& info) { return std::string(info.param.name); });

// A side that is zero or negative gives no usable scale, so the design size and a scale of 1 come
// back.
TEST(ResolutionPolicy, DegenerateFrameKeepsDesign) {
    for (Size frame : {Size{0, 768}, Size{1024, 0}, Size{-5, 10}}) {
        const ViewMetrics m = computeViewMetrics(frame, {1024, 768}, ResolutionPolicy::FixedWidth);
        EXPECT_EQ(m.visibleSize, (Size{1024, 768}));
        EXPECT_FLOAT_EQ(m.scaleX, 1.0f);
    }
}

TEST(View, MapsFramePixelsToDesignUnits) {
    test::FixedFrameView view({1920, 1080});
    view.setDesignResolution({1024, 768}, ResolutionPolicy::FixedHeight);
    EXPECT_EQ(view.visibleSize(), (Size{1366, 768}));
    // Top-left pixel is the top of design space, bottom-left pixel its origin.
    const Vec2 topLeft = view.viewToWorld({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 768.0f);
    const Vec2 bottomLeft = view.viewToWorld({0, 1080});
    EXPECT_FLOAT_EQ(bottomLeft.y, 0.0f);
    const Vec2 centre = view.viewToWorld({960, 540});
    // The x is about 682.67, half of the exact width of 1365.33 and not half of the rounded 1366.
    EXPECT_FLOAT_EQ(centre.x, 960.0f / 1.40625f);
    EXPECT_FLOAT_EQ(centre.y, 384.0f);
    const Vec2 back = view.worldToView(centre);
    EXPECT_NEAR(back.x, 960.0f, 1e-3f);
    EXPECT_NEAR(back.y, 540.0f, 1e-3f);
    // This rectangle keeps the exact width, whereas visibleSize() reports the rounded one.
    const Rect shown = view.frameInWorld();
    EXPECT_FLOAT_EQ(shown.size.width, 1920.0f / 1.40625f);
    EXPECT_FLOAT_EQ(shown.size.height, 768.0f);
}

TEST(View, WithoutDesignResolutionShowsFramePixels) {
    test::FixedFrameView view({640, 480});
    EXPECT_EQ(view.visibleSize(), (Size{640, 480}));
    // The scale is 1, but y is still flipped: the top row of a frame 480 high maps to 480.
    EXPECT_EQ(view.viewToWorld({10, 0}), (Vec2{10, 480}));
    EXPECT_FALSE(view.quitRequested());
    view.requestQuit();
    EXPECT_TRUE(view.quitRequested());
}

} // namespace
} // namespace gc
