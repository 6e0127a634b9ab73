#include "assembly/ConfirmLayer.h"

#include "app/BRIOManager.h"
#include "assembly/BuildRoster.h"
#include "assembly/ChoosingScene.h"
#include "coloring/GameLayer.h"
#include "coloring/GameScene.h"
#include "coloring/SelectGameScene.h"
#include "home/HomeScene.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/ui/Button.h"

ConfirmLayer* ConfirmLayer::create() {
    return gc::makeShared<ConfirmLayer>();
}

bool ConfirmLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    if (gc::Button* next = panelButton("panel_bg", "newform_btn")) {
        next->setClickCallback([this](gc::Button*) { buildNextMachine(); });
    }
    if (gc::Button* color = panelButton("panel_bg", "battle_btn")) {
        color->setClickCallback([this](gc::Button*) { colorThisMachine(); });
    }
    return true;
}

void ConfirmLayer::buildNextMachine() {
    if (m_chosen) {
        return;
    }
    BRIOManager::getInstance()->playEffect(kBuildSound);
    const int built = ChoosingScene::s_AssembleIndex;
    if (built >= 1 && built < BuildRoster::kRegularCount) {
        m_chosen = BuildRoster::openRegular(built + 1);
        return;
    }
    // After the last machine there is nothing left to build.
    if (gc::Scene* home = HomeScene::createScene()) {
        m_chosen = true;
        gc::Stage::instance().replaceScene(home);
    }
}

void ConfirmLayer::colorThisMachine() {
    if (m_chosen) {
        return;
    }
    BRIOManager::getInstance()->playEffect(kColorSound);
    const int built = ChoosingScene::s_AssembleIndex;
    const char* picture = BuildRoster::pictureFile(built);
    if (*picture == '\0') {
        return;
    }
    SelectGameScene::s_selectGameIndex = built;
    GameLayer::s_imageName = picture;
    if (gc::Scene* coloring = GameScene::createScene()) {
        m_chosen = true;
        gc::Stage::instance().replaceScene(coloring);
    }
}
