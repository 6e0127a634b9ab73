#include "coloring/TopCleanLastLayer.h"

#include "app/BRIOManager.h"
#include "engine/ui/Button.h"

TopCleanLastLayer* TopCleanLastLayer::create() {
    return gc::makeShared<TopCleanLastLayer>();
}

bool TopCleanLastLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    if (gc::Button* cancel = panelButton("cancel")) {
        cancel->setClickCallback([this](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kClickSound);
            close();
        });
    }
    return true;
}
