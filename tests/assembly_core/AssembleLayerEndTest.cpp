/*
 * Checks when, and how often, a step tells the build that it has ended. show() puts a step with
 * one or two parts on the fixture's build, drag() drops parts on their outlines, step() runs
 * frames, and nextSteps counts what the build was told. The expected order is drop, half a second
 * of flight, the leaving animation if there is one, then a single notice. The tests vary
 * overlapping flights, missing animations, a step without parts and a layer removed too soon, and
 * end by playing the shipped builds.
 */
#include "AssemblyCoreFixture.h"

#include "assembly/AssembleConfig.h"
#include "assembly/AssembleLayer.h"
#include "engine/scenefile/Timeline.h"

#include <memory>

using namespace gc::game;

namespace assembly_test {
namespace {

class AssembleLayerEndTest : public AssemblyCoreFixture {
protected:
    void SetUp() override {
        AssemblyCoreFixture::SetUp();
        runBuild();
    }

    // Parts a and b on the right, their outlines on the left (the layout of the touch tests).
    AssembleLayer* show(int partCount, const nlohmann::json& animations, bool removedWhenDone = true) {
        nlohmann::json children = {sprite("part_a", {700, 300})};
        if (partCount > 1) {
            children.push_back(sprite("part_b", {700, 500}));
        }
        // Both outlines are there even for one part, so with partCount 1 the step must end
        // although part_b_dest stays unfilled.
        children.push_back(
            group("node_dest", {sprite("part_a_dest", {200, 300}), sprite("part_b_dest", {200, 500})}));
        children.push_back(group("deco", nlohmann::json::array()));
        AssembleLayer* layer =
            AssembleLayer::create(writeScene("end.csb", root(children), animations).c_str(), m_build);
        if (removedWhenDone) {
            // The frame is noted before the layer goes, and the removal happens inside the notice
            // itself, so the layer must bear being removed at that point.
            m_build->then = [this, layer] {
                m_timelineAtEnd = layer->timeline() ? layer->timeline()->currentFrame() : -1.0;
                layer->removeFromParent();
            };
        }
        m_build->addChild(layer);
        return layer;
    }

    // Negative until a notice comes, and for a layer without a timeline, so it cannot pass for a
    // real frame.
    double m_timelineAtEnd = -1.0;
};

TEST_F(AssembleLayerEndTest, LastPlacementStartsLeavingHalfASecondLaterAndTheStepEndsAtItsLastFrame) {
    AssembleLayer* layer = show(1, timeline(20, 40));
    gc::Handle<gc::Timeline> timeline(layer->timeline());
    drag({700, 300}, {200, 300});
    // At 60 frames a second the half second is 30 frames: nothing has started after 29, and the
    // next one starts the leaving.
    step(29);
    EXPECT_FALSE(layer->isLeaving());
    EXPECT_EQ(timeline->animationName(), "entering");
    step(1);
    EXPECT_TRUE(layer->isLeaving());
    EXPECT_EQ(timeline->animationName(), "leaving");
    EXPECT_FALSE(timeline->isLooping());

    const double last = timeline->data().findAnimation("leaving")->to;
    int frames = 0;
    // The limit of 200 frames ends the loop if the notice never comes; about 40 are expected.
    while (m_build->nextSteps == 0 && frames < 200) {
        EXPECT_LT(timeline->currentFrame(), last) << "told before the last frame, at frame " << frames;
        step();
        ++frames;
    }
    EXPECT_EQ(m_build->nextSteps, 1);
    // An early notice would have noted a smaller frame and fail here.
    EXPECT_EQ(m_timelineAtEnd, last);
    EXPECT_NEAR(frames, 40, 1);
    step(120);
    EXPECT_EQ(m_build->nextSteps, 1);
}

// Flights overlap, and only the last landing may start the leaving. With a gap of 20 frames the
// parts land at frames 30 and 50; a leaving of 5 frames begun at the first landing would be over
// at 35, with the second part still in the air.
TEST_F(AssembleLayerEndTest, PartsPlacedInQuickSuccessionEndTheStepOnceAfterTheLastFlight) {
    const struct {
        const char* what;
        int framesBetweenDrops;
        int leavingFrames;
    } cases[] = {
        {"second drop while the first part flies", 10, 40},
        {"second drop in the same frame", 0, 40},
        // A leaving shorter than the gap would end the step before the second part lands if each
        // landing started it.
        {"a leaving shorter than the gap between the landings", 20, 5},
    };
    for (const auto& c : cases) {
        runBuild();
        // The last step's layer stays on screen: nothing removes it here.
        AssembleLayer* layer = show(2, timeline(20, c.leavingFrames), false);
        drag({700, 300}, {200, 300});
        step(c.framesBetweenDrops);
        drag({700, 500}, {200, 500}, 1);
        // Counted from the second drop, so in the cases with a gap the first part has already
        // landed here.
        step(29);
        EXPECT_FALSE(layer->isLeaving()) << c.what << ": the second part is still flying in";
        step(1);
        EXPECT_TRUE(layer->isLeaving()) << c.what;
        EXPECT_EQ(layer->timeline()->animationName(), "leaving") << c.what;
        step(c.leavingFrames + 120);
        EXPECT_EQ(m_build->nextSteps, 1) << c.what;
        EXPECT_FALSE(layer->timeline()->isPlaying()) << c.what << ": it rests on the last frame of leaving";
        EXPECT_EQ(layer->timeline()->currentFrame(), layer->timeline()->data().findAnimation("leaving")->to)
            << c.what;
        // With a new engine here and a new build at the top of the loop, nextSteps counts from
        // zero in each case.
        renewEngine();
    }
}

// Without a leaving animation the notice comes one frame after the landing. The build's answer
// removes the layer, and doing that from the part's own running action would take the part away
// beneath it.
TEST_F(AssembleLayerEndTest, StepWithoutALeavingAnimationStillEnds) {
    const struct {
        const char* what;
        nlohmann::json animations;
    } cases[] = {
        {"no timeline", nullptr},
        {"a timeline without leaving",
         {{"fps", 60},
          {"animations", {{{"name", "entering"}, {"from", 0}, {"to", 20}}}},
          {"tracks",
           {{{"target", "deco"},
             {"property", "rotation"},
             {"keys", {{{"frame", 0}, {"value", 0}}, {{"frame", 20}, {"value", 9}}}}}}}}},
    };
    for (const auto& c : cases) {
        runBuild();
        AssembleLayer* layer = show(1, c.animations);
        drag({700, 300}, {200, 300});
        step(30);
        EXPECT_EQ(m_build->nextSteps, 0) << c.what << ": not from inside the part's own animation";
        EXPECT_TRUE(layer->isLeaving()) << c.what;
        step();
        EXPECT_EQ(m_build->nextSteps, 1) << c.what;
        step(60);
        EXPECT_EQ(m_build->nextSteps, 1) << c.what;
        renewEngine();
    }
}

TEST_F(AssembleLayerEndTest, StepWithoutPartsLeavesAtOnce) {
    AssembleLayer* layer = AssembleLayer::create(writeScene("empty.csb",
                                                            root({group("node_dest", nlohmann::json::array()),
                                                                  group("deco", nlohmann::json::array())}),
                                                            timeline(20, 40))
                                                     .c_str(),
                                                 m_build);
    m_build->addChild(layer);
    // No frame has run yet: the layer is leaving as soon as it is on the build, but the notice
    // still waits for the animation's 40 frames.
    EXPECT_TRUE(layer->isLeaving());
    EXPECT_EQ(layer->timeline()->animationName(), "leaving");
    EXPECT_EQ(m_build->nextSteps, 0);
    step(45);
    EXPECT_EQ(m_build->nextSteps, 1);
}

TEST_F(AssembleLayerEndTest, LeavingTheBuildWhileAPartFliesEndsNothing) {
    AssembleLayer* layer = show(1, timeline(20, 40));
    // The handle keeps the sprite alive after its layer is removed, so its actions can still be
    // counted.
    gc::Handle<gc::Sprite> part(layer->movableParts().front());
    drag({700, 300}, {200, 300});
    step(10);
    layer->removeFromParent();
    EXPECT_EQ(part->runningActionCount(), 0u);
    // Flight and leaving together would take about 70 frames, so a notice that was still pending
    // would show up within 120.
    step(120);
    EXPECT_EQ(m_build->nextSteps, 0);
}

// Every step of the shipped builds, played as a child would: each part dragged from its middle onto
// its outline's middle, one after the other, during the step's entering animation.
TEST_F(AssembleLayerEndTest, EveryShippedStepIsCompletedByDraggingItsPartsOntoTheirOutlines) {
    for (const char* build :
         {"equipments/sjl.xml", "equipments/sjlr.xml", "equipments/sjlp.xml", "equipments/five2one.xml"}) {
        std::unique_ptr<AssembleConfig> config(AssembleConfig::initConfig(build));
        ASSERT_NE(config, nullptr) << build;
        while (config->hasMoreStep()) {
            const std::string file = config->getNextStep();
            runBuild();
            // Forgets what earlier steps recorded, so that the sounds compared below are this
            // step's own.
            m_events.clear();
            AssembleLayer* layer = AssembleLayer::create(file.c_str(), m_build);
            m_build->addChild(layer);
            const std::size_t parts = layer->movableParts().size();
            ASSERT_GT(parts, 0u) << file;
            while (!layer->movableParts().empty()) {
                const std::size_t left = layer->movableParts().size();
                gc::Sprite* part = layer->movableParts().front().get();
                drag(centreOf(*part), centreOf(*layer->getTargetPart(part->name())));
                // A part leaves the list when its drop is accepted. Without this assertion a
                // refused drop would leave the same part in front and the loop would never end.
                ASSERT_EQ(layer->movableParts().size(), left - 1) << file << " " << part->name();
                EXPECT_EQ(layer->getTargetPart(part->name())->opacity(), 255) << file << " " << part->name();
                // Three frames are far less than a flight, so the next part is dragged while
                // earlier ones are still on their way.
                step(3);
            }
            step(300);
            EXPECT_EQ(m_build->nextSteps, 1) << file;
            std::vector<std::string> expected;
            // Each part sounds once when picked up and once when put down, so two parts give four
            // entries in turn.
            for (std::size_t i = 0; i < parts; ++i) {
                expected.insert(expected.end(), {"sound/pressed.mp3", "sound/put_down.mp3"});
            }
            EXPECT_EQ(effects(), expected) << file;
            renewEngine();
        }
    }
}

} // namespace
} // namespace assembly_test
