#include "home/MoreGameLayer.h"

#include "app/BRIOManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"

MoreGameLayer* MoreGameLayer::create() {
    return gc::makeShared<MoreGameLayer>();
}

bool MoreGameLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    if (gc::Button* more = panelButton("panel_bg", "moregame_btn")) {
        more->setClickCallback([this](gc::Button*) {
            BRIOManager* services = BRIOManager::getInstance();
            services->playEffect(kClickSound);
            services->gotoMoreGame();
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

int32_t MoreGameLayer::getMoreGameCount() {
    return gc::SettingsStore::instance().getInt(kCountKey, 0);
}

void MoreGameLayer::saveMoreGameCount(int32_t count) {
    gc::SettingsStore::instance().setInt(kCountKey, count);
}
