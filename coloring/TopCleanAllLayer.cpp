#include "coloring/TopCleanAllLayer.h"

#include "app/BRIOManager.h"
#include "coloring/ColorSprite.h"
#include "coloring/GameLayer.h"
#include "coloring/GameScene.h"
#include "engine/ui/Button.h"

TopCleanAllLayer* TopCleanAllLayer::create() {
    return gc::makeShared<TopCleanAllLayer>();
}

bool TopCleanAllLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    if (gc::Button* cancel = panelButton("cancel")) {
        cancel->setClickCallback([this](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kClickSound);
            close();
        });
    }
    if (gc::Button* go = panelButton("go")) {
        go->setClickCallback([this](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kClickSound);
            if (GameScene* scene = gameScene()) {
                if (gc::ColorSprite* canvas = scene->colorSprite()) {
                    canvas->clearImage();
                }
            }
            close();
        });
    }
    return true;
}
