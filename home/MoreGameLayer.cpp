/*
 * Offers the maker's other games and stores the build count that decides when BuildPromptRule
 * shows this dialog. The action button leads through the parent check to the web page.
 */
#include "home/MoreGameLayer.h"

#include "common/BRIOManager.h"
#include "engine/services/SettingsStore.h"
#include "home/ParentCheckLayer.h"

MoreGameLayer* MoreGameLayer::create() {
    return gc::makeShared<MoreGameLayer>();
}

bool MoreGameLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    onButtonClick("panel_bg", "moregame_btn", [this] {
        ParentCheckLayer::guard([] { BRIOManager::getInstance()->gotoMoreGame(); });
        // Closes whether or not the check is passed later; the guarded callback holds no pointer
        // to this dialog.
        removeFromParent(true);
    });
    onButtonClick("panel_bg", "back_btn", [this] { removeFromParent(true); });
    return true;
}

int32_t MoreGameLayer::getMoreGameCount() {
    return gc::SettingsStore::instance().getInt(kCountKey, 0);
}

void MoreGameLayer::saveMoreGameCount(int32_t count) {
    gc::SettingsStore::instance().setInt(kCountKey, count);
}
