#include "coloring/GameScene.h"

#include "common/BRIOManager.h"
#include "coloring/ColorSprite.h"
#include "coloring/GameLayer.h"
#include "coloring/PencilLayer.h"
#include "coloring/TopCleanAllLayer.h"
#include "coloring/TopCleanLastLayer.h"
#include "coloring/TopMenuLayer.h"
#include "common/Navigator.h"
#include "engine/app/Application.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyListener.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"

#include <string>
#include <vector>

gc::Scene* GameScene::createScene() {
    return gc::Scene::holding(create());
}

GameScene* GameScene::create() {
    return gc::makeShared<GameScene>();
}

bool GameScene::init() {
    if (!gc::Layer::init()) {
        return false;
    }
    BRIOManager::getInstance()->analytics("pavo", "pavo_draw", GameLayer::s_imageName.c_str(), 0);
    m_gameLayer = GameLayer::create();
    if (m_gameLayer) {
        addChild(m_gameLayer, kGameLayerZOrder);
    }
    if (PencilLayer* pencils = PencilLayer::create()) {
        addChild(pencils, kPencilLayerZOrder);
    }
    if (TopMenuLayer* menu = TopMenuLayer::create()) {
        addChild(menu, kTopMenuZOrder);
        menu->m_gameScene = this;
    }
    gc::KeyListener* keys = gc::KeyListener::create();
    keys->onReleased = [this](int keyCode) { onKeyReleased(keyCode); };
    // The scene's own listener: paused with the scene while a dialog is open.
    addInputListener(keys);
    return true;
}

void GameScene::onEnter() {
    gc::Layer::onEnter();
    gc::Application::setQuitGuard([this] { return saveBeforeQuit(); });
    gc::Application::setBackgroundTask([this] { saveBeforeBackground(); });
}

void GameScene::onExit() {
    gc::Application::setQuitGuard(nullptr);
    gc::Application::setBackgroundTask(nullptr);
    gc::Layer::onExit();
}

gc::ColorSprite* GameScene::colorSprite() const {
    return m_gameLayer ? m_gameLayer->getColorSprite() : nullptr;
}

void GameScene::showCleanImageDialog() {
    mPause();
    if (TopCleanAllLayer* dialog = TopCleanAllLayer::create()) {
        addChild(dialog, kDialogZOrder);
    }
}

void GameScene::backDraw() {
    gc::ColorSprite* canvas = colorSprite();
    if (!canvas) {
        return;
    }
    // The callback is an action of the canvas, so it cannot outlive this scene.
    canvas->cancelDyeing([this] {
        mPause();
        if (TopCleanLastLayer* notice = TopCleanLastLayer::create()) {
            addChild(notice, kDialogZOrder);
        }
    });
}

void GameScene::mPause() {
    operateAllSchedulerAndActions(this, OperateFlag::Pause);
}

void GameScene::mResume() {
    operateAllSchedulerAndActions(this, OperateFlag::Resume);
}

void GameScene::operateAllSchedulerAndActions(gc::Node* node, OperateFlag flag) {
    if (!node || !node->isRunning()) {
        return;
    }
    if (flag == OperateFlag::Pause) {
        node->pause();
    } else {
        node->resume();
    }
    // A copy, so that the walk stays whole if a callback changes the tree meanwhile.
    std::vector<gc::Handle<gc::Node>> children = node->children();
    for (const gc::Handle<gc::Node>& child : children) {
        operateAllSchedulerAndActions(child.get(), flag);
    }
}

void GameScene::onKeyReleased(int keyCode) {
    if (keyCode == gc::KeyCode::Back) {
        saveAndLeave();
    }
}

void GameScene::saveAndLeave() {
    if (m_leaving) {
        return;
    }
    m_leaving = true;
    saveCanvas(true);
}

void GameScene::saveAndStay() {
    if (!m_leaving) {
        saveCanvas(false);
    }
}

bool GameScene::saveBeforeQuit() {
    if (!m_leaving) {
        m_leaving = true;
        saveCanvas(false);
    }
    afterSaveWritten([] {
        if (gc::Application* app = gc::Application::instance()) {
            app->confirmQuit();
        }
    });
    return false;
}

void GameScene::saveBeforeBackground() {
    // Also while a save is under way: its write waits for a frame, which may never come.
    if (gc::ColorSprite* canvas = colorSprite()) {
        canvas->saveImageNow();
    }
}

void GameScene::saveCanvas(bool leave) {
    gc::ColorSprite* canvas = colorSprite();
    if (!canvas) {
        if (leave) {
            gc::game::Navigator::current().goToPictureSelection();
        }
        return;
    }
    canvas->saveImage(leave);
}

void GameScene::afterSaveWritten(std::function<void()> task) {
    // The canvas writes its file where a render target writes: after the next frame is drawn, or on the
    // next frame without a view. Tasks there run in the order they were queued.
    gc::Stage& stage = gc::Stage::instance();
    if (stage.view()) {
        stage.runAfterRender([task = std::move(task)](gc::Renderer&) { task(); });
    } else {
        stage.postToMainThread(std::move(task));
    }
}
