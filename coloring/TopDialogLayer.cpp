#include "coloring/TopDialogLayer.h"

#include "coloring/GameScene.h"

GameScene* TopDialogLayer::gameScene() const {
    return dynamic_cast<GameScene*>(parent());
}

void TopDialogLayer::close() {
    if (GameScene* scene = gameScene()) {
        scene->mResume();
    }
    removeFromParent(true);
}
