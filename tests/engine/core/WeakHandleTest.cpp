/*
 * Checks that a weak handle follows a node without keeping it alive, and reads null once the node
 * goes. One test drops the last owning handle, the other lets a parent drop its child. Both first
 * step a frame, so that the frame's own reference is out of the way.
 */
#include "engine/base/Handle.h"
#include "engine/base/WeakHandle.h"
#include "tests/engine/core/StageFixture.h"

#include <gtest/gtest.h>

namespace gc {
namespace {

// Looks at its own weak handle while it is being destroyed.
class Watched : public Node {
public:
    static Watched* create(const WeakHandle<Watched>* watcher, bool* sawItself) {
        Watched* node = makeShared<Watched>();
        node->m_watcher = watcher;
        node->m_sawItself = sawItself;
        return node;
    }
    // Reads both pointers unchecked, so create must have set them and their targets must outlive
    // the node.
    ~Watched() override { *m_sawItself = m_watcher->get() != nullptr; }

private:
    const WeakHandle<Watched>* m_watcher = nullptr;
    bool* m_sawItself = nullptr;
};

using WeakHandleTest = test::StageFixture;

TEST_F(WeakHandleTest, FollowsTheObjectUntilItsLastOwnerLetsGoAndIsNullFromItsDestructorOn) {
    WeakHandle<Watched> watcher;
    // Starts as true, so only a destructor that found the handle null can turn it false.
    bool sawItself = true;
    Handle<Watched> owner = Watched::create(&watcher, &sawItself);
    watcher = owner.get();
    WeakHandle<Watched> copy = watcher;
    // The source is a temporary that dies at once; the moved handle must go on watching without
    // it.
    WeakHandle<Watched> moved = std::move(WeakHandle<Watched>(watcher));
    step(); // the frame's own reference goes; the owner keeps it
    EXPECT_EQ(watcher.get(), owner.get());
    EXPECT_TRUE(moved == owner.get());
    owner.reset();
    EXPECT_FALSE(sawItself);
    EXPECT_EQ(watcher.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(moved);
}

TEST_F(WeakHandleTest, WatchesAChildThatItsParentDropsWithoutAnyoneClearingIt) {
    Node* parent = addNode("parent");
    WeakHandle<Node> child = addNode("child", 0, parent);
    step();
    ASSERT_NE(child.get(), nullptr);
    EXPECT_EQ(child->name(), "child");
    parent->removeAllChildren();
    EXPECT_EQ(child.get(), nullptr);
    WeakHandle<Node> none;
    EXPECT_EQ(none.get(), nullptr);
}

} // namespace
} // namespace gc
