#include "home/BuildPromptRule.h"

#include "home/CommentLayer.h"
#include "home/MoreGameLayer.h"

#include <limits>

namespace gc::game {

namespace {
// The counters stay at the largest number once there: a store that has counted that far (or been
// written by hand) must not wrap to negative counts.
int32_t countedOnce(int32_t count) {
    return count == std::numeric_limits<int32_t>::max() ? count : count + 1;
}
} // namespace

gc::Node* BuildPromptRule::applyAfterCompletedBuild(gc::Node* owner) {
    const int32_t comments = countedOnce(CommentLayer::getCommentCount());
    CommentLayer::saveCommentCount(comments);
    const int32_t moreGames = countedOnce(MoreGameLayer::getMoreGameCount());
    MoreGameLayer::saveMoreGameCount(moreGames);

    gc::Node* prompt = nullptr;
    if (!CommentLayer::isComment() && comments % 2 == 0) {
        prompt = CommentLayer::create();
    } else if (moreGames % 3 == 0) {
        prompt = MoreGameLayer::create();
    }
    if (!prompt || !owner) {
        return nullptr;
    }
    owner->addChild(prompt);
    return prompt;
}

} // namespace gc::game
