#include "home/BuildPromptRule.h"

#include "home/CommentLayer.h"
#include "home/MoreGameLayer.h"

gc::Node* BuildPromptRule::applyAfterCompletedBuild(gc::Node* owner) {
    const int32_t comments = CommentLayer::getCommentCount() + 1;
    CommentLayer::saveCommentCount(comments);
    const int32_t moreGames = MoreGameLayer::getMoreGameCount() + 1;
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
