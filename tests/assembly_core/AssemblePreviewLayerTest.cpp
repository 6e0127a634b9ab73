/*
 * Follows AssemblePreviewLayer frame by frame: the machine stands, shakes, jumps apart, rests,
 * falls and slides away, and then the layer hands over to the build. The random numbers are
 * foreseen by upcomingDraws(), which has to run before show() because both start from the same
 * seed. advanceTo() counts frames in m_frames, and the callback set by startBuild() stores that
 * count in m_framesAtEnd and removes the layer. Timings in the tests are therefore frame numbers
 * since the preview was shown, at 60 to the second.
 */
#include "AssemblyCoreFixture.h"

#include "assembly/AssemblePreviewLayer.h"
#include "engine/action/Easing.h"
#include "engine/services/Random.h"

#include <cmath>

using namespace gc::game;

namespace assembly_test {
namespace {

// A fixed seed makes runs repeatable. The tests compute their expectations from the draws
// themselves, so none of them is tied to this particular number.
constexpr uint32_t kSeed = 20240611;

// The four numbers a part draws, in the order it draws them.
struct Draws {
    float height;
    float angle;
    gc::Vec2 scatter;
};

class AssemblePreviewLayerTest : public AssemblyCoreFixture {
protected:
    void SetUp() override {
        AssemblyCoreFixture::SetUp();
        startBuild();
    }
    // A fresh build whose stand-in takes the preview away when told, as the scene does.
    void startBuild() {
        // Both counters are reset with each build, so frame numbers start from zero again when a
        // test loops. The -1 stays in place if the preview never hands over, and the comparison
        // with the expected frame then fails.
        runBuild();
        m_frames = 0;
        m_framesAtEnd = -1;
        // Captures this and reads m_layer only when called, so it can be set before show() has
        // created the layer.
        m_build->then = [this] {
            m_framesAtEnd = m_frames;
            m_layer->removeFromParent();
        };
    }

    // What the preview will draw for 'count' parts once it is shown; the generator is set back so that
    // it draws the same.
    static std::vector<Draws> upcomingDraws(std::size_t count) {
        // Each part takes all four of its numbers before the next part takes any, so the second
        // part starts with the fifth draw. A draw of 0.75 gives a height or angle of 2.5 and a
        // scatter of 100. Changing the order of these lines would pair the numbers with the wrong
        // movements.
        gc::Random::setSeed(kSeed);
        std::vector<Draws> draws(count);
        for (Draws& d : draws) {
            d.height = 10 * gc::Random::uniform01() - 5;
            d.angle = 10 * gc::Random::uniform01() - 5;
            d.scatter.x = 400 * gc::Random::uniform01() - 200;
            d.scatter.y = 400 * gc::Random::uniform01() - 200;
        }
        gc::Random::setSeed(kSeed);
        return draws;
    }

    // A machine of parts at the given places, inside a group as the shipped previews have them.
    AssemblePreviewLayer* show(const std::vector<gc::Vec2>& places) {
        nlohmann::json parts = nlohmann::json::array();
        for (std::size_t i = 0; i < places.size(); ++i) {
            // The parts are siblings written in the order of 'places', so part(i) is the one that
            // started at places[i].
            parts.push_back(sprite("part_p" + std::to_string(i) + "_dest", places[i]));
        }
        const std::string file = writeScene("preview.csb", root({group("machine", parts)}));
        m_layer = AssemblePreviewLayer::create(file.c_str(), m_build);
        m_build->addChild(m_layer);
        return m_layer;
    }
    gc::Node* part(std::size_t i) const { return m_layer->parts().at(i).get(); }

    // The target is a frame counted from the start, not a number of steps to add, and a frame
    // already reached does nothing. The count goes up before step(), so a hand-over during that
    // step is recorded with the right frame.
    void advanceTo(int frame) {
        while (m_frames < frame) {
            ++m_frames;
            step();
        }
    }

    AssemblePreviewLayer* m_layer = nullptr;
    int m_frames = 0;
    int m_framesAtEnd = -1;
};

// A name needs "part_" in front, "_dest" at the very end and a piece between them without a
// further underscore. That leaves out "part_dest", "part_top_dest_2" and "part_b_c_dest". The
// root's own children come before the one inside "machine", although the machine is written first.
TEST_F(AssemblePreviewLayerTest, PreviewIsCentredAndCollectsItsPartsByTheirWholeNamesInSearchOrder) {
    const std::string file = writeScene(
        "order.csb",
        root({group("machine", {sprite("part_deep_dest", {300, 300}), sprite("part_a", {300, 400})}),
              sprite("part_top_dest", {500, 300}),
              sprite("part_dest", {500, 400}),
              sprite("part_top_dest_2", {500, 500}),
              sprite("part_b_c_dest", {500, 600}),
              {{"type", "node"}, {"name", "part_group_dest"}, {"size", {50, 50}}}}));
    for (const gc::Size visible : {gc::Size{1024, 768}, gc::Size{1792, 768}}) {
        gc::Stage::instance().setHeadlessVisibleSize(visible);
        runBuild();
        AssemblePreviewLayer* layer = AssemblePreviewLayer::create(file.c_str(), m_build);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getDelegator(), m_build);
        ASSERT_NE(layer->rootNode(), nullptr);
        EXPECT_EQ(layer->rootNode()->parent(), layer);
        EXPECT_EQ(centreOf(*layer->rootNode()), gc::Vec2(visible.width / 2, visible.height / 2));
        std::vector<std::string> names;
        for (const auto& p : layer->parts()) {
            names.push_back(p->name());
        }
        // Any node may be a piece of the picture; only the whole name counts.
        EXPECT_EQ(names, (std::vector<std::string>{"part_top_dest", "part_group_dest", "part_deep_dest"}));
    }
}

// Each shake has four moves of 3 frames: up, turn, down, turn back. Three shakes fill frames 60 to
// 96, the jump takes 3 more, and after a rest of 60 frames the fall starts at 159.
TEST_F(AssemblePreviewLayerTest, PartShakesJumpsRestsAndFallsOnTime) {
    // The fall's time is the spot's height divided by 800 points a second, so 400 gives 0.5 s or
    // 30 frames. It is taken from the full height even though the part stops 20 points above the
    // bottom.
    const Draws d = upcomingDraws(1).front();
    // Placed so that the scattered spot is at world height 400: a fall of exactly 0.5 s.
    const gc::Vec2 start{500, 400 - d.scatter.y};
    show({start});
    // A plain pointer is enough here: the last checkpoint is frame 189, while the pause and the
    // slide keep the layer in the scene until frame 279.
    gc::Node* p = part(0);
    const gc::Vec2 spot = start + d.scatter;
    const struct {
        int frame;
        gc::Vec2 position;
        float rotation;
    } checkpoints[] = {
        {60, start, 0},                               // 1.0 s standing still
        {63, start + gc::Vec2{0, d.height}, 0},       // up
        {66, start + gc::Vec2{0, d.height}, d.angle}, // turned
        {69, start, d.angle},                         // down
        {72, start, 0},                               // turned back
        {75, start + gc::Vec2{0, d.height}, 0},       // the second shake
        {96, start, 0},                               // three shakes end where they began
        {99, spot, 0},                                // the jump apart
        {159, spot, 0},                               // a second's rest
        {189, {spot.x, 20}, 0},                       // landed 0.5 s later, 20 points up
    };
    for (const auto& c : checkpoints) {
        advanceTo(c.frame);
        EXPECT_NEAR(p->position().x, c.position.x, 1e-3) << "frame " << c.frame;
        EXPECT_NEAR(p->position().y, c.position.y, 1e-3) << "frame " << c.frame;
        EXPECT_NEAR(p->rotation(), c.rotation, 1e-3) << "frame " << c.frame;
    }
}

// The fall covers 380 points, from 400 down to 20. At an even speed half of them, 190, would be
// gone at half time, so the eased distance must be smaller.
TEST_F(AssemblePreviewLayerTest, FallStartsSlowAndGathersSpeed) {
    const Draws d = upcomingDraws(1).front();
    const gc::Vec2 start{500, 400 - d.scatter.y};
    show({start});
    advanceTo(174); // half of the fall's time
    const float fallen = gc::Easing::sineIn(0.5f) * (400 - 20);
    EXPECT_NEAR(part(0)->position().y, 400 - fallen, 1e-2);
    EXPECT_LT(fallen, (400 - 20) / 2.0f);
}

// A height of zero or less gives no falling time, and the part is set to 20 points on the frame
// the rest ends, even if that means moving up. The rest of the schedule keeps its length: 159 + 30
// for the pause + 60 for the slide = 249.
TEST_F(AssemblePreviewLayerTest, SpotAtOrBelowTheBottomArrivesAtOnce) {
    for (const float spotHeight : {0.0f, -50.0f}) {
        startBuild();
        const Draws d = upcomingDraws(1).front();
        show({{500, spotHeight - d.scatter.y}});
        advanceTo(158);
        // One frame earlier the part still rests on its scattered spot, so the move to the floor
        // belongs to the fall and not to the jump.
        EXPECT_NEAR(part(0)->position().y, spotHeight, 1e-3);
        advanceTo(159);
        EXPECT_NEAR(part(0)->position().y, 20, 1e-3) << spotHeight << ": at the end of the rest";
        advanceTo(189);
        EXPECT_EQ(m_layer->rootNode()->position(), gc::Vec2(512, 384))
            << spotHeight << ": the pause after landing";
        advanceTo(190);
        EXPECT_LT(m_layer->rootNode()->position().x, 512) << spotHeight << ": the slide";
        advanceTo(300);
        EXPECT_EQ(m_framesAtEnd, 249) << spotHeight;
    }
}

// Only the first part in the list sets the pace. From height 200 it lands at frame 174, and the
// pause then runs to 204. The second part, from height 800, needs 60 frames and would land at 219,
// in the middle of the slide.
TEST_F(AssemblePreviewLayerTest, FirstPartEndsThePreviewAndOthersStillFallingSlideAlong) {
    const std::vector<Draws> d = upcomingDraws(2);
    // The first part falls for 0.25 s, the second for 1.0 s.
    show({{300, 200 - d[0].scatter.y}, {700, 800 - d[1].scatter.y}});
    // The handles keep both nodes alive once the callback has removed the layer, because they are
    // still examined after that.
    gc::Handle<gc::Node> second(part(1));
    gc::Handle<gc::Node> preview(m_layer);
    const float secondX = 700 + d[1].scatter.x;

    advanceTo(204); // 3.15 s + 0.25 s: the slide begins on the next frame
    EXPECT_EQ(m_layer->rootNode()->position(), gc::Vec2(512, 384));
    // Six of the slide's 60 frames, so the root has gone a tenth of the 1024-point screen width,
    // from 512 to 409.6.
    advanceTo(210); // a tenth of the slide
    EXPECT_NEAR(m_layer->rootNode()->position().x, 512 - 1024 / 10.0f, 1e-2);
    EXPECT_GT(second->position().y, 20) << "still falling";
    EXPECT_LT(second->position().y, 800);
    // (50, 40) is the centre of a 100 x 80 part. It is measured in world units because the part's
    // own position does not change when its parent slides.
    EXPECT_NEAR(second->toWorld({50, 40}).x, secondX - 1024 / 10.0f, 1e-2)
        << "carried along with the picture";
    EXPECT_EQ(m_build->nextSteps, 0);

    advanceTo(264);
    EXPECT_EQ(m_build->nextSteps, 1);
    EXPECT_EQ(m_framesAtEnd, 264) << "1.0 s after the slide began";
    EXPECT_EQ(preview->parent(), nullptr) << "the scene took the preview away";
    EXPECT_EQ(second->runningActionCount(), 0u) << "the fall stops with it";
    // Runs far beyond the time when the second part would have landed, to show that it does not
    // trigger a hand-over of its own.
    advanceTo(400);
    EXPECT_EQ(m_build->nextSteps, 1);
}

// With no part there is no fall to wait for, so the whole schedule is skipped. A scene that loads
// but lists no parts is treated like a file that does not load.
TEST_F(AssemblePreviewLayerTest, PreviewWithNothingToShowHandsOverOnTheNextFrame) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a missing file", m_work.file("absent.csb")},
        {"a file that is no scene", writeFile("bad.csb", "[]")},
        {"a picture without parts", writeScene("bare.csb", root({sprite("part_a", {400, 400})}))},
    };
    for (const auto& c : cases) {
        runBuild();
        m_build->then = [this] { m_layer->removeFromParent(); };
        m_layer = AssemblePreviewLayer::create(c.file.c_str(), m_build);
        ASSERT_NE(m_layer, nullptr) << c.what;
        EXPECT_TRUE(m_layer->parts().empty()) << c.what;
        m_build->addChild(m_layer);
        EXPECT_EQ(m_build->nextSteps, 0) << c.what << ": never from inside the scene's own call";
        step();
        EXPECT_EQ(m_build->nextSteps, 1) << c.what;
        step(30);
        EXPECT_EQ(m_build->nextSteps, 1) << c.what;
    }
}

TEST_F(AssemblePreviewLayerTest, TouchesPassThroughToWhatLiesBelow) {
    show({{500, 400}, {600, 400}});
    // The first point is the middle of a part, the other two are empty places. All three must
    // reach the floor, as the preview claims no touches.
    for (const gc::Vec2 at : {gc::Vec2{500, 400}, gc::Vec2{40, 700}, gc::Vec2{1000, 20}}) {
        input().touchBegan(0, at);
        input().touchEnded(0, at);
    }
    EXPECT_EQ(m_floorTouches, 3);
    advanceTo(30);
    EXPECT_EQ(part(0)->position(), gc::Vec2(500, 400)) << "a touch does not disturb the machine";
}

// Runs the real preview files without fixing the draws, so the checks are limits that hold for any
// scatter.
TEST_F(AssemblePreviewLayerTest, ShippedPreviewsFallApartAndHandOverWithinSixSeconds) {
    for (const char* file :
         {"preview_sjl.csb", "preview_sjlr.csb", "preview_sjlp.csb", "preview_five2one.csb"}) {
        startBuild();
        m_layer = AssemblePreviewLayer::create(file, m_build);
        m_build->addChild(m_layer);
        ASSERT_GE(m_layer->parts().size(), 2u) << file;
        std::vector<gc::Vec2> starts;
        for (const auto& p : m_layer->parts()) {
            // World positions are compared, since parts may sit inside groups and their own
            // positions are relative to those.
            starts.push_back(p->toWorld({0, 0}));
        }
        // The earliest possible end is frame 249, so the layer and its parts can still be read
        // here.
        advanceTo(159); // scattered, resting
        std::size_t moved = 0;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            moved += m_layer->parts()[i]->toWorld({0, 0}) == starts[i] ? 0 : 1;
        }
        EXPECT_EQ(moved, starts.size()) << file;
        // The longest schedule adds up to 2.65 + 1.21 + 0.5 + 1.0 = 5.36 s, about 322 frames,
        // which leaves some room below the limit of 350. By frame 360 the layer has been removed,
        // so only the recorded counts are read from here on.
        advanceTo(360);
        // 2.65 s + at most (768 + 200) / 800 s of falling + 0.5 s + 1.0 s.
        EXPECT_GE(m_framesAtEnd, 249) << file; // a part that starts on the floor falls for no time
        EXPECT_LE(m_framesAtEnd, 350) << file;
        EXPECT_EQ(m_build->nextSteps, 1) << file;
    }
}

} // namespace
} // namespace assembly_test
