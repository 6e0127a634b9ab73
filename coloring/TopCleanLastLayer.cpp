#include "coloring/TopCleanLastLayer.h"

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
