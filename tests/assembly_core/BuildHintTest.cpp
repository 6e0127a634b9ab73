#include "AssemblyCoreFixture.h"

#include "assembly/AssembleLayer.h"
#include "assembly/BuildHint.h"
#include "engine/app/FixedStep.h"

#include <cmath>
#include <ostream>

namespace assembly_test {
namespace {

// The board of the touch tests: parts a and b on the right (a's box x 650..750, y 260..340), their
// outlines on the left (a's centre at 200, 300; b's at 200, 500). Time runs in fixed steps of 1/60 s.
class BuildHintTest : public AssemblyCoreFixture {
protected:
    void SetUp() override {
        AssemblyCoreFixture::SetUp();
        runBuild();
        m_layer =
            AssembleLayer::create(writeScene("board.csb",
                                             root({sprite("part_a", {700, 300}), sprite("part_b", {700, 500}),
                                                   group("node_dest", {sprite("part_a_dest", {200, 300}),
                                                                       sprite("part_b_dest", {200, 500})}),
                                                   group("deco", nlohmann::json::array())}),
                                             timeline())
                                      .c_str(),
                                  m_build);
        m_build->addChild(m_layer);
        ASSERT_NE(m_layer->hint(), nullptr);
    }

    BuildHint* hint() const { return m_layer->hint(); }
    static void wait(float seconds) { step(int(std::lround(seconds * gc::kStepsPerSecond))); }
    // Where the fingertip points now, in world coordinates.
    gc::Vec2 fingertip() const { return hint()->toWorld(hint()->hand()->position()); }
    static bool near(gc::Vec2 a, gc::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) < 1.0f; }
    void tap(gc::Vec2 at) {
        input().touchBegan(0, at);
        input().touchEnded(0, at);
    }

    // What the child sees of every node on the board.
    struct Look {
        std::string name;
        gc::Vec2 position;
        float scaleX, scaleY, rotation;
        int opacity;
        bool visible;
        bool operator==(const Look&) const = default;
        friend void PrintTo(const Look& l, std::ostream* os) {
            *os << l.name << " at (" << l.position.x << ", " << l.position.y << ") scale " << l.scaleX
                << " x " << l.scaleY << " turned " << l.rotation << " opacity " << l.opacity
                << (l.visible ? "" : " hidden");
        }
    };
    std::vector<Look> board() const {
        std::vector<Look> looks;
        m_layer->rootNode()->enumerateChildren("//.*", [&](gc::Node* n) {
            looks.push_back({n->name(), n->position(), n->scaleX(), n->scaleY(), n->rotation(), n->opacity(),
                             n->isVisible()});
            return false;
        });
        return looks;
    }

    AssembleLayer* m_layer = nullptr;
};

// The glide of one showing, from the first quiet frame on: nothing for six seconds, then the hand on
// part a, half way, on a's outline, gone; and again at the next showing.
TEST_F(BuildHintTest, AfterSixQuietSecondsTheHandGlidesFromAPartToItsOutlineAndComesBack) {
    const gc::Vec2 part(700, 300);
    const gc::Vec2 outline(200, 300);
    wait(BuildHint::kIdleSeconds - 0.1f);
    EXPECT_FALSE(hint()->isShowing());
    wait(0.2f);
    ASSERT_TRUE(hint()->isShowing());
    EXPECT_LT(hint()->hand()->opacity(), 255) << "it fades in";
    EXPECT_TRUE(near(fingertip(), part));
    wait(BuildHint::kAppearSeconds - 0.1f + BuildHint::kGlideSeconds / 2);
    EXPECT_EQ(hint()->hand()->opacity(), 255);
    EXPECT_TRUE(near(fingertip(), (part + outline) * 0.5f)) << fingertip().x;
    wait(BuildHint::kGlideSeconds / 2 + BuildHint::kRestSeconds / 2);
    EXPECT_TRUE(near(fingertip(), outline)) << fingertip().x;
    wait(BuildHint::kRestSeconds / 2 + BuildHint::kFadeSeconds / 2);
    EXPECT_GT(hint()->hand()->opacity(), 0);
    EXPECT_LT(hint()->hand()->opacity(), 255) << "it fades out";
    wait(BuildHint::kFadeSeconds / 2 + 0.1f);
    EXPECT_FALSE(hint()->isShowing());
    wait(BuildHint::kRepeatSeconds - BuildHint::kShowingSeconds - 0.3f);
    EXPECT_FALSE(hint()->isShowing());
    wait(0.3f);
    EXPECT_TRUE(hint()->isShowing()) << "a few seconds later it shows again";
    EXPECT_TRUE(near(fingertip(), part));
}

// Any finger on the board ends the hint at once, on a part or not, and the next one waits six quiet
// seconds from the moment the finger came up, however long it was held.
TEST_F(BuildHintTest, ATouchEndsItAndTheQuietTimeStartsWhenTheFingerComesUp) {
    const struct {
        const char* what;
        gc::Vec2 at;
        float held;
    } cases[] = {
        {"a tap on the empty board", {500, 650}, 0.0f},
        {"a tap on a part", {700, 300}, 0.0f},
        {"a part held for longer than the wait", {700, 500}, BuildHint::kIdleSeconds + 2.0f},
    };
    for (const auto& c : cases) {
        tap({500, 650});
        wait(BuildHint::kIdleSeconds + 0.5f);
        ASSERT_TRUE(hint()->isShowing()) << c.what;
        input().touchBegan(0, c.at);
        EXPECT_FALSE(hint()->isShowing()) << c.what;
        wait(c.held);
        EXPECT_FALSE(hint()->isShowing()) << c.what << ": no hand while the finger is down";
        input().touchEnded(0, c.at);
        wait(BuildHint::kIdleSeconds - 0.1f);
        EXPECT_FALSE(hint()->isShowing()) << c.what;
        wait(0.2f);
        EXPECT_TRUE(hint()->isShowing()) << c.what;
    }
}

// The hand only shows: after many showings every part and outline is as it was, and a finger put down
// where the hand is reaches the part beneath and can place it.
TEST_F(BuildHintTest, ItChangesNothingOnTheBoardAndAFingerOnItReachesThePartBeneath) {
    wait(1.0f); // the step's own entrance is over
    const std::vector<Look> before = board();
    ASSERT_GE(before.size(), 5u);
    // Three showings, and the fourth just begun: the hand sits on part a.
    wait(BuildHint::kIdleSeconds - 1.0f + 3 * BuildHint::kRepeatSeconds + 0.2f);
    EXPECT_EQ(board(), before);
    EXPECT_EQ(m_layer->movableParts().size(), 2u);
    ASSERT_TRUE(hint()->isShowing());
    const gc::Vec2 under = fingertip();
    ASSERT_TRUE(near(under, {700, 300}));
    const int floorTouches = m_floorTouches;
    drag(under, {200, 300});
    EXPECT_EQ(m_floorTouches, floorTouches) << "the board took the finger";
    EXPECT_EQ(m_layer->movableParts().size(), 1u) << "part a was placed";
}

// Once a part is placed the hand shows the next one; once all are, it shows nothing more.
TEST_F(BuildHintTest, ItShowsTheFirstPartNotYetPlacedAndNothingOnceAllAre) {
    drag({700, 300}, {200, 300});
    wait(BuildHint::kIdleSeconds + 0.2f);
    ASSERT_TRUE(hint()->isShowing());
    EXPECT_TRUE(near(fingertip(), {700, 500}));
    wait(BuildHint::kAppearSeconds + BuildHint::kGlideSeconds);
    EXPECT_TRUE(near(fingertip(), {200, 500}));

    drag({700, 500}, {200, 500});
    wait(2 * BuildHint::kIdleSeconds);
    EXPECT_TRUE(m_layer->isLeaving());
    EXPECT_FALSE(hint()->isShowing());
}

} // namespace
} // namespace assembly_test
