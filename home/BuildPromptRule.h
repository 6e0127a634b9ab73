#pragma once

namespace gc {
class Node;
}

namespace gc::game {

// After each completed build, of any kind: both counters advance; an even rating count asks for a
// rating until the player has rated once, otherwise every third build points to more games. At most
// one prompt per build, the rating first.
class BuildPromptRule {
public:
    // Counts the build and adds the prompt it earns to 'owner'; returns that prompt, or null.
    static gc::Node* applyAfterCompletedBuild(gc::Node* owner);
};

} // namespace gc::game
