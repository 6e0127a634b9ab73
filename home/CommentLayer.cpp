/*
 * Asks for a rating and keeps two values in the settings store: the count that BuildPromptRule
 * advances after each build, and the mark that ends its automatic asking. Pressing the rating
 * button sends the player through the parent check, and the mark is written after that check has
 * let them pass.
 */
#include "home/CommentLayer.h"

#include "common/BRIOManager.h"
#include "engine/services/SettingsStore.h"
#include "home/ParentCheckLayer.h"

CommentLayer* CommentLayer::create() {
    return gc::makeShared<CommentLayer>();
}

bool CommentLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    onButtonClick("panel_bg", "comment_btn", [this] {
        // Rated only once the store's page really opens, that is past the parent check.
        ParentCheckLayer::guard([] {
            BRIOManager::getInstance()->gotoComment();
            saveComment();
        });
        // The dialog goes at once, without waiting for the check. The callback given to the guard
        // captures nothing, so it can run after this layer is gone.
        removeFromParent(true);
    });
    onButtonClick("panel_bg", "back_btn", [this] { removeFromParent(true); });
    return true;
}

int32_t CommentLayer::getCommentCount() {
    // A store without the key reads as 0, so the first completed build is counted as 1.
    return gc::SettingsStore::instance().getInt(kCountKey, 0);
}

void CommentLayer::saveCommentCount(int32_t count) {
    gc::SettingsStore::instance().setInt(kCountKey, count);
}

bool CommentLayer::isComment() {
    return gc::SettingsStore::instance().getBool(kRatedKey, false);
}

void CommentLayer::saveComment() {
    gc::SettingsStore::instance().setBool(kRatedKey, true);
}
