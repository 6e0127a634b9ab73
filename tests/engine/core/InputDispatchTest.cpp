/*
 * Checks how touches and keys travel from the dispatcher to listeners attached to nodes. A touch
 * is offered to single-touch listeners from the topmost node down; those that claim it in onBegan
 * get its later phases, and one that swallows it hides it from everything below. Multi-touch
 * listeners get the touches of one event as a group. Pausing or removing a node cuts its listeners
 * off, even in the middle of a touch.
 */
#include "StageFixture.h"

#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyListener.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

#include <string>
#include <vector>

namespace gc::test {
namespace {

class InputDispatchTest : public StageFixture {
protected:
    InputDispatcher& input() { return Stage::instance().input(); }

    // A touch listener on 'node' that records "<name>:<phase>" and claims (and maybe swallows) touches.
    TouchListener* listenOn(Node* node, const std::string& name, bool claim = true, bool swallow = false) {
        TouchListener* l = TouchListener::create();
        l->swallow = swallow;
        // The return value is the claim. With claim false the listener is asked about the touch
        // but gets no moved or ended call for it.
        l->onBegan = [this, name, claim](Touch&) {
            m_log.push_back(name + ":began");
            return claim;
        };
        l->onMoved = [this, name](Touch&) { m_log.push_back(name + ":moved"); };
        l->onEnded = [this, name](Touch&) { m_log.push_back(name + ":ended"); };
        l->onCancelled = [this, name](Touch&) { m_log.push_back(name + ":cancelled"); };
        node->addInputListener(l);
        return l;
    }

    // All listeners of a test write here, so the log shows the order between nodes as well as the
    // phases of each one.
    std::vector<std::string> m_log;
};

TEST_F(InputDispatchTest, TopmostNodeIsAskedFirstByZOrderThenArrival) {
    Node* back = addNode("back", -1);
    Node* first = addNode("first", 0);
    Node* second = addNode("second", 0);
    Node* front = addNode("front", 5);
    Node* childOfBack = addNode("child", 0, back);
    // The listeners are added in an order unlike the expected one, and none claims, so every node
    // gets asked. Of the two nodes at z 0 the later one is on top, and a child is asked before its
    // own parent.
    for (Node* n : {back, first, second, front, childOfBack}) {
        listenOn(n, n->name(), false);
    }
    input().touchBegan(0, {10, 10});
    EXPECT_EQ(m_log, (std::vector<std::string>{"front:began", "second:began", "first:began", "child:began",
                                               "back:began"}));
}

TEST_F(InputDispatchTest, SwallowingClaimantKeepsTheTouchFromEverythingBelow) {
    Node* low = addNode("low", 0);
    Node* mid = addNode("mid", 1);
    Node* top = addNode("top", 2);
    listenOn(low, "low");
    listenOn(mid, "mid", true, true);
    // top claims without swallowing, so the touch goes on to mid, and both follow it to the end.
    // mid swallows it, so low is not even asked.
    listenOn(top, "top", true, false);
    MultiTouchListener* multi = MultiTouchListener::create();
    int multiBegan = 0;
    multi->onBegan = [&](const std::vector<Touch*>& touches) { multiBegan += int(touches.size()); };
    low->addInputListener(multi);

    input().touchBegan(0, {1, 1});
    input().touchMoved(0, {2, 2});
    input().touchEnded(0, {2, 2});
    EXPECT_EQ(m_log, (std::vector<std::string>{"top:began", "mid:began", "top:moved", "mid:moved",
                                               "top:ended", "mid:ended"}));
    EXPECT_EQ(multiBegan, 0) << "a swallowed touch reaches no multi-touch listener";
    EXPECT_EQ(input().activeTouchCount(), 0u);
}

TEST_F(InputDispatchTest, MultiTouchListenerGetsAllFingersOfAnEventTogether) {
    Node* layer = addNode("layer");
    MultiTouchListener* multi = MultiTouchListener::create();
    std::vector<std::size_t> moves;
    multi->onMoved = [&](const std::vector<Touch*>& touches) { moves.push_back(touches.size()); };
    layer->addInputListener(multi);
    input().touchesBegan({{1, {100, 100}}, {2, {200, 100}}});
    input().touchesMoved({{1, {90, 100}}, {2, {210, 100}}});
    // Only finger 2 is in this event, so the listener gets one touch although finger 1 is still
    // down. That gives sizes 2 and 1, with two touches active at the end.
    input().touchesMoved({{2, {220, 100}}});
    EXPECT_EQ(moves, (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(input().activeTouchCount(), 2u);
}

TEST_F(InputDispatchTest, PausedSubtreeHearsNothingUntilResumedAndRemovedNodesAreDropped) {
    Node* parent = addNode("parent");
    Node* child = addNode("child", 0, parent);
    listenOn(child, "child", false);
    KeyListener* keys = KeyListener::create();
    std::vector<int> released;
    keys->onReleased = [&](int code) { released.push_back(code); };
    child->addInputListener(keys);

    // The listeners sit on the child, so this shows that the pause reaches down the subtree.
    parent->pauseSubtree();
    input().touchBegan(0, {1, 1});
    input().touchEnded(0, {1, 1});
    input().keyReleased(KeyCode::Back);
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(released.empty());

    parent->resumeSubtree();
    input().touchBegan(0, {1, 1});
    input().keyReleased(KeyCode::Back);
    EXPECT_EQ(m_log, std::vector<std::string>{"child:began"});
    // The handler receives the key as a plain int; KeyCode::Back arrives as 6. The release sent
    // during the pause is not delivered later.
    EXPECT_EQ(released, std::vector<int>{6});

    parent->removeFromParent();
    input().keyReleased(KeyCode::Back);
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(InputDispatchTest, HandlerThatRemovesItsNodeEndsItsTouchQuietly) {
    Node* node = addNode("node");
    TouchListener* l = listenOn(node, "node");
    // This replaces the handler set by listenOn, so it has to write the log entry itself.
    l->onMoved = [&](Touch&) {
        m_log.push_back("node:moved");
        // The node goes away while its own listener is being called. The claimed touch is then
        // dropped: the next move and the end reach nobody, and no cancelled call is made.
        node->removeFromParent();
    };
    input().touchBegan(0, {1, 1});
    input().touchMoved(0, {2, 2});
    input().touchMoved(0, {3, 3});
    input().touchEnded(0, {3, 3});
    EXPECT_EQ(m_log, (std::vector<std::string>{"node:began", "node:moved"}));
}

} // namespace
} // namespace gc::test
