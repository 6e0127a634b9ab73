/*
 * Drives AssembleLayer with simulated fingers and checks how a part is taken, dragged, dropped and
 * placed. show() writes a board with the two outlines and adds its layer to the build, after which
 * touches are sent straight to input() or through drag(). A touch the layer claims sets
 * selectedPart() and brightens that part's outline, while one it leaves alone raises
 * m_floorTouches. Placing takes the part off movableParts() at the drop, and the animation that
 * follows advances only with step(). Tests that show several boards remove each layer before
 * showing the next.
 */
#include "AssemblyCoreFixture.h"

#include "assembly/AssembleLayer.h"

using namespace gc::game;

namespace assembly_test {
namespace {

// Two parts on the right, 100 x 80 each, with their outlines on the left; the root's units are world
// units. Part a's box is x 650..750, y 260..340; its outline's box x 150..250, y 260..340.
class AssembleLayerTouchTest : public AssemblyCoreFixture {
protected:
    // The fixture's own SetUp() has to come first, since runBuild() provides the m_build that
    // show() uses as delegator and parent.
    void SetUp() override {
        AssemblyCoreFixture::SetUp();
        runBuild();
    }

    // Takes only the movable side of the board and adds the outlines itself, so both outlines
    // exist even when a test supplies a single part. m_layer is replaced on each call, and part(),
    // outline() and isMovable() then answer for the newest board.
    AssembleLayer* show(nlohmann::json parts) {
        parts.push_back(
            group("node_dest", {sprite("part_a_dest", {200, 300}), sprite("part_b_dest", {200, 500})}));
        parts.push_back(group("deco", nlohmann::json::array()));
        m_layer = AssembleLayer::create(writeScene("board.csb", root(std::move(parts)), timeline()).c_str(),
                                        m_build);
        m_build->addChild(m_layer);
        return m_layer;
    }
    AssembleLayer* showTwoParts() {
        return show({sprite("part_a", {700, 300}), sprite("part_b", {700, 500})});
    }

    // Looks among the root's children, so a test that puts its part inside a tray has to do its
    // own lookup. The result is null when the node is not a sprite.
    gc::Sprite* part(const std::string& name) const {
        return dynamic_cast<gc::Sprite*>(m_layer->rootNode()->childByName(name));
    }
    gc::Sprite* outline(const std::string& name) const { return m_layer->getTargetPart(name); }
    // Compares addresses, not names. A placed part stays in the scene for a while after it has
    // left the list, so being visible and being movable are separate questions.
    bool isMovable(const gc::Sprite* sprite) const {
        for (const auto& p : m_layer->movableParts()) {
            if (p.get() == sprite) {
                return true;
            }
        }
        return false;
    }

    AssembleLayer* m_layer = nullptr;
};

TEST_F(AssembleLayerTouchTest, TouchIsClaimedUpToFivePointsOutsideAPart) {
    showTwoParts();
    const struct {
        const char* what;
        gc::Vec2 at;
        bool claimed;
    } cases[] = {
        {"the middle", {700, 300}, true},
        {"five points left of the box", {645, 300}, true},
        {"five and a half points left", {644.5f, 300}, false},
        {"the grown box's lower-left corner", {645, 255}, true},
        {"the grown box's upper-right corner", {755, 345}, true},
        {"just right of that corner", {755.5f, 345}, false},
        {"just above it", {755, 345.5f}, false},
        {"between the two parts", {700, 400}, false},
    };
    for (const auto& c : cases) {
        // Floor touches and sounds add up over the whole loop, so each case is measured against
        // the counts just before its touch.
        const int floorBefore = m_floorTouches;
        const std::size_t soundsBefore = effects().size();
        input().touchBegan(0, c.at);
        EXPECT_EQ(m_layer->selectedPart() == part("part_a"), c.claimed) << c.what;
        EXPECT_EQ(m_floorTouches - floorBefore, c.claimed ? 0 : 1)
            << c.what << ": a touch not taken passes on";
        EXPECT_EQ(outline("part_a")->opacity(), c.claimed ? 255 : 85) << c.what;
        EXPECT_EQ(effects().size() - soundsBefore, c.claimed ? 1u : 0u) << c.what;
        if (c.claimed) {
            EXPECT_EQ(effects().back(), "sound/pressed.mp3") << c.what;
        }
        // Lifting at the same point, far from the outline at x 200, must undo the selection
        // completely. The next case relies on finding the part back at (700, 300).
        input().touchEnded(0, c.at);
        EXPECT_EQ(m_layer->selectedPart(), nullptr) << c.what;
        EXPECT_EQ(outline("part_a")->opacity(), 85) << c.what << ": let go off its outline";
        EXPECT_EQ(part("part_a")->position(), gc::Vec2(700, 300)) << c.what;
    }
}

// Part b's box starts at x 680, so a touch at (715, 300) lies inside both parts. Changing z alters
// what is drawn on top but not the order of the list, and the list decides.
TEST_F(AssembleLayerTouchTest, OverlappingPartsGoToTheOneListedFirstWhateverIsDrawnOnTop) {
    const struct {
        const char* what;
        int zOfA;
        int zOfB;
    } cases[] = {{"the later part drawn on top", 0, 5}, {"the first part drawn on top", 5, 0}};
    for (const auto& c : cases) {
        nlohmann::json a = sprite("part_a", {700, 300});
        nlohmann::json b = sprite("part_b", {730, 300});
        a["z"] = c.zOfA;
        b["z"] = c.zOfB;
        show({a, b});
        input().touchBegan(0, {715, 300});
        EXPECT_EQ(m_layer->selectedPart(), part("part_a")) << c.what;
        input().touchEnded(0, {715, 300});
        m_layer->removeFromParent();
    }
}

// The part must follow by its grabbed point, not jump to centre itself under the finger. Finger
// movement also has to be converted into the tray's units: under a scale of 1.5, adding 300 points
// unconverted would move the part 450 on screen.
TEST_F(AssembleLayerTouchTest, GrabbedPointStaysUnderTheFinger) {
    const struct {
        const char* what;
        float trayScale;
        float rotation;
        gc::Vec2 grab; // in the part's own units, from its lower-left corner
    } cases[] = {
        {"lower-left corner", 1.0f, 0.0f, {0, 0}},
        {"upper-right corner, in the margin", 1.0f, 0.0f, {103, 84}},
        {"a scaled tray", 1.5f, 0.0f, {20, 70}},
        {"a turned part on a scaled tray", 0.75f, 30.0f, {90, 10}},
    };
    for (const auto& c : cases) {
        nlohmann::json a = sprite("part_a", {700, 300});
        a["rotation"] = c.rotation;
        nlohmann::json tray = group("tray", {a});
        tray["scale"] = c.trayScale;
        show({tray});
        gc::Sprite* sprite =
            dynamic_cast<gc::Sprite*>(m_layer->rootNode()->childByName("tray")->childByName("part_a"));
        ASSERT_NE(sprite, nullptr);
        // The world position is worked out from the part's own units before the touch, so scale
        // and rotation are already included. For (103, 84) it lies outside the 100 x 80 part but
        // within the 5-point margin.
        const gc::Vec2 start = sprite->toWorld(c.grab);
        input().touchBegan(0, start);
        ASSERT_EQ(m_layer->selectedPart(), sprite) << c.what;
        // Large jumps and fractional positions would expose an offset that is rounded or that
        // builds up from one move to the next.
        for (const gc::Vec2 finger : {gc::Vec2(400, 600), gc::Vec2(401.5f, 37.25f), gc::Vec2(980, 700)}) {
            input().touchMoved(0, finger);
            const gc::Vec2 under = sprite->toWorld(c.grab);
            EXPECT_NEAR(under.x, finger.x, 1e-3) << c.what;
            EXPECT_NEAR(under.y, finger.y, 1e-3) << c.what;
        }
        input().touchEnded(0, {980, 700});
        EXPECT_NEAR(sprite->toWorld(c.grab).x, 980, 1e-3) << c.what << ": it stays where it was let go";
        m_layer->removeFromParent();
    }
}

// Both the part and its outline grow by 5 points on each side, and touching edges count. Two 100 x
// 80 boxes therefore meet while their centres are at most 110 apart across and 90 apart upwards.
// At x 310 the part's grown box starts at 255, just where the outline's ends; at 310.5 there is a
// gap.
TEST_F(AssembleLayerTouchTest, DropPlacesAPartOnlyWhenItsGrownBoxMeetsItsOwnOutlines) {
    const struct {
        const char* what;
        gc::Vec2 drop; // where the part's centre is let go
        bool placed;
    } cases[] = {
        {"on its outline", {200, 300}, true},
        {"grown boxes touching side by side", {310, 300}, true},
        {"half a point short of that", {310.5f, 300}, false},
        {"grown boxes touching at a corner", {310, 390}, true},
        {"on the other part's outline", {200, 500}, false},
        {"far away", {500, 650}, false},
    };
    for (const auto& c : cases) {
        showTwoParts();
        gc::Sprite* a = part("part_a");
        const std::size_t soundsBefore = effects().size();
        // The part is grabbed at its exact centre, so the point where the finger lifts is also
        // where the centre lands.
        drag({700, 300}, c.drop);
        EXPECT_EQ(outline("part_a")->opacity(), c.placed ? 255 : 85) << c.what;
        EXPECT_EQ(outline("part_b")->opacity(), 85) << c.what;
        EXPECT_EQ(isMovable(a), !c.placed) << c.what;
        EXPECT_TRUE(isMovable(part("part_b"))) << c.what;
        std::vector<std::string> sounds = effects();
        // effects() holds the sounds of earlier cases too, so those are cut off before comparing.
        sounds.erase(sounds.begin(), sounds.begin() + std::ptrdiff_t(soundsBefore));
        const std::vector<std::string> expected =
            c.placed ? std::vector<std::string>{"sound/pressed.mp3", "sound/put_down.mp3"}
                     : std::vector<std::string>{"sound/pressed.mp3"};
        EXPECT_EQ(sounds, expected) << c.what;
        if (!c.placed) {
            EXPECT_EQ(a->position(), c.drop) << c.what << ": a part let go elsewhere stays there";
            // One more second shows that no delayed action carries the part back to where it
            // started.
            step(60);
            EXPECT_EQ(a->position(), c.drop) << c.what;
            EXPECT_EQ(a->parent(), m_layer->rootNode()) << c.what;
        }
        m_layer->removeFromParent();
    }
}

// The pop lasts 30 frames: 12 to grow to double size, 12 to fly to the outline and 6 to finish
// shrinking.
TEST_F(AssembleLayerTouchTest, PlacedPartPopsIntoItsOutlineAndCannotBeGrabbedOnTheWay) {
    showTwoParts();
    // The handle keeps the sprite alive after the layer takes it out of the scene, so that its
    // parent can still be checked at the end.
    gc::Handle<gc::Sprite> a(part("part_a"));
    drag({700, 300}, {280, 330});
    ASSERT_FALSE(isMovable(a.get()));

    step(12); // 0.2 s: grown to twice its size where it was let go
    EXPECT_NEAR(a->scale(), 2.0f, 1e-5);
    EXPECT_EQ(a->position(), gc::Vec2(280, 330));
    // Halfway between (280, 330) and (200, 300) is (240, 315), so the flight runs at an even
    // speed.
    step(6); // half of the flight to the outline's centre, shrinking
    EXPECT_NEAR(a->position().x, 240, 1e-3);
    EXPECT_NEAR(a->position().y, 315, 1e-3);
    EXPECT_LT(a->scale(), 2.0f);

    const int floorBefore = m_floorTouches;
    // Another finger touches the part where it is now, in mid-flight. It is still drawn there but
    // already off the list, so the touch has to reach the floor.
    input().touchBegan(1, centreOf(*a));
    EXPECT_EQ(m_layer->selectedPart(), nullptr) << "a part on its way in is no longer movable";
    EXPECT_EQ(m_floorTouches, floorBefore + 1);
    input().touchEnded(1, centreOf(*a));

    step(6);
    EXPECT_EQ(a->position(), gc::Vec2(200, 300)) << "the flight ends at the outline's centre";
    step(5);
    EXPECT_EQ(a->parent(), m_layer->rootNode()) << "still shrinking at 29 frames";
    step(1);
    EXPECT_EQ(a->parent(), nullptr) << "gone 0.5 s after the drop";
    EXPECT_EQ(outline("part_a")->opacity(), 255);
    EXPECT_FALSE(m_layer->isLeaving()) << "part b is still to be placed";
}

// One part is held at a time and it belongs to the finger that took it. Moves and lifts of another
// finger must neither drag the held part nor drop it.
TEST_F(AssembleLayerTouchTest, SecondFingerCannotTakeTheHeldPartOrAnother) {
    showTwoParts();
    input().touchBegan(0, {700, 300});
    ASSERT_EQ(m_layer->selectedPart(), part("part_a"));

    input().touchBegan(1, {700, 500});
    EXPECT_EQ(m_layer->selectedPart(), part("part_a"));
    EXPECT_EQ(m_floorTouches, 1) << "the second finger passes on";
    EXPECT_EQ(outline("part_b")->opacity(), 85);
    // This finger was refused when it touched down, so moving it over part b's outline has no
    // effect on either part.
    input().touchMoved(1, {200, 500});
    EXPECT_EQ(part("part_b")->position(), gc::Vec2(700, 500));
    EXPECT_EQ(part("part_a")->position(), gc::Vec2(700, 300));

    input().touchMoved(0, {600, 250});
    EXPECT_EQ(part("part_a")->position(), gc::Vec2(600, 250)) << "the first finger still drags";
    input().touchEnded(1, {200, 500});
    EXPECT_EQ(m_layer->selectedPart(), part("part_a")) << "the other finger's lift drops nothing";
    input().touchMoved(0, {200, 300});
    input().touchEnded(0, {200, 300});
    EXPECT_FALSE(isMovable(part("part_a")));

    // The last argument is the finger, here the one refused before. No frame is stepped in this
    // test after part a's drop, so a part can be taken without waiting for the previous pop to
    // finish.
    drag({700, 500}, {200, 500}, 1);
    EXPECT_TRUE(m_layer->movableParts().empty()) << "once the hand is free, a finger takes a part again";
}

TEST_F(AssembleLayerTouchTest, CancelledTouchLetsThePartGoWhereItIs) {
    showTwoParts();
    input().touchBegan(0, {700, 300});
    // The centres are only 30 and 10 points apart here, well within the 110 and 90 that would
    // place the part if the touch ended normally.
    input().touchMoved(0, {230, 310});
    input().touchCancelled(0, {230, 310});
    EXPECT_EQ(m_layer->selectedPart(), nullptr);
    EXPECT_EQ(outline("part_a")->opacity(), 85);
    EXPECT_EQ(part("part_a")->position(), gc::Vec2(230, 310));
    EXPECT_TRUE(isMovable(part("part_a"))) << "a cancelled touch places nothing, even over the outline";

    drag({700, 500}, {200, 500});
    EXPECT_FALSE(isMovable(part("part_b"))) << "the next finger can take a part";
    // Part a is picked up from where the cancelled touch left it, which shows that its touch area
    // moved along with it.
    drag({230, 310}, {200, 300});
    EXPECT_TRUE(m_layer->movableParts().empty());
}

} // namespace
} // namespace assembly_test
