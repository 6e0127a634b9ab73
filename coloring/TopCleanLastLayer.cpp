/*
 * Builds the dialog from its scene file and binds one button, whose click resumes the scene and
 * removes the dialog.
 */
#include "coloring/TopCleanLastLayer.h"

namespace gc::game {

TopCleanLastLayer* TopCleanLastLayer::create() {
    return gc::makeShared<TopCleanLastLayer>();
}

bool TopCleanLastLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    onButtonClick(kPanel, "cancel", [this] { close(); });
    return true;
}

} // namespace gc::game
