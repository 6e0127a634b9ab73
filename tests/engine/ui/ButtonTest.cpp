/*
 * Drives buttons with simulated touches and checks when they click, which image they show and
 * which touches they let through. The fixture writes the images and counts clicks through the
 * callback that addButton installs, while listenBelow counts the touches that reach a node under
 * the button. Two parameterized suites cover the finger's path and the button's availability. The
 * remaining tests cover clipping, callbacks that change their own button, removal during a touch,
 * the title, and a button sharing its gesture with a page view.
 */
#include "engine/ui/Button.h"

#include "engine/input/TouchListener.h"
#include "engine/render/Texture.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace gc {
namespace {

// The button's images are 40 x 20; placed at (100, 100) it covers x 80..120 and y 90..110.
constexpr Vec2 kCentre{100.0f, 100.0f};
// Off the centre by (15, -5) but still on the button, so a move between the two points stays
// within it.
constexpr Vec2 kInside{115.0f, 95.0f};
constexpr Vec2 kOutside{130.0f, 100.0f};

class ButtonTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The files share one size but have separate names, so a test can tell the state by the
        // texture while the geometry stays put.
        files().writePng("normal.png", 40, 20);
        files().writePng("pressed.png", 40, 20);
        files().writePng("disabled.png", 40, 20);
    }

    // Without a parent the button goes straight into the scene. The callback holds this fixture,
    // so a click shows up in m_clicks unless a test installs its own callback.
    Button* addButton(Node* parent = nullptr) {
        Button* button = Button::create("normal.png", "pressed.png", "disabled.png");
        button->setPosition(kCentre);
        button->setClickCallback([this](Button*) { ++m_clicks; });
        (parent ? parent : scene())->addChild(button);
        return button;
    }

    // A listener on a node drawn below everything else, counting the touches it hears begin.
    void listenBelow() {
        // The order of -1 puts this node under siblings, so the button gets the first chance at a
        // touch.
        Node* below = addNode("below", -1);
        TouchListener* listener = TouchListener::create();
        listener->onBegan = [this](Touch&) {
            ++m_heardBelow;
            return true;
        };
        below->addInputListener(listener);
    }

    int m_clicks = 0;
    int m_heardBelow = 0;
};

TEST_F(ButtonTest, TakesItsSizeFromTheNormalImageAndIsCentred) {
    Button* button = addButton();
    EXPECT_EQ(button->contentSize(), Size(40, 20));
    EXPECT_EQ(button->anchor(), Vec2(0.5f, 0.5f));
    // The centre anchor puts half the size on either side of the position: 100 - 40 / 2 = 80 and
    // 100 - 20 / 2 = 90.
    EXPECT_EQ(button->boundingBox(), Rect(80, 90, 40, 20));

    // A size set by hand outlives a change of image: the 200 x 10 picture leaves the button at 60
    // x 60.
    button->setContentSize({60, 60});
    files().writePng("wide.png", 200, 10);
    button->loadTextures("wide.png");
    EXPECT_EQ(button->contentSize(), Size(60, 60));
}

// The finger's road, each step a point and the pressed state the button shows afterwards.
struct Gesture {
    const char* name;
    std::vector<Vec2> road;
    // If true, the touch is cancelled at the last point of the road instead of being lifted there.
    bool cancelled;
    // Needs one entry for each point of the road, the first being the state right after the finger
    // goes down.
    std::vector<bool> pressedAlong;
    int clicks;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const Gesture& c, std::ostream* os) {
    *os << c.name;
}

class ButtonGesture : public ButtonTest, public ::testing::WithParamInterface<Gesture> {};

// The first point is the touch down and the later ones are moves. The finger is lifted or
// cancelled at the last point without a further move, so a road of one point is a plain tap.
TEST_P(ButtonGesture, ClicksOnlyWhenTheTouchBeginsAndEndsOnIt) {
    const Gesture& g = GetParam();
    Button* button = addButton();
    std::vector<bool> pressed;
    touchDown(g.road.front());
    pressed.push_back(button->isPressed());
    for (std::size_t i = 1; i < g.road.size(); ++i) {
        touchMove(g.road[i]);
        pressed.push_back(button->isPressed());
    }
    if (g.cancelled) {
        Stage::instance().input().touchCancelled(0, g.road.back());
    } else {
        touchUp(g.road.back());
    }
    EXPECT_EQ(pressed, g.pressedAlong);
    // However the touch ended, no pressed state may remain.
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(m_clicks, g.clicks);
}

// OnTheEdge uses the corner (120, 110), so the border counts as part of the button.
// BeganOutsideEndedInside stays unpressed even over the button, because only a touch that began
// there belongs to it. OutAndBackIn shows that leaving merely suspends the press: the states run
// true, false, true and the lift clicks. The lambda turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Roads, ButtonGesture,
    ::testing::Values(Gesture{"Tap", {kInside}, false, {true}, 1},
                      Gesture{"OnTheEdge", {Vec2(120, 110)}, false, {true}, 1},
                      Gesture{"SlideWithin", {kCentre, kInside}, false, {true, true}, 1},
                      Gesture{"BeganInsideEndedOutside", {kInside, kOutside}, false, {true, false}, 0},
                      Gesture{"BeganOutsideEndedInside", {kOutside, kInside}, false, {false, false}, 0},
                      Gesture{"OutAndBackIn", {kInside, kOutside, kCentre}, false, {true, false, true}, 1},
                      Gesture{"Cancelled", {kInside}, true, {true}, 0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ButtonTest, ShowsThePressedImageWhileTheFingerIsOnIt) {
    Button* button = addButton();
    Texture* normal = button->normalTexture();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(button->currentTexture(), normal);
    touchDown(kInside);
    Texture* pressed = button->currentTexture();
    EXPECT_NE(pressed, normal);
    EXPECT_EQ(pressed, TextureCache::instance().get("pressed.png"));
    // The finger is still down here; leaving the button is enough to bring the normal image back.
    touchMove(kOutside);
    EXPECT_EQ(button->currentTexture(), normal);
    touchUp(kOutside);

    button->setEnabled(false);
    EXPECT_EQ(button->currentTexture(), TextureCache::instance().get("disabled.png"));

    // Without its own pressed or disabled image the normal one stands in.
    Button* plain = Button::create("normal.png");
    plain->setPosition(300, 300);
    scene()->addChild(plain);
    touchDown({300, 300}, 1);
    EXPECT_TRUE(plain->isPressed());
    // Both buttons load normal.png through the texture cache, so the first button's texture
    // pointer can be compared with this one's.
    EXPECT_EQ(plain->currentTexture(), normal);
    touchUp({300, 300}, 1);
    plain->setEnabled(false);
    EXPECT_EQ(plain->currentTexture(), normal);
}

// Whether the button takes a touch that begins on it, by its state; what it refuses goes to whatever lies
// below it.
struct Availability {
    const char* name;
    bool enabled;
    bool visible;
    // Hiding the parent leaves the button's own visible flag true, yet the button must refuse
    // touches just the same.
    bool parentVisible;
    bool takes;
};
void PrintTo(const Availability& c, std::ostream* os) {
    *os << c.name;
}

class ButtonAvailability : public ButtonTest, public ::testing::WithParamInterface<Availability> {};

TEST_P(ButtonAvailability, SwallowsOnlyTheTouchesItTakes) {
    const Availability& a = GetParam();
    listenBelow();
    Node* parent = addNode("parent");
    Button* button = addButton(parent);
    button->setEnabled(a.enabled);
    button->setVisible(a.visible);
    parent->setVisible(a.parentVisible);

    tap(kInside);
    EXPECT_EQ(m_clicks, a.takes ? 1 : 0);
    // Exactly one of the two counters moves for this tap: either the button clicks or the node
    // below hears it.
    EXPECT_EQ(m_heardBelow, a.takes ? 0 : 1);
    EXPECT_FALSE(button->isPressed());

    // Touches beside the button always pass.
    tap(kOutside);
    // The second tap adds one to the earlier count: 0 + 1 if the button took the first tap, 1 + 1
    // if it refused it.
    EXPECT_EQ(m_heardBelow, a.takes ? 1 : 2);
}

// Each refusing case switches off a single flag, so a failure points at the condition that was
// missed.
INSTANTIATE_TEST_SUITE_P(States, ButtonAvailability,
                         ::testing::Values(Availability{"Enabled", true, true, true, true},
                                           Availability{"Disabled", false, true, true, false},
                                           Availability{"Hidden", true, false, true, false},
                                           Availability{"ParentHidden", true, true, false, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(ButtonTest, DisabledOrHiddenWhileTheFingerIsDownGivesNoClick) {
    Button* button = addButton();
    touchDown(kInside);
    // Disabling drops the pressed state at once, without waiting for the finger to lift.
    button->setEnabled(false);
    EXPECT_FALSE(button->isPressed());
    touchUp(kInside);
    button->setEnabled(true);
    touchDown(kInside);
    button->setVisible(false);
    touchUp(kInside);
    EXPECT_EQ(m_clicks, 0);
    // The last tap shows that neither interrupted touch left the button stuck; it gives the only
    // click of the test.
    button->setVisible(true);
    tap(kInside);
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonTest, ClippingPanelCutsTheTouchAway) {
    Panel* panel = Panel::create();
    panel->setContentSize({100, 200});
    panel->setClippingEnabled(true);
    scene()->addChild(panel);
    Button* button = addButton(panel);
    // x 80..100 lies inside the panel, x 100..120 is cut away.
    tap({110, 100});
    EXPECT_EQ(m_clicks, 0);
    // The same button answers on its uncut half, so the missed tap above is due to clipping alone.
    tap({90, 100});
    EXPECT_EQ(m_clicks, 1);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, CallbackMayRemoveTheButtonOrReplaceItself) {
    Button* button = addButton();
    std::vector<std::string> calls;
    button->setClickCallback([&calls](Button* b) {
        calls.push_back("first");
        // This replaces the function that is still running, so the button must keep the old one
        // alive until it returns.
        b->setClickCallback([&calls](Button* self) {
            calls.push_back("second");
            // The button may be destroyed once it leaves its parent, so the test does not use its
            // pointer after the second tap.
            self->removeFromParent();
        });
    });
    tap(kInside);
    tap(kInside);
    // Removed: the button is gone and the next tap finds nothing.
    tap(kInside);
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ButtonTest, ComesBackWorkingAfterBeingRemovedMidTouch) {
    // The handle keeps the button alive while it has no parent; a raw pointer could dangle after
    // the removal.
    Handle<Button> button = addButton();
    touchDown(kInside);
    button->removeFromParent();
    touchUp(kInside);
    scene()->addChild(button.get());
    tap(kInside, 1);
    // The lift after the removal gives no click, so the single one comes from the tap after the
    // button's return.
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonTest, TitleIsALabelCentredOnTheButton) {
    Button* button = addButton();
    EXPECT_EQ(button->titleText(), "");
    button->setTitleFontSize(12);
    button->setTitleColor({1, 2, 3});
    button->setTitleText("Go");
    TextLabel* title = button->titleLabel();
    EXPECT_EQ(title->parent(), button);
    EXPECT_EQ(title->text(), "Go");
    EXPECT_EQ(button->titleText(), "Go");
    EXPECT_FLOAT_EQ(title->fontSize(), 12.0f);
    EXPECT_EQ(title->textColor(), Color3B(1, 2, 3));
    // The title's position is in the button's own coordinates: half of 40 x 20 here, and half of
    // 100 x 50 after the resize.
    EXPECT_EQ(title->position(), Vec2(20, 10));
    button->setContentSize({100, 50});
    EXPECT_EQ(title->position(), Vec2(50, 25));
    // Font size, colour and text all went to one label; a second child would mean that a setter
    // had made another.
    EXPECT_EQ(button->children().size(), 1u);
}

class ButtonInPageView : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        m_pages = PageView::create();
        m_pages->setContentSize({400, 300});
        scene()->addChild(m_pages);
        // Two pages are needed so that the swipe has a page to turn to.
        for (int i = 0; i < 2; ++i) {
            m_pages->addPage(Panel::create());
        }
        m_button = addButton(m_pages->page(0));
    }
    PageView* m_pages = nullptr;
    Button* m_button = nullptr;
};

TEST_F(ButtonInPageView, TapClicksAndSwipeTurnsThePageInstead) {
    tap(kInside);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(m_pages->currentPage(), 0);

    touchDown(kInside);
    // Five to the left puts the finger at x 110, still on the button and too short a way to count
    // as a swipe. The move by 150 ends at x -35, and there the page view takes the gesture over.
    touchMove(kInside + Vec2(-5, 0));
    EXPECT_TRUE(m_button->isPressed());
    touchMove(kInside + Vec2(-150, 0));
    EXPECT_FALSE(m_button->isPressed());
    // Back over the button, the gesture still belongs to the page view.
    touchMove(kInside + Vec2(-2, 0));
    touchMove(kInside + Vec2(-150, 0));
    touchUp(kInside + Vec2(-150, 0));
    // The count is still the one from the opening tap, so the swipe added no click.
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(m_pages->currentPage(), 1);
}

} // namespace
} // namespace gc
