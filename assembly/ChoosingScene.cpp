#include "assembly/ChoosingScene.h"

#include "app/BRIOManager.h"
#include "assembly/BuildRoster.h"
#include "assembly/PromptLayer.h"
#include "home/Five2OneButton.h"
#include "home/HomeScene.h"
#include "engine/action/CallFunction.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Together.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kPressed = "sound/pressed.mp3";
constexpr const char* kSelected = "sound/select_assemble.mp3";
constexpr gc::Color3B kClosedTint{50, 50, 50};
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
    if (!gc::Layer::init()) {
        return false;
    }
    m_visibleSize = gc::Stage::instance().visibleSize();
    const gc::Vec2 centre(m_visibleSize.width / 2.0f, m_visibleSize.height / 2.0f);
    if (gc::Sprite* background = gc::Sprite::create("bg_equipments1.jpg")) {
        background->setPosition(centre);
        addChild(background);
    }
    m_root = gc::SceneFile::loadNodeTree(kSceneFile);
    if (m_root) {
        addChild(m_root);
        m_root->setAnchor({0.5f, 0.5f});
        m_root->setPosition(centre);
    }
    m_progress = BRIOManager::getInstance()->getIntegerForKey("assemble_completed_index");
    for (int n = 1; n <= BuildRoster::kRegularCount; ++n) {
        addBuild(n);
    }
    if (gc::Timeline* timeline = m_root ? gc::SceneFile::loadTimeline(kSceneFile) : nullptr) {
        timeline->attachTo(m_root);
        timeline->play("entering", false);
        timeline->setLastFrameCallback([this] { darkenClosedBuilds(); });
    } else {
        // Without an entry there is nothing to wait for.
        darkenClosedBuilds();
    }
    if (Five2OneButton* five2one = Five2OneButton::create()) {
        addChild(five2one);
        five2one->setPosition(m_visibleSize.width - 80.0f, m_visibleSize.height - 80.0f);
    }
    addBackButton();
    return true;
}

void ChoosingScene::addBuild(int n) {
    auto* button = m_root ? dynamic_cast<gc::Button*>(m_root->childByName(buttonName(n))) : nullptr;
    if (button) {
        button->setClickCallback([this, n](gc::Button* clicked) { onBuildClicked(clicked, n); });
    }
}

void ChoosingScene::onBuildClicked(gc::Button* button, int n) {
    if (m_choosing) {
        return;
    }
    // Decided by the progress read at the start, not by the tint: the entry may still be playing.
    if (!isOpen(n)) {
        BRIOManager::getInstance()->playEffect(kPressed);
        showPrompt();
        return;
    }
    m_choosing = true;
    BRIOManager::getInstance()->playEffect(kSelected);
    button->setLocalZOrder(kZoomZOrder);
    button->setAnchor(kZoomAnchors[n - 1]);
    const gc::Vec2 middle(m_visibleSize.width / 2.0f, m_visibleSize.height / 2.0f);
    auto* zoom = gc::Together::create(
        {gc::ScaleTo::create(kZoomSeconds, kZoomScale), gc::MoveTo::create(kZoomSeconds, middle)});
    auto* open = gc::CallFunction::create([this, n] {
        // A build that cannot be opened leaves the player here, free to choose again.
        m_choosing = BuildRoster::openRegular(n);
    });
    button->runAction(gc::Sequence::create({zoom, open}));
}

void ChoosingScene::showPrompt() {
    // Each tap on a closed build adds its own prompt on top.
    if (PromptLayer* prompt = PromptLayer::create()) {
        addChild(prompt);
    }
}

void ChoosingScene::darkenClosedBuilds() {
    for (int n = 1; n <= BuildRoster::kRegularCount; ++n) {
        gc::Node* button = m_root ? m_root->childByName(buttonName(n)) : nullptr;
        if (button && !isOpen(n)) {
            button->setColor(kClosedTint);
        }
    }
}

void ChoosingScene::addBackButton() {
    gc::Node* root = gc::SceneFile::loadNodeTree(kBackButtonFile);
    if (!root) {
        return;
    }
    addChild(root);
    if (auto* back = dynamic_cast<gc::Button*>(root->childByName("back_btn"))) {
        back->setPosition(80.0f, m_visibleSize.height - 80.0f);
        back->setClickCallback([](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kPressed);
            gc::Stage::instance().replaceScene(HomeScene::createScene());
        });
    }
}
