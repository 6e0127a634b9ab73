/*
 * Runs actions on nodes of a live stage and checks where each node stands after an exact number of
 * steps. Time moves only through step(), one 1/60 s frame at a time, so durations turn into frame
 * counts: 0.5 s is 30 steps. A table of cases covers the halfway and end poses of the single kinds
 * and the composites. The tests after it cover what a pose alone can't show: callback order, time
 * carried between actions, pausing, stopping and removal in the middle of a step, and empty or
 * null input.
 */
#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseAction.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Together.h"

#include "tests/engine/core/StageFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace gc {
namespace {

using Actions = test::StageFixture;

// The node's placement and opacity, read in one go.
struct Pose {
    Vec2 position;
    float scaleX, scaleY, rotation;
    int opacity;
};

Pose poseOf(const Node& n) {
    return {n.position(), n.scaleX(), n.scaleY(), n.rotation(), n.opacity()};
}

// Fractions of a second add up in floating point, so placement is compared with a small tolerance.
// Opacity is a whole number and has to match exactly.
void expectPose(const Node& n, const Pose& want) {
    const Pose got = poseOf(n);
    EXPECT_NEAR(got.position.x, want.position.x, 1e-3f);
    EXPECT_NEAR(got.position.y, want.position.y, 1e-3f);
    EXPECT_NEAR(got.scaleX, want.scaleX, 1e-4f);
    EXPECT_NEAR(got.scaleY, want.scaleY, 1e-4f);
    EXPECT_NEAR(got.rotation, want.rotation, 1e-3f);
    EXPECT_EQ(got.opacity, want.opacity);
}

struct EndStateCase {
    const char* name;
    // A factory rather than a finished action, so the action is created inside the running test
    // and not while the parameter table is being built.
    std::function<IntervalAction*()> make;
    // Must be even, because the test runs half of the frames twice; an odd count would lose a step
    // to the integer division.
    int frames; // whole 1/60 s steps the action lasts
    Pose half;  // after half of the frames
    Pose end;
};

// Every node starts at (10, 20), scale 2, rotation 30, opacity 200.
class ActionEndState : public test::StageFixture, public ::testing::WithParamInterface<EndStateCase> {};

// The steps are split to pin the last one: for 30 frames, 15 reach the half pose, 14 more leave
// the action still running, and the final one must both land on the end pose and retire the
// action.
TEST_P(ActionEndState, ReachesEndExactlyOnItsLastStep) {
    const EndStateCase& c = GetParam();
    Node* node = addNode("n");
    node->setPosition(10, 20);
    node->setScale(2.0f);
    node->setRotation(30);
    node->setOpacity(200);
    node->runAction(c.make());
    step(c.frames / 2);
    expectPose(*node, c.half);
    step(c.frames / 2 - 1);
    EXPECT_EQ(node->runningActionCount(), 1u);
    step();
    expectPose(*node, c.end);
    EXPECT_EQ(node->runningActionCount(), 0u);
    // Five extra steps show that a finished action no longer touches the node.
    step(5);
    expectPose(*node, c.end);
}

// Expected poses follow from the shared start. FadeTo goes from 200 to 100 and so passes 150
// halfway; RotateBy adds 360 to 30 and ends at 390, which means rotation is not wrapped at a full
// turn.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionEndState,
    ::testing::Values(
        EndStateCase{"MoveTo",
                     [] {
                         // Halfway between (10, 20) and the target (110, 220) is (60, 120).
                         return MoveTo::create(0.5f, {110, 220});
                     },
                     30,
                     {{60, 120}, 2, 2, 30, 200},
                     {{110, 220}, 2, 2, 30, 200}},
        EndStateCase{"MoveBy",
                     [] {
                         // The offset is added to the start: (10 - 30, 20 + 60) gives (-20, 80),
                         // and after 9 of 18 steps half of it gives (-5, 50).
                         return MoveBy::create(0.3f, {-30, 60});
                     },
                     18,
                     {{-5, 50}, 2, 2, 30, 200},
                     {{-20, 80}, 2, 2, 30, 200}},
        EndStateCase{"ScaleTo",
                     [] { return ScaleTo::create(1.0f, 4.0f, 1.0f); },
                     60,
                     {{10, 20}, 3, 1.5f, 30, 200},
                     {{10, 20}, 4, 1, 30, 200}},
        // By multiplies: 2 x 1.5 = 3.
        EndStateCase{"ScaleBy",
                     [] { return ScaleBy::create(0.2f, 1.5f); },
                     12,
                     {{10, 20}, 2.5f, 2.5f, 30, 200},
                     {{10, 20}, 3, 3, 30, 200}},
        EndStateCase{"RotateBy",
                     [] { return RotateBy::create(2.0f, 360.0f); },
                     120,
                     {{10, 20}, 2, 2, 210, 200},
                     {{10, 20}, 2, 2, 390, 200}},
        EndStateCase{"FadeTo",
                     [] { return FadeTo::create(0.5f, 100); },
                     30,
                     {{10, 20}, 2, 2, 30, 150},
                     {{10, 20}, 2, 2, 30, 100}},
        EndStateCase{"FadeOut",
                     [] { return FadeOut::create(0.4f); },
                     24,
                     {{10, 20}, 2, 2, 30, 100},
                     {{10, 20}, 2, 2, 30, 0}},
        EndStateCase{
            "Together",
            [] {
                // The scale takes half as long as the move, so at the halfway point it is already
                // at 3 while x has covered only 30 of its 60 units. It must then hold that scale
                // until the move ends.
                return Together::create({MoveBy::create(1.0f, {60, 0}), ScaleTo::create(0.5f, 3.0f)});
            },
            60,
            {{40, 20}, 3, 3, 30, 200},
            {{70, 20}, 3, 3, 30, 200}},
        EndStateCase{
            "Sequence",
            [] {
                // The half pose falls exactly where the first move is complete and the second has
                // not yet changed y.
                return Sequence::create({MoveBy::create(0.5f, {30, 0}), MoveBy::create(0.5f, {0, 30})});
            },
            60,
            {{40, 20}, 2, 2, 30, 200},
            {{40, 50}, 2, 2, 30, 200}},
        EndStateCase{"RepeatTakesFreshStart",
                     [] {
                         // Each round lasts 15 steps and starts from where the last one ended: two
                         // rounds reach 10 + 20 = 30, four reach 50. Replaying from the first
                         // start would never get past 20.
                         return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4);
                     },
                     60,
                     {{30, 20}, 2, 2, 30, 200},
                     {{50, 20}, 2, 2, 30, 200}},
        EndStateCase{"EaseKeepsEnds",
                     [] {
                         // The half pose is computed from the curve itself, since an eased move is
                         // not at its midpoint at half time. The end must still be exactly the
                         // target.
                         return EaseAction::create(MoveTo::create(0.5f, {0, 0}), EaseCurve::BackOut);
                     },
                     30,
                     {{10 - 10 * Easing::backOut(0.5f), 20 - 20 * Easing::backOut(0.5f)}, 2, 2, 30, 200},
                     {{0, 0}, 2, 2, 30, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, SequenceCallsRunAtTheirPlaceInTime) {
    Node* node = addNode("n");
    std::vector<std::pair<std::string, int>> calls;
    int frame = 0;
    // The tag is copied into the callback because it runs long after mark has returned. The frame
    // is captured by reference so that it gives the value at the time of the call.
    auto mark = [&](std::string tag) {
        return CallFunction::create([&calls, &frame, tag] { calls.push_back({tag, frame}); });
    };
    node->runAction(Sequence::create({mark("start"), Delay::create(0.5f), mark("half"), mark("same frame"),
                                      MoveBy::create(0.25f, {1, 0}), Delay::create(0.25f), mark("end")}));
    // Counts with the outer variable that the callbacks read, starting at 1, so a call during the
    // first step is recorded as frame 1. The delay ends on frame 30, and the 15-step move and
    // 15-step delay after it end on 60; the loop runs on to 70 to catch late or repeated calls.
    for (frame = 1; frame <= 70; ++frame) {
        step();
    }
    const std::vector<std::pair<std::string, int>> want{
        {"start", 1}, {"half", 30}, {"same frame", 30}, {"end", 60}};
    EXPECT_EQ(calls, want);
    EXPECT_NEAR(node->position().x, 1.0f, 1e-5f);
}

TEST_F(Actions, LeftoverTimeCarriesIntoTheNextAction) {
    Node* node = addNode("n");
    // 0.1 s is six steps; a third action starts on the exact grid too.
    node->runAction(Sequence::create(
        {MoveBy::create(0.1f, {6, 0}), MoveBy::create(0.1f, {6, 0}), MoveBy::create(0.1f, {6, 0})}));
    // Every step must advance x by exactly 1, across the joins after steps 6 and 12 too. If a join
    // dropped time or cost a frame, the later positions would lag behind.
    for (int i = 1; i <= 18; ++i) {
        step();
        EXPECT_NEAR(node->position().x, static_cast<float>(i), 1e-3f) << "frame " << i;
    }
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(Actions, TogetherLastsAsLongAsItsLongestMember) {
    Node* node = addNode("n");
    // Holds the stage's own frame count at the moment the callback runs. The shorter member ends
    // at step 12, the longer at 30, and the sequence may only go on after the longer one.
    int doneAt = 0;
    node->runAction(Sequence::create(
        {Together::create({Delay::create(0.2f), MoveBy::create(0.5f, {30, 0})}),
         CallFunction::create([&] { doneAt = static_cast<int>(Stage::instance().frameCount()); })}));
    step(40);
    EXPECT_EQ(doneAt, 30);
}

TEST_F(Actions, RepeatForeverKeepsItsPace) {
    Node* node = addNode("n");
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({RotateBy::create(0.25f, 90.0f), CallFunction::create([&] { ++calls; })})));
    step(15);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->rotation(), 90.0f, 1e-3f);
    // These 112 steps bring the total to 127, which is eight full rounds of 15 and 7 steps into
    // the ninth. At 6 degrees a step that makes 720 + 42 = 762 degrees.
    step(15 * 7 + 7);
    EXPECT_EQ(calls, 8);
    EXPECT_NEAR(node->rotation(), 8 * 90.0f + 7 * 6.0f, 1e-2f);
    EXPECT_EQ(node->runningActionCount(), 1u);
    node->stopAllActions();
    step();
    EXPECT_EQ(calls, 8);
}

// Each round multiplies the scale the last one left, so 1 becomes 2 and then 4 rather than
// returning to 2.
TEST_F(Actions, RepeatForeverOfScaleByCompounds) {
    Node* node = addNode("n");
    node->runAction(RepeatForever::create(ScaleBy::create(0.5f, 2.0f)));
    step(30);
    EXPECT_NEAR(node->scale(), 2.0f, 1e-4f);
    step(30);
    EXPECT_NEAR(node->scale(), 4.0f, 1e-4f);
}

TEST_F(Actions, NestedEasesComposeTheirCurves) {
    Node* node = addNode("n");
    node->setPosition(0, 0);
    // The dialog entry: move and scale together, eased by sine-in, the whole inside back-out.
    node->setScale(0.05f, 0.4f);
    auto* inner = EaseAction::create(
        Together::create({MoveTo::create(0.3f, {512, 384}), ScaleTo::create(0.3f, 1.0f)}), EaseCurve::SineIn);
    node->runAction(EaseAction::create(inner, EaseCurve::BackOut));
    float highestScale = 0.0f;
    for (int frame = 1; frame <= 18; ++frame) {
        step();
        const float t = static_cast<float>(frame) / 18.0f;
        // The outer ease bends the time first and passes its result to the inner one, so back-out
        // is applied before sine-in. Swapping the two calls would give other positions.
        const float eased = Easing::sineIn(Easing::backOut(t));
        // The last frame is left to the exact pose check after the loop, where the node must stand
        // on the target itself.
        if (frame < 18) {
            EXPECT_NEAR(node->position().x, 512.0f * eased, 0.5f) << "frame " << frame;
            EXPECT_NEAR(node->scaleX(), 0.05f + 0.95f * eased, 1e-3f) << "frame " << frame;
        }
        highestScale = std::max(highestScale, node->scaleX());
    }
    EXPECT_GT(highestScale, 1.0f); // the back curve overshoots before settling
    expectPose(*node, {{512, 384}, 1, 1, 0, 255});
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(Actions, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    int destroyed = 0;
    test::CountedNode* node = test::CountedNode::create(&destroyed);
    scene()->addChild(node);
    bool after = false;
    node->runAction(Sequence::create(
        {Delay::create(0.1f), RemoveSelf::create(), CallFunction::create([&] { after = true; })}));
    // The delay is six steps long: after five the node is still in the scene, and the sixth
    // removes it. The node is destroyed in that step, so its pointer must not be used from there
    // on.
    step(5);
    EXPECT_EQ(node->parent(), scene());
    step();
    EXPECT_EQ(destroyed, 1);
    // The callback after the removal has to stay silent, because the sequence ends together with
    // its node.
    EXPECT_FALSE(after);
    EXPECT_TRUE(scene()->children().empty());
    step(3);
    EXPECT_EQ(Stage::instance().actions().size(), 0u);
}

TEST_F(Actions, StopAllActionsFromInsideACallback) {
    Node* node = addNode("n");
    int later = 0;
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    node->runAction(
        Sequence::create({Delay::create(0.1f), CallFunction::create([node] { node->stopAllActions(); }),
                          CallFunction::create([&] { ++later; })}));
    // Repeats a call that takes no time, so the steps below also show that such a loop hands
    // control back each frame instead of spinning within one.
    node->runAction(RepeatForever::create(CallFunction::create([&] { ++later; })));
    step(6);
    // The count is read after the stop instead of being written as a number, so the test doesn't
    // fix how often the loop ran before. What matters is that it no longer grows.
    const int laterAtStop = later;
    const float x = node->position().x;
    // The move was added first and has covered all six steps, one unit each, by the time the sixth
    // step is over.
    EXPECT_NEAR(x, 6.0f, 1e-3f);
    step(10);
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(later, laterAtStop);
    EXPECT_FLOAT_EQ(node->position().x, x);
}

TEST_F(Actions, PausedNodeActionsWaitAndResume) {
    Node* parent = addNode("p");
    Node* child = addNode("c", 0, parent);
    parent->runAction(MoveBy::create(1.0f, {60, 0}));
    child->runAction(MoveBy::create(1.0f, {60, 0}));
    step(10);
    parent->pauseSubtree();
    step(20);
    EXPECT_NEAR(parent->position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(child->position().x, 10.0f, 1e-3f);
    parent->resume(); // only the parent: the child stays paused
    step(10);
    EXPECT_NEAR(parent->position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(child->position().x, 10.0f, 1e-3f);
    parent->resumeSubtree();
    // Fifty steps are just what the child still needs from 10 to 60. The parent needs only 40 and
    // then has to stay at 60.
    step(50);
    EXPECT_NEAR(parent->position().x, 60.0f, 1e-3f);
    EXPECT_NEAR(child->position().x, 60.0f, 1e-3f);
}

TEST_F(Actions, StopOneActionKeepsTheOthers) {
    Node* node = addNode("n");
    // runAction returns the action it started, and that pointer is what stopAction takes. It is
    // used ten steps into a sixty-step move, while the action is still running.
    Action* move = node->runAction(MoveBy::create(1.0f, {60, 0}));
    node->runAction(RotateBy::create(1.0f, 60.0f));
    step(10);
    node->stopAction(move);
    step(10);
    EXPECT_NEAR(node->position().x, 10.0f, 1e-3f);
    // The rotation turns one degree per step and must show all 20, with no step lost when the move
    // beside it was stopped.
    EXPECT_NEAR(node->rotation(), 20.0f, 1e-3f);
    EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(Actions, ActionAddedDuringAStepStartsNextFrame) {
    Node* node = addNode("n");
    // The callback adds an action while the stage is stepping through them. The new move must
    // leave x at 0 in that same step and then take its full 30 steps.
    node->runAction(CallFunction::create([node] { node->runAction(MoveBy::create(0.5f, {30, 0})); }));
    step();
    EXPECT_FLOAT_EQ(node->position().x, 0.0f);
    step(30);
    EXPECT_NEAR(node->position().x, 30.0f, 1e-3f);
}

TEST_F(Actions, ZeroLengthAndEmptyComposites) {
    Node* node = addNode("n");
    // A move of no length still has to land on its target in one step, while the empty sequence,
    // the null member and the zero repeats next to it must change nothing and leave no action
    // running.
    node->runAction(MoveTo::create(0.0f, {5, 5}));
    node->runAction(Sequence::create({}));
    node->runAction(Together::create({nullptr}));
    node->runAction(Repeat::create(MoveBy::create(0.1f, {1, 0}), 0));
    // Wrappers around a null action create nothing and return null, so callers have to allow for a
    // null result.
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(EaseAction::create(nullptr, EaseCurve::SineIn), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    step();
    EXPECT_EQ(node->position(), (Vec2{5, 5}));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(Actions, ActionsWaitForTheNodeToRun) {
    // Held by a Handle because the node has no parent yet to keep it alive.
    Handle<Node> node = Node::create();
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    step(30);
    EXPECT_FLOAT_EQ(node->position().x, 0.0f);
    scene()->addChild(node.get());
    // The 30 steps spent outside the scene do not count: once added, the node takes the full half
    // second to reach 30.
    step(30);
    EXPECT_NEAR(node->position().x, 30.0f, 1e-3f);
}

} // namespace
} // namespace gc
