/*
 * Checks the search for nodes by name pattern over one small tree that SetUp builds anew for each
 * test. The tests hand a pattern to search(), which records every name the visitor receives, so
 * both the matches and their order are compared. A leading // makes the search cover the whole
 * subtree; without it only direct children are tested.
 */
#include "engine/scene/Node.h"

#include "tests/engine/core/StageFixture.h"

#include <gtest/gtest.h>

namespace gc {
namespace {

// root
// ├─ part_a
// │  ├─ part_c
// │  │  └─ part_e
// │  └─ x
// ├─ holder
// │  └─ part_d
// └─ part_b
class EnumerateChildren : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        m_root = addNode("root");
        Node* a = addNode("part_a", 0, m_root);
        Node* holder = addNode("holder", 0, m_root);
        addNode("part_b", -3, m_root); // z plays no part in the search
        Node* c = addNode("part_c", 0, a);
        addNode("x", 0, a);
        addNode("part_e", 0, c);
        addNode("part_d", 0, holder);
    }
    // The name is recorded before the visitor answers, so a match equal to stopAt is still the
    // last entry in the result.
    std::vector<std::string> search(const std::string& pattern, const std::string& stopAt = "") {
        std::vector<std::string> found;
        m_root->enumerateChildren(pattern, [&](Node* n) {
            found.push_back(n->name());
            return n->name() == stopAt;
        });
        return found;
    }
    Node* m_root = nullptr;
};

TEST_F(EnumerateChildren, RecursiveSearchTakesEachLevelBeforeDescending) {
    // This is not a plain breadth-first walk: the root's children come first, then part_a's branch
    // is finished down to part_e before holder's child part_d is reached.
    EXPECT_EQ(search("//part_[[:alnum:]]+"),
              (std::vector<std::string>{"part_a", "part_b", "part_c", "part_e", "part_d"}));
}

TEST_F(EnumerateChildren, PlainPatternSearchesChildrenOnly) {
    EXPECT_EQ(search("part_.*"), (std::vector<std::string>{"part_a", "part_b"}));
}

TEST_F(EnumerateChildren, WholeNameMustMatch) {
    EXPECT_EQ(search("//part"), std::vector<std::string>{});
    EXPECT_EQ(search("//.*_d"), std::vector<std::string>{"part_d"});
    // The root itself is never tested.
    EXPECT_EQ(search("//root"), std::vector<std::string>{});
}

TEST_F(EnumerateChildren, VisitorStopsTheSearch) {
    EXPECT_EQ(search("//part_.*", "part_c"), (std::vector<std::string>{"part_a", "part_b", "part_c"}));
}

TEST_F(EnumerateChildren, InvalidExpressionMatchesNothing) {
    EXPECT_EQ(search("//part_[("), std::vector<std::string>{});
}

TEST_F(EnumerateChildren, VisitorMayDetachWhatItFinds) {
    std::vector<std::string> found;
    m_root->enumerateChildren("//part_.*", [&](Node* n) {
        found.push_back(n->name());
        n->removeFromParent();
        return false;
    });
    // The walk goes over what the tree was when each level was reached.
    EXPECT_EQ(found, (std::vector<std::string>{"part_a", "part_b", "part_c", "part_e", "part_d"}));
    // Only holder is left, as its name does not match. part_c and part_e were still found below
    // part_a after it had been detached.
    EXPECT_EQ(m_root->children().size(), 1u);
}

} // namespace
} // namespace gc
