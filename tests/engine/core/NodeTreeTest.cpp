/*
 * Checks the node tree: order of children, lookup, parent rules, transforms, opacity and the enter
 * and exit calls. Most tests hang nodes below the fixture's running scene, so they enter at once.
 * The placement cases use a loose parent and child instead, since mapping points needs no stage.
 * Expected coordinates have y pointing up, and positive rotation turns clockwise.
 */
#include "engine/scene/Node.h"

#include "tests/LogCapture.h"
#include "tests/engine/core/StageFixture.h"

#include <gtest/gtest.h>

namespace gc {
namespace {

using NodeTree = test::StageFixture;

std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (const Node* n : nodes) {
        out.push_back(n->name());
    }
    return out;
}

TEST_F(NodeTree, DrawOrderSortsByZThenArrival) {
    Node* root = addNode("root");
    addNode("a", 0, root);
    addNode("b", -1, root);
    addNode("c", 2, root);
    addNode("d", 0, root);
    addNode("e", -1, root);
    // z goes first and the order of arrival breaks ties: b and e at -1, a and d at 0, c at 2.
    // Raising a to 5 then moves it behind c in the list.
    EXPECT_EQ(names(root->childrenInDrawOrder()), (std::vector<std::string>{"b", "e", "a", "d", "c"}));
    // The list itself keeps the order of addition.
    EXPECT_EQ(root->children().front()->name(), "a");
    root->childByName("a")->setLocalZOrder(5);
    EXPECT_EQ(names(root->childrenInDrawOrder()), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
}

TEST_F(NodeTree, LookupByNameAndTag) {
    Node* root = addNode("root");
    Node* first = Node::create();
    // The type of the third argument picks the overload: an int sets the tag, a string sets the
    // name.
    root->addChild(first, 0, 7);
    Node* named = Node::create();
    root->addChild(named, 1, std::string("menu"));
    Node* twin = Node::create();
    root->addChild(twin, 0, 7);
    EXPECT_EQ(first->tag(), 7);
    // Two children carry tag 7; the lookup returns the one added first.
    EXPECT_EQ(root->childByTag(7), first);
    EXPECT_EQ(root->childByName("menu"), named);
    EXPECT_EQ(named->localZOrder(), 1);
    EXPECT_EQ(root->childByName("missing"), nullptr);
    EXPECT_EQ(root->childByTag(-5), nullptr);
    EXPECT_EQ(Node::create()->tag(), -1);
}

TEST_F(NodeTree, ANodeHasOneParent) {
    Node* a = addNode("a");
    Node* b = addNode("b");
    Node* child = addNode("child", 0, a);
    test::LogCapture said;
    // A node that already has a parent is refused, not moved, and adding a node to itself is
    // refused too. Callers must remove a child from its old parent first.
    b->addChild(child);
    EXPECT_EQ(child->parent(), a);
    EXPECT_TRUE(b->children().empty());
    a->addChild(a);
    EXPECT_EQ(a->children().size(), 1u);
    // Both mistakes are said in debug builds, where they are looked for.
    EXPECT_EQ(said.count(Log::Level::Error), Log::kReportsMisuse ? 2u : 0u) << said.text();
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(a->children().empty());
}

// One placement below a parent at (10, 20). local is a point in the node's own space, measured
// from its lower left corner, and world is where it must land. The test maps the pair in both
// directions.
struct PlacementCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float sx, sy, rotation;
    Vec2 local;
    Vec2 world;
};

class NodePlacement : public ::testing::TestWithParam<PlacementCase> {
protected:
    // No stage runs in these cases, so no step empties the pool; the nodes made here are released
    // by hand.
    void TearDown() override { FrameReleasePool::instance().drain(); }
};

TEST_P(NodePlacement, MapsLocalToWorldAndBack) {
    const PlacementCase& c = GetParam();
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    Node* node = Node::create();
    parent->addChild(node);
    node->setPosition(c.position);
    node->setAnchor(c.anchor);
    node->setContentSize(c.size);
    node->setScale(c.sx, c.sy);
    node->setRotation(c.rotation);
    const Vec2 world = node->toWorld(c.local);
    EXPECT_NEAR(world.x, c.world.x, 1e-3f);
    EXPECT_NEAR(world.y, c.world.y, 1e-3f);
    const Vec2 back = node->toNode(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3f);
    EXPECT_NEAR(back.y, c.local.y, 1e-3f);
}

// A point is taken relative to the anchor, scaled, rotated, then moved by the node's position and
// the parent's. In TurnScaleAnchor (20, 10) minus the anchor (10, 10) is (10, 0), scaled (20, 0),
// turned (0, -20); adding (50, 50) and (10, 20) gives (60, 50).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodePlacement,
    ::testing::Values(
        PlacementCase{"Plain", {5, 5}, {0, 0}, {10, 10}, 1, 1, 0, {1, 2}, {16, 27}},
        PlacementCase{"CentreAnchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {20, 10}, {110, 120}},
        PlacementCase{"ScaledAboutAnchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, {40, 20}, {150, 150}},
        // Clockwise: the local +x axis points down the screen after a quarter turn.
        PlacementCase{"QuarterTurnClockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {10, 19}},
        PlacementCase{"TurnScaleAnchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 2, 2, 90, {20, 10}, {60, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTree, BoundingBoxAndAnchorRelativePoint) {
    Node* node = addNode("n");
    node->setContentSize({40, 20});
    node->setAnchor({0.5f, 0.5f});
    node->setPosition(100, 100);
    // The anchor is the middle, so the box starts at 100 - 20 and 100 - 10. Doubling the scale
    // makes it 80 by 40 around the same centre, and a quarter turn swaps width and height.
    EXPECT_EQ(node->boundingBox(), (Rect{80, 90, 40, 20}));
    node->setScale(2.0f);
    EXPECT_EQ(node->boundingBox(), (Rect{60, 80, 80, 40}));
    node->setRotation(90);
    const Rect turned = node->boundingBox();
    EXPECT_NEAR(turned.minX(), 80, 1e-3f);
    EXPECT_NEAR(turned.minY(), 60, 1e-3f);
    EXPECT_NEAR(turned.size.width, 40, 1e-3f);
    EXPECT_NEAR(turned.size.height, 80, 1e-3f);
    node->setRotation(0);
    // The node is still scaled by 2 here, but the anchor maps to zero at any scale because it is
    // the fixed point.
    const Vec2 fromAnchor = node->toNodeFromAnchor({100, 100});
    EXPECT_NEAR(fromAnchor.x, 0, 1e-4f);
    EXPECT_NEAR(fromAnchor.y, 0, 1e-4f);
}

TEST_F(NodeTree, OpacityCascadesColorDoesNot) {
    Node* parent = addNode("p");
    Node* child = addNode("c", 0, parent);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({10, 20, 30});
    // About 64.25: the product is kept as a float and not rounded to a whole step of opacity.
    EXPECT_NEAR(child->displayedOpacity(), 128.0f * 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(child->color(), Color3B::white());
    EXPECT_FLOAT_EQ(parent->displayedOpacity(), 128.0f);
}

TEST_F(NodeTree, ChildAddedToRunningTreeEntersWithItsSubtree) {
    Node* branch = Node::create();
    Node* leaf = Node::create();
    branch->addChild(leaf);
    std::vector<std::string> log;
    branch->setOnEnter([&] { log.push_back("branch.enter"); });
    leaf->setOnEnter([&] { log.push_back("leaf.enter"); });
    leaf->setOnExit([&] { log.push_back("leaf.exit"); });
    branch->setOnExit([&] { log.push_back("branch.exit"); });
    EXPECT_FALSE(leaf->isRunning());
    scene()->addChild(branch);
    EXPECT_TRUE(branch->isRunning());
    EXPECT_TRUE(leaf->isRunning());
    // No step has run since the nodes were made, so the pool still holds them and leaf can be read
    // after the removal. Entering goes from parent to child, leaving from child to parent.
    branch->removeFromParent();
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"branch.enter", "leaf.enter", "leaf.exit", "branch.exit"}));
}

TEST_F(NodeTree, ClassNamesOfEngineNodes) {
    EXPECT_STREQ(Node::create()->className(), "Node");
    EXPECT_STREQ(Scene::create()->className(), "Scene");
    EXPECT_STREQ(Layer::create()->className(), "Layer");
}

} // namespace
} // namespace gc
