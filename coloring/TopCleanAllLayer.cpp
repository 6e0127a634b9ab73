/*
 * Binds the two buttons of the dialog; "go" looks up the scene and its canvas at the moment of the
 * click, so a missing one skips the clearing but the dialog still closes.
 */
#include "coloring/TopCleanAllLayer.h"

#include "coloring/ColorSprite.h"
#include "coloring/GameLayer.h"
#include "coloring/GameScene.h"

namespace gc::game {

TopCleanAllLayer* TopCleanAllLayer::create() {
    return gc::makeShared<TopCleanAllLayer>();
}

bool TopCleanAllLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    onButtonClick(kPanel, "cancel", [this] { close(); });
    onButtonClick(kPanel, "go", [this] {
        if (GameScene* scene = gameScene()) {
            if (ColorSprite* canvas = scene->colorSprite()) {
                canvas->clearImage();
            }
        }
        close();
    });
    return true;
}

} // namespace gc::game
