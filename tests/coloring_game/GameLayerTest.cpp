/*
 * Checks how touches on the coloring screen turn into zoom, pan and fills. The cases feed the
 * input dispatcher with began, moved and ended events and then read the canvas's scale, position,
 * labels and count of colorings. Two fingers moving together zoom, while a single finger pans or
 * taps depending on how far it strays. Nothing can be colored until the first pencil is current,
 * so SetUp runs the scene past that moment; a case that replaces the scene has to step again and
 * fetch the new canvas.
 */
#include "ColoringSceneFixture.h"

#include "coloring/PencilButton.h"
#include "coloring/PencilLayer.h"

using namespace gc::game;

namespace {

using gc::Vec2;

class GameLayerTest : public ColoringSceneFixture {
protected:
    // The scene with pencil 0 current.
    void SetUp() override {
        ColoringSceneFixture::SetUp();
        m_scene = openColoring();
        ASSERT_NE(m_scene, nullptr);
        // 10 frames are about 0.167 s, past the 0.1 s that pencil 0 needs to slide out and become
        // current.
        step(10);
        m_canvas = m_scene->colorSprite();
        ASSERT_NE(m_canvas, nullptr);
        ASSERT_NE(PencilButton::s_currentPencil, nullptr);
    }

    // A move event of two fingers 'distance' apart about the canvas's centre.
    void pinchTo(float distance) {
        // The fingers lie level with the canvas's centre, half the distance to either side: for
        // 100 they are at x - 50 and x + 50.
        const Vec2 c = m_canvas->position();
        input().touchesMoved({{1, c - Vec2(distance / 2, 0)}, {2, c + Vec2(distance / 2, 0)}});
    }
    void pinchBegin(float distance) {
        const Vec2 c = m_canvas->position();
        input().touchesBegan({{1, c - Vec2(distance / 2, 0)}, {2, c + Vec2(distance / 2, 0)}});
    }
    void pinchEnd() {
        // Both lift over the canvas, where a tap could color, so an unchanged count afterwards
        // means something.
        const Vec2 c = m_canvas->position();
        input().touchesEnded({{1, c}, {2, c}});
    }

    GameScene* m_scene = nullptr;
    gc::game::ColorSprite* m_canvas = nullptr;
};

TEST_F(GameLayerTest, CanvasRestsAtItsHomePlacementOverTheGradient) {
    EXPECT_EQ(m_canvas->position(), gc::game::ColorSprite::homePosition());
    EXPECT_FLOAT_EQ(m_canvas->position().x, 512.0f - 40.0f);
    EXPECT_FLOAT_EQ(m_canvas->scale(), 1.0f);
    EXPECT_EQ(m_canvas->contentSize(), gc::Size(picture::kWidth, picture::kHeight));
    EXPECT_EQ(m_canvas->imageName(), kPicture);
}

// One zoom step per move event however far the fingers went, and never past the bounds: computed in
// floats from 1, opening stops just above 10 and closing just around 1.
TEST_F(GameLayerTest, PinchZoomsOneStepPerMoveEventBetweenAboutOneAndAboutTen) {
    pinchBegin(100);
    pinchTo(400);
    EXPECT_FLOAT_EQ(m_canvas->scale(), 1.0f + GameLayer::kScaleStep) << "a wide opening is one step";
    pinchTo(400);
    EXPECT_FLOAT_EQ(m_canvas->scale(), 1.0f + GameLayer::kScaleStep) << "equal distances change nothing";

    // Repeats the additions one by one instead of multiplying, so that rounding builds up the same
    // way and the exact comparison holds. Distances 401 to 650 grow by one unit each, so each
    // event is an opening. The bound is tested before the step, which lets the last one end just
    // above kMaxScale.
    float expected = 1.0f + GameLayer::kScaleStep;
    for (int i = 1; i <= 250; ++i) {
        pinchTo(400.0f + float(i));
        if (expected <= GameLayer::kMaxScale) {
            expected += GameLayer::kScaleStep;
        }
    }
    EXPECT_EQ(m_canvas->scale(), expected);
    EXPECT_GT(m_canvas->scale(), 10.0f);
    EXPECT_LT(m_canvas->scale(), 10.0f + GameLayer::kScaleStep);

    // Distances 649 down to 350 close one step at a time. The bound is again tested first: no step
    // is taken from a scale below 1 + kScaleStep, so the last one ends close to 1.
    for (int i = 1; i <= 300; ++i) {
        pinchTo(650.0f - float(i));
        if (expected >= 1.0f + GameLayer::kScaleStep) {
            expected -= GameLayer::kScaleStep;
        }
    }
    EXPECT_EQ(m_canvas->scale(), expected);
    EXPECT_NEAR(m_canvas->scale(), 1.0f, 0.001f);
    EXPECT_EQ(m_canvas->position(), gc::game::ColorSprite::homePosition())
        << "the zoom is about the canvas's centre";

    const int32_t before = m_canvas->dyeingCount();
    pinchEnd();
    EXPECT_EQ(m_canvas->dyeingCount(), before) << "lifting a pinch colors nothing";
}

// One finger's path from a start over the chest (offsets from it) and its lift: how far the canvas
// moves and whether the lift colors.
TEST_F(GameLayerTest, OneFingerPansOnlyBeyondTwentyUnitsAndOtherwiseTaps) {
    // Only movements that end more than 20 units from the start add to moved. In the second case
    // (21, 0) adds 1, (31, 0) adds 10 and (31, 10) adds 10 upward, giving (11, 10). In the third
    // (25, 0) adds 10, the way back to (15, 0) nothing and (40, 0) adds 25, giving 35 although the
    // finger ended 40 away.
    const struct {
        const char* name;
        Vec2 start; // offset from the chest
        std::vector<Vec2> path;
        Vec2 lift;
        Vec2 moved;
        bool colors;
    } cases[] = {
        {"a wobble within 20 units still taps, at the lift point",
         {},
         {{10, 0}, {20, 0}, {3, 4}},
         {4, 3},
         {},
         true},
        {"beyond 20 units the canvas follows each movement",
         {},
         {{10, 0}, {20, 0}, {21, 0}, {31, 0}, {31, 10}},
         {31, 10},
         {11, 10},
         false},
        {"movements within 20 units are never applied, also later",
         {},
         {{15, 0}, {25, 0}, {15, 0}, {40, 0}},
         {40, 0},
         {35, 0},
         false},
        {"leaving the canvas disarms the tap", {}, {{-400, 0}, {2, 0}}, {2, 0}, {}, false},
        {"a touch that began outside the canvas does not tap", {-400, 0}, {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_canvas->setPosition(gc::game::ColorSprite::homePosition());
        // Taken once before the touch: the canvas moves during a pan, but the finger's path has to
        // stay in fixed world points.
        const Vec2 chest = over(*m_canvas, m_chestCell);
        const int32_t before = m_canvas->dyeingCount();
        input().touchBegan(0, chest + c.start);
        for (const Vec2& p : c.path) {
            input().touchMoved(0, chest + p);
        }
        input().touchEnded(0, chest + c.lift);
        const Vec2 moved = m_canvas->position() - gc::game::ColorSprite::homePosition();
        EXPECT_NEAR(moved.x, c.moved.x, 1e-3f);
        EXPECT_NEAR(moved.y, c.moved.y, 1e-3f);
        EXPECT_EQ(m_canvas->dyeingCount(), before + (c.colors ? 1 : 0));
    }
    EXPECT_TRUE(areaLabelled(*m_canvas, m_chest));
    EXPECT_EQ(labelledCells(*m_canvas), m_chest.size);
}

TEST_F(GameLayerTest, TwoFingersTogetherNeverTapButOneAfterTheOtherTapTwice) {
    const Vec2 chest = over(*m_canvas, m_chestCell);
    const int32_t before = m_canvas->dyeingCount();
    input().touchesBegan({{1, chest}, {2, chest + Vec2(5, 5)}});
    input().touchesEnded({{1, chest}, {2, chest + Vec2(5, 5)}});
    EXPECT_EQ(m_canvas->dyeingCount(), before);

    // The later finger came down on the canvas, and lifting does not disarm: each lift colors.
    input().touchBegan(1, chest);
    input().touchBegan(2, chest + Vec2(5, 5));
    input().touchEnded(1, chest);
    input().touchEnded(2, chest + Vec2(5, 5));
    // Both lifts hit the same area and the count still rises by 2, so it counts taps that colored,
    // not areas.
    EXPECT_EQ(m_canvas->dyeingCount(), before + 2);
}

// Zoomed in and panned, a tap still fills the area under the finger, not the one that was under the
// same screen point before.
TEST_F(GameLayerTest, AfterZoomAndPanATapFillsTheAreaUnderTheFinger) {
    const struct {
        int zoomSteps;
        Vec2 pan;
    } cases[] = {{0, {}}, {40, {}}, {40, {-150, 90}}, {100, {200, -120}}, {180, {-30, 25}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.zoomSteps) + " zoom steps, pan (" + std::to_string(c.pan.x) + ", " +
                     std::to_string(c.pan.y) + ")");
        // A new scene per case starts from scale 1, the home position and no labels. The pinch
        // helpers go by m_canvas, so it has to be set to the new canvas before they are called.
        gc::Stage::instance().replaceScene(GameScene::createScene());
        step(10);
        m_canvas = runningGameScene()->colorSprite();
        pinchBegin(100);
        for (int i = 1; i <= c.zoomSteps; ++i) {
            // From 100 the distance grows by 1 per event, one step each, so 40 events give 1 + 40
            // * kScaleStep.
            pinchTo(100.0f + float(i));
        }
        pinchEnd();
        if (c.pan != Vec2()) {
            const Vec2 from = m_canvas->position();
            input().touchBegan(0, from);
            // A single movement longer than 20 units is applied whole; the shortest pan, (-30,
            // 25), is about 39 long.
            input().touchMoved(0, from + c.pan);
            input().touchEnded(0, from + c.pan);
        }
        EXPECT_NEAR(m_canvas->scale(), 1.0f + GameLayer::kScaleStep * float(c.zoomSteps), 1e-3f);
        const Vec2 expectedCentre = gc::game::ColorSprite::homePosition() + c.pan;
        EXPECT_NEAR(m_canvas->position().x, expectedCentre.x, 1e-3f);
        EXPECT_NEAR(m_canvas->position().y, expectedCentre.y, 1e-3f);
        ASSERT_EQ(labelledCells(*m_canvas), 0u);

        tap(over(*m_canvas, m_chestCell));
        EXPECT_TRUE(areaLabelled(*m_canvas, m_chest));
        EXPECT_EQ(labelledCells(*m_canvas), m_chest.size);
    }
}

// Pencil 0 slides out for 0.1 s before it is current; a tap before that colors nothing.
TEST_F(GameLayerTest, TapBeforeTheFirstPencilIsCurrentDoesNothing) {
    gc::Stage::instance().replaceScene(GameScene::createScene());
    step(1);
    GameScene* scene = runningGameScene();
    ASSERT_NE(scene, nullptr);
    gc::game::ColorSprite* canvas = scene->colorSprite();
    // SetUp ended with a current pencil; the new scene has none until its own has slid out.
    EXPECT_EQ(PencilButton::s_currentPencil, nullptr);
    tap(over(*canvas, m_chestCell));
    EXPECT_EQ(canvas->dyeingCount(), 0);

    step(4);
    EXPECT_EQ(PencilButton::s_currentPencil, nullptr) << "still sliding at 5/60 s";
    // Now 7/60 s in all, about 0.117 s, which is past the slide.
    step(2);
    const PencilLayer* pencils = nullptr;
    for (const auto& child : scene->children()) {
        pencils = pencils ? pencils : dynamic_cast<const PencilLayer*>(child.get());
    }
    ASSERT_NE(pencils, nullptr);
    EXPECT_EQ(PencilButton::s_currentPencil, pencils->pencil(0));
    tap(over(*canvas, m_chestCell));
    EXPECT_EQ(canvas->dyeingCount(), 1);
    EXPECT_EQ(canvas->childByTag(1)->color(), PencilButton::s_currentPencil->getPencilColor());
}

} // namespace
