#include "home/CommentLayer.h"

#include "app/BRIOManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"

CommentLayer* CommentLayer::create() {
    return gc::makeShared<CommentLayer>();
}

bool CommentLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    if (gc::Button* rate = panelButton("panel_bg", "comment_btn")) {
        rate->setClickCallback([this](gc::Button*) {
            BRIOManager* services = BRIOManager::getInstance();
            services->playEffect(kClickSound);
            services->gotoComment();
            saveComment();
            removeFromParent(true);
        });
    }
    if (gc::Button* back = panelButton("panel_bg", "back_btn")) {
        back->setClickCallback([this](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kClickSound);
            removeFromParent(true);
        });
    }
    return true;
}

int32_t CommentLayer::getCommentCount() {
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
