/*
 * Reaches the coloring scene through the dialog's parent link, which holds only while the dialog
 * is attached.
 */
#include "coloring/TopDialogLayer.h"

#include "coloring/GameScene.h"

namespace gc::game {

GameScene* TopDialogLayer::gameScene() const {
    return dynamic_cast<GameScene*>(parent());
}

void TopDialogLayer::close() {
    if (GameScene* scene = gameScene()) {
        scene->mResume();
    }
    // Removal comes last because gameScene() depends on the parent link that it cuts.
    removeFromParent(true);
}

} // namespace gc::game
