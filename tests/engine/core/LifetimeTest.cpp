/*
 * Checks when nodes, actions, callbacks and listeners are released. A new object is held by the
 * frame's release pool until the step ends, and from then on lives only while a parent or a Handle
 * refers to it. The tests count destructions through CountedNode and read the stage's totals of
 * actions and scheduled callbacks to see that nothing outlives its node.
 */
#include "engine/action/MoveBy.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

#include "tests/engine/core/StageFixture.h"

#include <gtest/gtest.h>

namespace gc {
namespace {

using Lifetime = test::StageFixture;
using test::CountedNode;

TEST_F(Lifetime, UnaddedObjectIsFreedAtFrameEnd) {
    int destroyed = 0;
    CountedNode::create(&destroyed);
    EXPECT_EQ(destroyed, 0);
    step();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Lifetime, AddedObjectOutlivesTheFrameUntilRemoved) {
    int destroyed = 0;
    CountedNode* node = CountedNode::create(&destroyed);
    scene()->addChild(node);
    step(3);
    EXPECT_EQ(destroyed, 0);
    // The pool's reference is gone after the steps, so the one left is the parent's. That is why
    // removal frees the node at once, without another step.
    EXPECT_EQ(node->referenceCount(), 1);
    node->removeFromParent();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Lifetime, KeptByAHandle) {
    int destroyed = 0;
    Handle<Node> kept = CountedNode::create(&destroyed);
    step();
    EXPECT_EQ(destroyed, 0);
    kept.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Lifetime, RemovingAParentFreesTheSubtree) {
    int destroyed = 0;
    Node* parent = CountedNode::create(&destroyed);
    parent->addChild(CountedNode::create(&destroyed));
    parent->children().front()->addChild(CountedNode::create(&destroyed));
    scene()->addChild(parent);
    // The step lets the pool drop its references to all three nodes. Before that, removing the
    // parent would not free them.
    step();
    scene()->removeAllChildren();
    EXPECT_EQ(destroyed, 3);
}

TEST_F(Lifetime, FailedInitYieldsNull) {
    struct Refusing : Node {
        bool init() override { return false; }
    };
    // An object whose init() fails must not be left in the pool, so the size is taken before the
    // attempt and compared after it.
    const std::size_t pooled = FrameReleasePool::instance().size();
    EXPECT_EQ(makeShared<Refusing>(), nullptr);
    EXPECT_EQ(FrameReleasePool::instance().size(), pooled);
}

TEST_F(Lifetime, CleanupDropsActionsCallbacksAndListenersRecursively) {
    Node* parent = addNode("parent");
    Node* child = addNode("child", 0, parent);
    for (Node* n : {parent, child}) {
        n->runAction(MoveBy::create(1.0f, {10, 0}));
        n->schedule([](float) {}, "tick");
        n->addInputListener(TouchListener::create());
    }
    TouchListener* listener = static_cast<TouchListener*>(child->inputListeners().front().get());
    // The handles keep the listener and the child alive, so their state can be read after the
    // parent is removed.
    Handle<TouchListener> keepListener(listener);
    Handle<Node> keepChild(child);
    parent->removeFromParent(true);
    EXPECT_EQ(child->runningActionCount(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_TRUE(child->inputListeners().empty());
    EXPECT_EQ(listener->node(), nullptr);
    // These totals cover the whole stage, so zero shows that the parent's entries are gone as well
    // as the child's.
    EXPECT_EQ(Stage::instance().actions().size(), 0u);
    EXPECT_EQ(Stage::instance().scheduler().size(), 0u);
}

TEST_F(Lifetime, RemovalWithoutCleanupKeepsThemForReentry) {
    Node* node = addNode("n");
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    Handle<Node> keep(node);
    node->removeFromParent(false);
    step(10);
    // Out of the running scene, nothing advances.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->position(), (Vec2{0, 0}));
    scene()->addChild(node);
    step(10);
    EXPECT_EQ(ticks, 10);
    // A move of 60 units in one second covers 1 unit per step of 1/60 s. Ten steps in the scene
    // give 10; the ten steps spent outside it add nothing.
    EXPECT_NEAR(node->position().x, 10.0f, 1e-3f);
}

TEST_F(Lifetime, DestroyedNodeTakesItsActionsAlong) {
    int destroyed = 0;
    {
        Handle<Node> node = CountedNode::create(&destroyed);
        node->runAction(MoveBy::create(1.0f, {1, 0}));
        node->schedule([](float) {}, "tick");
        EXPECT_EQ(Stage::instance().actions().size(), 1u);
        // After this step the handle holds the last reference, so the node dies at the end of the
        // block.
        step();
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Stage::instance().actions().size(), 0u);
    EXPECT_EQ(Stage::instance().scheduler().size(), 0u);
    // One more step shows that the stage can still run after a node with an action and a callback
    // has been destroyed.
    step();
}

} // namespace
} // namespace gc
