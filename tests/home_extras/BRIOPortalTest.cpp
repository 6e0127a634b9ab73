/*
 * Drives simulated frames and touches against the portal button, then reads back its scale, its
 * children and the calls that reach the recorded activity. The first fixture puts one portal over
 * the touch-counting floor, so a test sees both what the portal claims and what it lets through;
 * the second runs the home scene itself. Time is counted in frames, 60 to the second, so 96 frames
 * are one pulse of 1.6 seconds. A successful tap leads to the page call only when its burst ends
 * 30 frames later, so a test must step past that before it counts pages.
 */
#include "HomeExtrasFixture.h"

#include "home/BRIOPortal.h"
#include "home/HomeScene.h"

#include <gtest/gtest.h>

using namespace gc::game;

namespace {

using gc::Vec2;

// The portal as the home scene shows it: "alien.png" (160 x 160) at (100, 100), over a floor that
// counts the touches the portal lets through.
class BRIOPortalTest : public HomeExtrasFixture {
protected:
    void SetUp() override {
        HomeExtrasFixture::SetUp();
        gc::Scene* scene = runSceneWithFloor();
        m_portal = BRIOPortal::create("alien.png");
        ASSERT_NE(m_portal, nullptr);
        // The touch coordinates in these tests rest on this size: centred on (100, 100), a square
        // of 160 units spans 20 to 180 on both axes.
        ASSERT_EQ(m_portal->contentSize(), (gc::Size{160, 160}));
        m_portal->setPosition(100, 100);
        scene->addChild(m_portal);
    }

    // Takes every child of the portal for a burst, which holds only as long as the portal has no
    // other children.
    std::size_t bursts() const { return m_portal->children().size(); }

    // Not owned here: the pointer is good while the running scene keeps the portal as a child.
    BRIOPortal* m_portal = nullptr;
};

TEST_F(BRIOPortalTest, PulsesFromFullSizeToFourFifthsAndBackEveryOnePointSixSeconds) {
    // Frames are absolute and must ascend, because the loop steps by the difference. The scale
    // changes linearly: frame 24 is half of the 48-frame shrink, 1.0 - 0.2 * 24 / 48 = 0.9. Frames
    // 144 and 192 repeat 48 and 96 one cycle later, which shows that the pulse loops.
    const struct {
        int frame;
        float scale;
    } samples[] = {{0, 1.0f}, {24, 0.9f}, {48, 0.8f}, {72, 0.9f}, {96, 1.0f}, {144, 0.8f}, {192, 1.0f}};
    int at = 0;
    for (const auto& s : samples) {
        step(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(m_portal->scaleX(), s.scale, 1e-4f) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(m_portal->scaleY(), m_portal->scaleX());
    }
}

TEST_F(BRIOPortalTest, HitAreaIsTheDrawnRectangleWithItsEdgesAndFollowsThePulse) {
    // At scale 0.8 the half width is 80 * 0.8 = 64, so the portal spans 36 to 164: x = 30 misses
    // and 40 hits, though both lie inside the full-size square.
    const struct {
        int frame; // frames of pulse before the test: 0 full size, 48 shrunk to 0.8
        Vec2 point;
        bool on;
    } cases[] = {
        {0, {20, 20}, true},      {0, {180, 180}, true},     {0, {20, 180}, true},   {0, {100, 100}, true},
        {0, {19.9f, 100}, false}, {0, {100, 180.1f}, false}, {48, {30, 100}, false}, {48, {100, 170}, false},
        {48, {40, 100}, true},    {48, {160, 160}, true},
    };
    int at = 0;
    for (const auto& c : cases) {
        step(c.frame - at);
        at = c.frame;
        // The portal is asked directly and no event is dispatched, so the pulse runs on
        // undisturbed between cases.
        const gc::Touch touch(9, c.point, 768);
        EXPECT_EQ(m_portal->containsTouchPoint(touch), c.on)
            << "(" << c.point.x << ", " << c.point.y << ") at frame " << c.frame;
    }
}

// Each gesture: touch down, moves, touch up, a frame between each; then a burst would have faded.
TEST_F(BRIOPortalTest, OnlyATouchThatBeganOnThePortalAndEndsOnItOpensTheWebPage) {
    enum class Phase { Down, Move, Up };
    // The floor counts only touches that begin on it. That is why "begins off, slides on" gives it
    // one, while a slide that starts on the portal gives it none, wherever it ends.
    const struct {
        const char* name;
        std::vector<std::pair<Phase, Vec2>> gesture;
        int pages;
        int floorTouches;
    } cases[] = {
        {"tap", {{Phase::Down, {100, 100}}, {Phase::Up, {100, 100}}}, 1, 0},
        {"tap on a corner", {{Phase::Down, {20, 20}}, {Phase::Up, {20, 20}}}, 1, 0},
        {"begins off, slides on",
         {{Phase::Down, {400, 400}}, {Phase::Move, {100, 100}}, {Phase::Up, {100, 100}}},
         0,
         1},
        {"slides off, released off",
         {{Phase::Down, {100, 100}}, {Phase::Move, {400, 400}}, {Phase::Up, {400, 400}}},
         0,
         0},
        {"slides off and back on",
         {{Phase::Down, {100, 100}},
          {Phase::Move, {400, 400}},
          {Phase::Move, {110, 90}},
          {Phase::Up, {110, 90}}},
         1,
         0},
        {"released off without a move", {{Phase::Down, {100, 100}}, {Phase::Up, {400, 400}}}, 0, 0},
    };
    int pages = 0;
    int floorTouches = 0;
    for (const auto& c : cases) {
        m_portal->actionBegin(); // every gesture meets the portal at full size
        for (const auto& [phase, point] : c.gesture) {
            if (phase == Phase::Down) {
                input().touchBegan(1, point);
            } else if (phase == Phase::Move) {
                input().touchMoved(1, point);
            } else {
                input().touchEnded(1, point);
            }
            step();
        }
        // Longer than the 30 frames of a burst, so the page call has arrived and the copy is gone
        // before the totals are compared.
        step(40);
        // The recorded counts run on from gesture to gesture, so the expected ones are summed too:
        // after "slides off and back on" the pages are 1 + 1 + 0 + 0 + 1 = 3.
        pages += c.pages;
        floorTouches += c.floorTouches;
        EXPECT_EQ(calls("gotoDevelopmentWeb"), pages) << c.name;
        EXPECT_EQ(m_floorTouches, floorTouches) << c.name;
        EXPECT_EQ(bursts(), 0u) << c.name;
    }
}

TEST_F(BRIOPortalTest, PressStopsThePulseAndGrowsTheButtonALittle) {
    // By now the pulse is at 1.0 - 0.2 * 30 / 48 = 0.875, so reading 1.0 straight after the touch
    // shows that the press resets the scale at once, before it grows.
    step(30);
    input().touchBegan(0, {100, 100});
    EXPECT_FLOAT_EQ(m_portal->scaleX(), 1.0f);
    step(6);
    EXPECT_FLOAT_EQ(m_portal->scaleX(), 1.1f);
    step(60);
    EXPECT_FLOAT_EQ(m_portal->scaleX(), 1.1f) << "no pulse while the finger rests on it";
}

TEST_F(BRIOPortalTest, BurstIsACopyThatGrowsAndFadesForHalfASecondThenTheWebPageOpens) {
    step(10);
    tap({100, 100});
    ASSERT_EQ(bursts(), 1u);
    auto* copy = dynamic_cast<gc::Sprite*>(m_portal->children().front().get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->texture(), m_portal->texture());
    // World rectangles are compared because the copy is a child of the portal and its own position
    // and scale are relative to it.
    const gc::Rect covered = copy->nodeToWorld().apply(gc::Rect({}, copy->contentSize()));
    const gc::Rect portal = m_portal->nodeToWorld().apply(gc::Rect({}, m_portal->contentSize()));
    EXPECT_NEAR(covered.origin.x, portal.origin.x, 1e-3f);
    EXPECT_NEAR(covered.origin.y, portal.origin.y, 1e-3f);
    EXPECT_NEAR(covered.size.width, portal.size.width, 1e-3f);
    EXPECT_NEAR(covered.size.height, portal.size.height, 1e-3f);

    // The handle keeps the copy alive once the portal has dropped it, so its final parent, scale
    // and opacity can still be read.
    gc::Handle<gc::Sprite> held(copy);
    step(15);
    EXPECT_GT(copy->scaleX(), 1.0f);
    EXPECT_LT(copy->scaleX(), 10.0f);
    EXPECT_GT(copy->opacity(), 0);
    EXPECT_LT(copy->opacity(), 255);
    // 15 + 14 = 29 frames: one short of the end, so the copy is still attached and no page has
    // opened. The single step after it completes the 30.
    step(14);
    EXPECT_EQ(calls("gotoDevelopmentWeb"), 0);
    EXPECT_EQ(copy->parent(), m_portal);
    step();
    EXPECT_EQ(calls("gotoDevelopmentWeb"), 1);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_FLOAT_EQ(copy->scaleX(), 10.0f);
    EXPECT_EQ(copy->opacity(), 0);
    step(60);
    EXPECT_EQ(calls("gotoDevelopmentWeb"), 1);
}

TEST_F(BRIOPortalTest, TwoTapsWithinHalfASecondGiveTwoBurstsAndTwoPages) {
    tap({100, 100});
    step(10);
    tap({100, 100});
    EXPECT_EQ(bursts(), 2u);
    // The bursts run independently. The first began at frame 0 and ends at 10 + 20 = 30; the
    // second began at frame 10 and ends at 40, after the next ten steps.
    step(20);
    EXPECT_EQ(calls("gotoDevelopmentWeb"), 1);
    EXPECT_EQ(bursts(), 1u);
    step(10);
    EXPECT_EQ(calls("gotoDevelopmentWeb"), 2);
    EXPECT_EQ(bursts(), 0u);
}

TEST_F(BRIOPortalTest, WithoutTheActivityMethodTheBurstStillPlays) {
    // Name and signature match what the fixture registered, so the call at the end of the burst
    // finds no target.
    m_bridge.unregisterMethod(BRIOManager::kActivityClass, "gotoDevelopmentWeb", "()V");
    tap({100, 100});
    EXPECT_EQ(bursts(), 1u);
    step(30);
    EXPECT_EQ(bursts(), 0u);
    EXPECT_EQ(calls("gotoDevelopmentWeb"), 0);
}

// A finger that slides off the portal starts the pulse again from full size at every move event off
// it; one lifted off the portal, or cancelled, changes nothing: the portal keeps what it has.
TEST_F(BRIOPortalTest, MovesOffRestartThePulseAndALiftOffItChangesNothing) {
    input().touchBegan(2, {100, 100});
    step(6);
    ASSERT_FLOAT_EQ(m_portal->scaleX(), 1.1f);
    for (int i = 0; i < 10; ++i) {
        input().touchMoved(2, {400.0f + float(i), 400});
        EXPECT_FLOAT_EQ(m_portal->scaleX(), 1.0f) << "move " << i;
        step();
    }
    // The newest pulse is the one that shows: down to 0.8 in 0.8 s and back, from the last move.
    step(47);
    // The loop stepped once after its last move, so 47 more frames make 48, the low point of the
    // newest pulse. Another 48 finish its cycle.
    EXPECT_NEAR(m_portal->scaleX(), 0.8f, 1e-3f);
    step(48);
    EXPECT_NEAR(m_portal->scaleX(), 1.0f, 1e-3f);
    input().touchEnded(2, {400, 400});
    EXPECT_EQ(calls("gotoDevelopmentWeb"), 0);

    // Neither touch sends a move off the portal first, so nothing restarts the pulse and the 1.1
    // of the press remains. The cancel comes at the portal's centre and still opens no page.
    for (const bool cancelled : {false, true}) {
        input().touchBegan(3, {100, 100});
        step(6);
        if (cancelled) {
            input().touchCancelled(3, {100, 100});
        } else {
            input().touchEnded(3, {400, 400});
        }
        step(60);
        EXPECT_FLOAT_EQ(m_portal->scaleX(), 1.1f) << (cancelled ? "cancelled" : "lifted off");
    }
    EXPECT_EQ(calls("gotoDevelopmentWeb"), 0);
}

class HomePortalTest : public HomeExtrasFixture {};

TEST_F(HomePortalTest, HomeShowsThePortalAboveEverythingOnlyAfterExactlyTheThirdMachine) {
    // 4 and 9 are there to show that the rule is equality with 3, not "at least 3".
    for (const int32_t built : {0, 1, 2, 3, 4, 9}) {
        BRIOManager::getInstance()->setIntegerForKey("assemble_completed_index", built);
        gc::Stage::instance().runScene(HomeScene::createScene());
        step();
        gc::Node* home = gc::Stage::instance().runningScene()->children().front().get();
        BRIOPortal* portal = nullptr;
        for (const auto& child : home->children()) {
            portal = portal ? portal : dynamic_cast<BRIOPortal*>(child.get());
        }
        EXPECT_EQ(portal != nullptr, built == 3) << built;
        if (portal) {
            EXPECT_EQ(portal->position(), (Vec2{100, 100}));
            // The last child stands for the topmost one, so the portal must come after everything
            // else in the home layer.
            EXPECT_EQ(home->children().back().get(), portal);
            EXPECT_EQ(portal->texture(), gc::TextureCache::instance().get("alien.png"));
        }
    }
}

} // namespace
