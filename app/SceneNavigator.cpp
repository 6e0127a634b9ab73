/*
 * Puts changes of scene behind one interface: the home, selection and picture moves create a scene
 * and swap it in through switchTo, builds go through the roster, and kept pictures and the prompt
 * after a build are forwarded to their own classes. When no scene was created, switchTo returns
 * false and the running scene stays. The chosen picture travels through static fields, one of
 * which lastPicture reads back.
 */
#include "app/SceneNavigator.h"

#include "assembly/BuildRoster.h"
#include "assembly/ChoosingScene.h"
#include "assembly/PromptLayer.h"
#include "coloring/GameLayer.h"
#include "coloring/GameScene.h"
#include "coloring/KeptPictures.h"
#include "coloring/SelectGameScene.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "home/BuildPromptRule.h"
#include "home/HomeScene.h"

namespace gc::game {

namespace {

bool switchTo(gc::Scene* scene) {
    if (!scene) {
        return false;
    }
    gc::Stage::instance().replaceScene(scene);
    return true;
}

SceneNavigator navigator;
// The comma expression calls install during static initialisation and yields true, so this
// constant exists for that side effect. It must stay below navigator, whose address it hands over.
const bool installed = (Navigator::install(&navigator), true);

} // namespace

bool SceneNavigator::goHome() {
    return switchTo(HomeScene::createScene());
}

bool SceneNavigator::goToBuildSelection() {
    return switchTo(ChoosingScene::createScene());
}

bool SceneNavigator::goToBuild(int n) {
    return BuildRoster::openRegular(n);
}

bool SceneNavigator::goToCombinedBuild() {
    return BuildRoster::openCombined();
}

bool SceneNavigator::goToPictureSelection() {
    return switchTo(SelectGameScene::createScene());
}

bool SceneNavigator::goToPicture(int n) {
    // An empty name means there is no picture for n; returning here leaves the last index and
    // image name untouched.
    const char* picture = SelectGameScene::pictureFile(n);
    if (*picture == '\0') {
        return false;
    }
    // The coloring scene reads both while it is being built.
    SelectGameScene::s_selectGameIndex = n;
    GameLayer::s_imageName = picture;
    return switchTo(GameScene::createScene());
}

int SceneNavigator::lastPicture() const {
    return SelectGameScene::s_selectGameIndex;
}

void SceneNavigator::showBuildPrompt(gc::Node* owner) {
    // Each tap on a closed entry adds its own prompt on top.
    if (PromptLayer* prompt = PromptLayer::create(); prompt && owner) {
        owner->addChild(prompt);
    }
}

gc::Node* SceneNavigator::showPromptAfterBuild(gc::Node* owner) {
    return BuildPromptRule::applyAfterCompletedBuild(owner);
}

std::vector<KeptPicture> SceneNavigator::keepPictures() {
    return KeptPictures::keepAll();
}

} // namespace gc::game
