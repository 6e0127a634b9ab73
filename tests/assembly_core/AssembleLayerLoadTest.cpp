/*
 * Checks what AssembleLayer holds once it is created from a step file, and how a step with parts
 * missing, or with no scene at all, comes to its end. Each test calls runBuild(), then creates the
 * layer with m_build as its delegator. Where the end of the step matters, the layer is added to
 * m_build and frames are advanced with step(), and the hand-over shows as a rise in
 * m_build->nextSteps. Tests that loop over several cases call renewEngine() at the end of each
 * one, before the next runBuild().
 */
#include "AssemblyCoreFixture.h"

#include "assembly/AssembleLayer.h"
#include "engine/scenefile/Timeline.h"

using namespace gc::game;

namespace assembly_test {
namespace {

using AssembleLayerLoadTest = AssemblyCoreFixture;

// Keeps the order of movableParts(), so comparing the result with a vector checks the order and
// the exact number of parts as well as their names.
std::vector<std::string> namesOf(const AssembleLayer& layer) {
    std::vector<std::string> names;
    for (const auto& part : layer.movableParts()) {
        names.push_back(part->name());
    }
    return names;
}

TEST_F(AssembleLayerLoadTest, ShippedStepIsCentredWithItsPartsListedAndOutlinesFaint) {
    const struct { gc::Size visible; } screens[] = {{{1024, 768}}, {{1792, 768}}, {{1024, 1366}}};
    for (const auto& screen : screens) {
        gc::Stage::instance().setHeadlessVisibleSize(screen.visible);
        runBuild();
        AssembleLayer* layer = AssembleLayer::create("step_sjl_1.csb", m_build);
        ASSERT_NE(layer, nullptr);
        m_build->addChild(layer);
        EXPECT_EQ(layer->getDelegator(), m_build);

        gc::Node* root = layer->rootNode();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->parent(), layer);
        // The expected centre follows the visible size: 1792 x 768 gives (896, 384), and the tall
        // 1024 x 1366 screen gives (512, 683).
        EXPECT_EQ(centreOf(*root), gc::Vec2(screen.visible.width / 2, screen.visible.height / 2));
        EXPECT_EQ(namesOf(*layer), (std::vector<std::string>{"part_legback", "part_legfront"}));
        // The outline is reached through the part's name with "_dest" added. It must already be
        // faint here, before any touch or frame has happened.
        for (const auto& part : layer->movableParts()) {
            gc::Sprite* outline = layer->getTargetPart(part->name());
            ASSERT_NE(outline, nullptr) << part->name();
            EXPECT_EQ(outline->name(), part->name() + "_dest");
            EXPECT_EQ(outline->opacity(), AssembleLayer::kWaitingOpacity);
        }
        ASSERT_NE(layer->timeline(), nullptr);
        EXPECT_TRUE(layer->timeline()->isPlaying());
        EXPECT_EQ(layer->timeline()->animationName(), "entering");
        // The "entering" animation is already running when create() returns, and it plays through
        // once rather than repeating.
        EXPECT_FALSE(layer->timeline()->isLooping());
        renewEngine();
    }
}

// The names test both ends of the match: "xpart_a" has something in front, "Part_b" differs in
// case, "part_" has nothing after the underscore and "part_a-b" holds a dash. "part_node",
// "part_a-b" and "xpart_a" do have outlines in the file, so it is not a missing outline that keeps
// them off the list.
TEST_F(AssembleLayerLoadTest, PartsAreFoundLevelByLevelInFileOrderAndOnlyByTheirWholeName) {
    const std::string file =
        writeScene("order.csb",
                   root({group("tray", {sprite("part_deep", {600, 100}),
                                        group("box", {sprite("part_deeper", {600, 200})}),
                                        sprite("part_tray2", {600, 300})}),
                         sprite("part_top1", {800, 100}),
                         {{"type", "node"}, {"name", "part_node"}, {"size", {50, 50}}},
                         sprite("part_", {800, 200}),
                         sprite("part_a-b", {800, 300}),
                         sprite("xpart_a", {800, 400}),
                         sprite("Part_b", {800, 500}),
                         sprite("part_top2", {800, 600}),
                         group("node_dest",
                               {sprite("part_deep_dest", {100, 100}), sprite("part_deeper_dest", {100, 200}),
                                sprite("part_tray2_dest", {100, 300}), sprite("part_top1_dest", {200, 100}),
                                sprite("part_top2_dest", {200, 200}), sprite("part_node_dest", {300, 100}),
                                sprite("part_a-b_dest", {300, 200}), sprite("xpart_a_dest", {300, 300})})}),
                   timeline());
    runBuild();
    AssembleLayer* layer = AssembleLayer::create(file.c_str(), m_build);
    ASSERT_NE(layer, nullptr);
    // The root's children first, then each one's subtree in turn: each parent's matches before its
    // children's. A node that is no sprite cannot be dragged and is not a part.
    EXPECT_EQ(namesOf(*layer),
              (std::vector<std::string>{"part_top1", "part_top2", "part_deep", "part_tray2", "part_deeper"}));
    // getTargetPart() finds an outline by name even when no movable part goes with it. Only the
    // outlines of listed parts are made faint, so this one keeps full opacity.
    EXPECT_EQ(layer->getTargetPart("xpart_a")->opacity(), 255) << "not a part, so left as drawn";
}

// An outline counts only as a direct child of a "node_dest" group that is itself a direct child of
// the root. In the last two cases "part_a_dest" exists but sits elsewhere, so part_a is treated as
// if it had none.
TEST_F(AssembleLayerLoadTest, PartWithoutOutlineStaysAsSceneryAndCannotHoldTheStepOpen) {
    const struct {
        const char* what;
        nlohmann::json tree;
    } cases[] = {
        {"no outline group", root({sprite("part_a", {700, 300}), sprite("part_b", {700, 500})})},
        {"outline group without that outline",
         root({sprite("part_a", {700, 300}), sprite("part_b", {700, 500}),
               group("node_dest", {sprite("part_b_dest", {200, 500})})})},
        {"outline nested one level too deep",
         root({sprite("part_a", {700, 300}), sprite("part_b", {700, 500}),
               group("node_dest", {sprite("part_b_dest", {200, 500}),
                                   group("more", {sprite("part_a_dest", {200, 300})})})})},
        {"outline group not under the root",
         root({sprite("part_a", {700, 300}), sprite("part_b", {700, 500}),
               group("node_dest", {sprite("part_b_dest", {200, 500})}),
               group("inner", {group("node_dest", {sprite("part_a_dest", {200, 300})})})})},
    };
    for (const auto& c : cases) {
        runBuild();
        AssembleLayer* layer =
            AssembleLayer::create(writeScene("partial.csb", c.tree, timeline()).c_str(), m_build);
        ASSERT_NE(layer, nullptr) << c.what;
        m_build->addChild(layer);
        EXPECT_EQ(layer->getTargetPart("part_a"), nullptr) << c.what;
        // Only the first case has no outline for part_b either. There the list is empty and the
        // step has to end without a single drag.
        const bool placeable = layer->getTargetPart("part_b") != nullptr;
        EXPECT_EQ(namesOf(*layer),
                  placeable ? std::vector<std::string>{"part_b"} : std::vector<std::string>{})
            << c.what;
        if (placeable) {
            // part_b is the only part listed in these cases, so front() is the one to drag onto
            // its outline.
            gc::Node* b = layer->movableParts().front().get();
            drag(centreOf(*b), centreOf(*layer->getTargetPart("part_b")));
        }
        // Two seconds at 60 frames each, enough for a placed part to finish its pop and for the
        // layer to hand over. The count must be exactly 1, so a second hand-over would fail too.
        step(120);
        EXPECT_EQ(m_build->nextSteps, 1)
            << c.what << ": the step ends once every part that has a place is in it";
        renewEngine();
    }
}

// create() still returns a layer when the file cannot be loaded, but one without root node or
// timeline. The step is then passed over instead of stopping the build.
TEST_F(AssembleLayerLoadTest, StepFileThatDoesNotLoadEndsOnTheFrameAfterItIsShown) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a missing file", m_work.file("absent.csb")},
        {"a file that is no scene", writeFile("garbage.csb", "{\"format\": \"something else\"")},
    };
    for (const auto& c : cases) {
        runBuild();
        AssembleLayer* layer = AssembleLayer::create(c.file.c_str(), m_build);
        ASSERT_NE(layer, nullptr) << c.what;
        EXPECT_EQ(layer->rootNode(), nullptr) << c.what;
        EXPECT_EQ(layer->timeline(), nullptr) << c.what;
        // Takes the layer away from inside its own hand-over call, so the layer must cope with
        // losing its parent at that moment. The callback has to be set before addChild(), or a
        // hand-over made too early would miss it.
        m_build->then = [layer] { layer->removeFromParent(); };
        m_build->addChild(layer);
        EXPECT_EQ(m_build->nextSteps, 0) << c.what << ": never from inside the scene's own call";
        step();
        EXPECT_EQ(m_build->nextSteps, 1) << c.what;
        // Half a second more shows that the hand-over is not repeated once the layer has been
        // removed.
        step(30);
        EXPECT_EQ(m_build->nextSteps, 1) << c.what;
        renewEngine();
    }
}

} // namespace
} // namespace assembly_test
