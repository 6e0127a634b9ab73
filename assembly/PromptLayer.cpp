/*
 * Leads the player to the build due next. goToNextBuild reads the stored progress at the moment of
 * the press, and nextBuildFor turns it into a build number.
 */
#include "assembly/PromptLayer.h"

#include "common/BRIOManager.h"
#include "common/Navigator.h"
#include "assembly/BuildRoster.h"
#include "engine/ui/Button.h"

PromptLayer* PromptLayer::create() {
    return gc::makeShared<PromptLayer>();
}

bool PromptLayer::init() {
    if (!initDialog(kSceneFile)) {
        return false;
    }
    if (gc::Button* go = panelButton("panel_bg", "go_btn")) {
        go->setClickCallback([this](gc::Button*) { goToNextBuild(); });
    }
    return true;
}

int PromptLayer::nextBuildFor(int completedIndex) {
    // Progress 0 gives build 1 and 2 gives build 3; 3 or a negative value gives 0.
    return completedIndex >= 0 && completedIndex < BuildRoster::kRegularCount ? completedIndex + 1 : 0;
}

void PromptLayer::goToNextBuild() {
    if (m_chosen) {
        return;
    }
    BRIOManager::getInstance()->playEffect(kGoSound);
    const int next = nextBuildFor(BRIOManager::getInstance()->getIntegerForKey("assemble_completed_index"));
    // With every build done there is nothing to send the player to, and the prompt stays.
    m_chosen = next != 0 && gc::game::Navigator::current().goToBuild(next);
}
