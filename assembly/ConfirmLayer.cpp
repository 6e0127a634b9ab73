/*
 * Offers two ways out of a finished regular build. Both handlers start from
 * ChoosingScene::s_AssembleIndex, the number of the build just played, and share m_chosen, which
 * keeps Navigator's answer: once one way is accepted, both buttons are dead, while a refused
 * switch leaves them usable.
 */
#include "assembly/ConfirmLayer.h"

#include "common/BRIOManager.h"
#include "common/Navigator.h"
#include "assembly/BuildRoster.h"
#include "assembly/ChoosingScene.h"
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
    // After build 1 this opens build 2; 3 fails the upper test and goes home, as does a number
    // below 1.
    if (built >= 1 && built < BuildRoster::kRegularCount) {
        m_chosen = gc::game::Navigator::current().goToBuild(built + 1);
        return;
    }
    // After the last machine there is nothing left to build.
    m_chosen = gc::game::Navigator::current().goHome();
}

void ConfirmLayer::colorThisMachine() {
    if (m_chosen) {
        return;
    }
    BRIOManager::getInstance()->playEffect(kColorSound);
    const int built = ChoosingScene::s_AssembleIndex;
    // The picture of the machine just built.
    m_chosen = gc::game::Navigator::current().goToPicture(built);
}
