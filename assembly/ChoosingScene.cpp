#include "assembly/ChoosingScene.h"

#include "assembly/BuildRoster.h"
#include "common/Navigator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kSelected = "sound/select_assemble.mp3";
constexpr const char* kButtons[] = {"button_dino", "button_robot", "button_fighter"};
// Each picture zooms about the machine drawn on it rather than about the button's centre.
constexpr gc::Vec2 kZoomAnchors[] = {{0.65f, 0.5f}, {0.5f, 0.5f}, {0.45f, 0.5f}};
} // namespace

int32_t ChoosingScene::s_AssembleIndex = 0;

const char* ChoosingScene::buttonName(int n) {
    return n >= 1 && n <= BuildRoster::kRegularCount ? kButtons[n - 1] : "";
}

gc::Scene* ChoosingScene::createScene() {
    return gc::Scene::holding(create());
}

ChoosingScene* ChoosingScene::create() {
    return gc::makeShared<ChoosingScene>();
}

bool ChoosingScene::init() {
    if (!initScreen("bg_equipments1.jpg", kSceneFile)) {
        return false;
    }
    for (int n = 1; n <= BuildRoster::kRegularCount; ++n) {
        addBuild(n);
    }
    enter(kSceneFile);
    addCorners();
    return true;
}

void ChoosingScene::addBuild(int n) {
    auto* button = m_root ? dynamic_cast<gc::Button*>(m_root->childByName(buttonName(n))) : nullptr;
    if (button) {
        button->setClickCallback([this, n](gc::Button* clicked) {
            // Decided by the progress read at the start, not by the tint: the entry may still be playing.
            choose(clicked, isOpen(n), kSelected, {kZoomScale, kZoomAnchors[n - 1]},
                   [n] { return gc::game::Navigator::current().goToBuild(n); });
        });
    }
}

void ChoosingScene::darkenClosed() {
    for (int n = 1; n <= BuildRoster::kRegularCount; ++n) {
        gc::Node* button = m_root ? m_root->childByName(buttonName(n)) : nullptr;
        if (button && !isOpen(n)) {
            button->setColor(kClosedTint);
        }
    }
}
