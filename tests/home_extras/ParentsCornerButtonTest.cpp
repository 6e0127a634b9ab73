/*
 * Drives the corner button frame by frame with touches at m_at, the button's own position, and
 * reads its progress from the beads it shows. A press has to last 120 frames, two seconds, without
 * a break. The fixture counts the callbacks in m_opened, and the floor's touch count tells whether
 * the button let a touch through.
 */
#include "HomeExtrasFixture.h"

#include "home/ParentsCornerButton.h"

#include <gtest/gtest.h>

using namespace gc::game;

namespace {

using gc::Vec2;

class ParentsCornerButtonTest : public HomeExtrasFixture {
protected:
    void SetUp() override {
        HomeExtrasFixture::SetUp();
        gc::Scene* scene = runSceneWithFloor();
        m_button = ParentsCornerButton::create([this] { ++m_opened; });
        m_button->setPosition(m_at);
        scene->addChild(m_button);
        step();
    }
    // Leaves out the first child even while it is visible, so that the result can be compared with
    // litBeads().
    int beadsShown() const {
        int shown = 0;
        for (const auto& child : m_button->children()) {
            shown += child->isVisible() && child.get() != m_button->children().front().get() ? 1 : 0;
        }
        return shown;
    }

    Vec2 m_at{56, 712};
    ParentsCornerButton* m_button = nullptr;
    int m_opened = 0;
};

TEST_F(ParentsCornerButtonTest, TheRingFillsOverTwoSecondsAndOnlyThenTheCornerOpens) {
    input().touchBegan(0, m_at);
    EXPECT_EQ(m_floorTouches, 0) << "the press stays with the button";
    step(60);
    // Half way: half the ring, give or take the bead being reached.
    EXPECT_NEAR(m_button->litBeads(), ParentsCornerButton::kBeads / 2, 1);
    EXPECT_EQ(beadsShown(), m_button->litBeads());
    step(59);
    // 60 and 59 frames make 119, one short of opening; the next two steps carry the press past
    // 120.
    EXPECT_EQ(m_opened, 0);
    step(2);
    EXPECT_EQ(m_opened, 1);
    EXPECT_EQ(beadsShown(), 0) << "the ring empties once it has done its work";
    // The finger stays down for longer than another full hold, so a count that started again would
    // open the corner twice.
    step(180);
    input().touchEnded(0, m_at);
    EXPECT_EQ(m_opened, 1) << "once per press";
}

TEST_F(ParentsCornerButtonTest, TapsShortPressesAndFingersThatSlideAwayStartOverFromNothing) {
    for (int i = 0; i < 10; ++i) {
        tap(m_at);
        step(2);
    }
    input().touchBegan(0, m_at);
    step(100);
    input().touchEnded(0, m_at);
    EXPECT_EQ(beadsShown(), 0);
    input().touchBegan(0, m_at);
    step(100);
    // Without a reset here, the 100 frames before the slide and the 100 after it would together
    // exceed the 120 needed.
    input().touchMoved(0, m_at + Vec2{200, -200});
    EXPECT_EQ(beadsShown(), 0);
    step(100);
    input().touchEnded(0, m_at + Vec2{200, -200});
    EXPECT_EQ(m_opened, 0);
    // A touch that begins beside the button is not its business.
    input().touchBegan(0, m_at + Vec2{90, 0});
    step(150);
    input().touchEnded(0, m_at + Vec2{90, 0});
    EXPECT_EQ(m_opened, 0);
    EXPECT_EQ(m_floorTouches, 1);
}

} // namespace
