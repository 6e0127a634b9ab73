/*
 * Turns the launch callback into a running game: it makes sure the stage has a view, fits the
 * design size to the frame, registers the resource folders, initialises the shared manager and
 * only then runs the first scene. The background and foreground callbacks form a pair that stops
 * and restarts the stage's loop.
 */
#include "app/GameApplication.h"

#include "common/BRIOManager.h"
#include "app/GameResources.h"
#include "engine/app/FixedStep.h"
#include "home/HomeScene.h"
#include "engine/app/View.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/ResourceFiles.h"

namespace {
constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
} // namespace

void GameApplication::requestSurfaceAttributes() {
    gc::Application::setSurfaceAttributes({8, 8, 8, 8, 24, 8});
}

bool GameApplication::onLaunched() {
    gc::Stage& stage = gc::Stage::instance();
    // A view already set on the stage is kept; the desktop one is only the fallback.
    if (!stage.view()) {
        stage.setView(gc::Application::createDesktopView(kProductName, 512, 384, 1.0f));
    }
    gc::View* view = stage.view();
    const gc::Size frame = view->frameSize();
    // A 1024 by 768 frame gives 1.33 and fixes the height; 768 by 1024 gives 0.75 and fixes the
    // width.
    const float ratio = frame.width / frame.height;
    // Portrait and square frames keep the whole design width; landscape frames the whole height.
    view->setDesignResolution({kDesignWidth, kDesignHeight}, ratio <= 1.0f
                                                                 ? gc::ResolutionPolicy::FixedWidth
                                                                 : gc::ResolutionPolicy::FixedHeight);
    stage.setStatsOverlay(false);
    stage.setFrameInterval(gc::kFixedStep);
    gc::ResourceFiles& files = gc::ResourceFiles::instance();
    GameResources::addSearchFolders(files);
    BRIOManager::getInstance()->init();
    stage.runScene(HomeScene::createScene());
    return true;
}

void GameApplication::onEnteredBackground() {
    gc::Application::runBackgroundTask();
    gc::Stage::instance().stopLoop();
}

void GameApplication::onWillEnterForeground() {
    gc::Stage::instance().startLoop();
}
