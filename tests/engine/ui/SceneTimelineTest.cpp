#include "engine/scenefile/SceneFile.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gc {
namespace {

// Frames of 1/60 s: "entering" lasts 30 steps, a pass of "looping" 60 frames, "leaving" 20 steps.
const char* const kAnimatedScreen = R"({
  "root": { "name": "root", "children": [
    { "name": "title" },
    { "name": "menu", "children": [ { "type": "button", "name": "menu_start", "normal": "start.png" } ] }
  ]},
  "timeline": {
    "fps": 60,
    "animations": [ { "name": "entering", "from": 0, "to": 30 }, { "name": "looping", "from": 31, "to": 90 },
                    { "name": "leaving", "from": 91, "to": 111 } ],
    "tracks": [
      { "target": "title", "property": "position",
        "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 30, "value": [300, 0] },
                  { "frame": 91, "value": [300, 0] }, { "frame": 111, "value": [300, 200] } ] },
      { "target": "menu/menu_start", "property": "scale",
        "keys": [ { "frame": 31, "value": 1 }, { "frame": 61, "value": 2 }, { "frame": 90, "value": 1 } ] },
      { "target": "menu", "property": "visible",
        "keys": [ { "frame": 0, "value": false }, { "frame": 10, "value": true } ] },
      { "target": "menu/nowhere", "property": "rotation", "keys": [ { "frame": 0, "value": 90 } ] }
    ]
  }
})";

class SceneTimelineTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        files().write("screen.csb", kAnimatedScreen);
        files().writePng("start.png", 100, 50);
        m_root = SceneFile::loadNodeTree("screen.csb");
        m_timeline = SceneFile::loadTimeline("screen.csb");
        ASSERT_NE(m_root, nullptr);
        ASSERT_NE(m_timeline, nullptr);
        scene()->addChild(m_root);
        m_timeline->attachTo(m_root);
        m_title = m_root->childByName("title");
        m_menu = m_root->childByName("menu");
        m_start = dynamic_cast<Button*>(m_menu->childByName("menu_start"));
        ASSERT_NE(m_start, nullptr);
    }

    // Steps one frame at a time; the callback notes the step it was called in.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++m_frame;
            step();
        }
    }
    std::function<void()> noteInto(std::vector<int>& steps) {
        return [this, &steps] { steps.push_back(m_frame); };
    }

    Node* m_root = nullptr;
    Timeline* m_timeline = nullptr;
    Node* m_title = nullptr;
    Node* m_menu = nullptr;
    Button* m_start = nullptr;
    int m_frame = 0;
};

TEST_F(SceneTimelineTest, PlaysANamedAnimationOnceAndCallsBackAtItsLastFrame) {
    // The track of a node that is not there is skipped.
    EXPECT_EQ(m_timeline->boundTrackCount(), 3u);
    EXPECT_FALSE(m_timeline->play("missing", false));
    EXPECT_FALSE(m_timeline->isPlaying());

    std::vector<int> ends;
    m_timeline->setLastFrameCallback(noteInto(ends));
    ASSERT_TRUE(m_timeline->play("entering", false));
    EXPECT_EQ(m_title->position(), Vec2(0, 0));
    EXPECT_FALSE(m_menu->isVisible());
    run(15);
    EXPECT_NEAR(m_title->position().x, 150.0f, 1e-3f);
    EXPECT_TRUE(m_menu->isVisible());
    run(15);
    EXPECT_EQ(m_title->position(), Vec2(300, 0));
    EXPECT_EQ(ends, std::vector<int>{30});
    EXPECT_FALSE(m_timeline->isPlaying());
    run(30);
    EXPECT_EQ(ends, std::vector<int>{30});
    EXPECT_EQ(m_title->position(), Vec2(300, 0));
}

TEST_F(SceneTimelineTest, LoopingCallsBackAtTheEndOfEveryPass) {
    std::vector<int> ends;
    m_timeline->setLastFrameCallback(noteInto(ends));
    ASSERT_TRUE(m_timeline->play("looping", true));
    run(30);
    EXPECT_NEAR(m_start->scaleX(), 2.0f, 1e-4f);
    EXPECT_NEAR(m_timeline->currentFrame(), 61.0, 1e-6);
    run(170);
    // The last frame (90) shows 59 steps after the first (31); a pass lasts 60 frames.
    EXPECT_EQ(ends, (std::vector<int>{59, 119, 179}));
    EXPECT_TRUE(m_timeline->isPlaying());
    EXPECT_TRUE(m_timeline->isLooping());
}

// The home screen's road: enter once, loop while waiting, and leave when start is pressed, each end
// handled by the callback that is registered at that moment.
TEST_F(SceneTimelineTest, ReplacedCallbackTakesOverTheEndOfTheNextAnimation) {
    std::vector<int> entered;
    std::vector<int> left;
    m_timeline->setLastFrameCallback([&] {
        entered.push_back(m_frame);
        m_timeline->play("looping", true);
    });
    m_start->setClickCallback([&](Button*) {
        m_timeline->attachTo(m_root);
        m_timeline->play("leaving", false);
        m_timeline->setLastFrameCallback(noteInto(left));
    });
    m_timeline->play("entering", false);
    run(30 + 59 + 59 + 10);
    // Each pass starts "looping" again from its first frame, one frame after the last.
    EXPECT_EQ(entered, (std::vector<int>{30, 89, 148}));

    m_start->setScale(1);
    const Vec2 onStart = m_start->toWorld({50, 25});
    tap(onStart);
    EXPECT_EQ(m_timeline->animationName(), "leaving");
    EXPECT_EQ(m_title->position(), Vec2(300, 0));
    run(25);
    EXPECT_EQ(m_title->position(), Vec2(300, 200));
    EXPECT_EQ(entered.size(), 3u);
    EXPECT_EQ(left, std::vector<int>{158 + 20});
}

TEST_F(SceneTimelineTest, LetsGoOfNodesThatLeaveAndStopsWithTheRoot) {
    std::vector<int> ends;
    m_timeline->setLastFrameCallback(noteInto(ends));
    m_timeline->play("entering", false);
    run(5);
    Handle<Node> title(m_title);
    title->removeFromParent();
    const Vec2 whereItLeft = title->position();
    run(10);
    EXPECT_EQ(title->position(), whereItLeft);
    EXPECT_EQ(m_timeline->boundTrackCount(), 2u);

    // Without its root in the scene the timeline stops for good.
    Handle<Timeline> timeline(m_timeline);
    m_root->removeFromParent();
    run(30);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(timeline->root(), nullptr);
}

} // namespace
} // namespace gc
