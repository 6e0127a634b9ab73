// sceneshot: one frame of scene files laid out as the game lays them, drawn headless on the real
// renderer and saved as a PNG file, so that every screen and dialog can be looked at in any frame shape
// without playing up to it.
#include "FrameFile.h"
#include "SceneShotOptions.h"
#include "ShotComposer.h"

#include "app/GameResources.h"
#include "engine/app/View.h"
#include "engine/desktop/SdlView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/ResourceFiles.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;

int fail(const std::string& message) {
    std::cerr << "sceneshot: " << message << "\n";
    gc::Stage::instance().shutdown();
    return 1;
}

void useResources(const std::string& assetsDir) {
    gc::ResourceFiles& files = gc::ResourceFiles::instance();
    files.setRoot(assetsDir);
    GameResources::addSearchFolders(files);
    gc::TextureCache::setPathResolver(
        [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<SceneShotOptions> options =
        SceneShotOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "sceneshot: " << error << "\n" << SceneShotOptions::usage();
        return 2;
    }
    if (options->showHelp) {
        std::cout << SceneShotOptions::usage();
        return 0;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    useResources(options->assetsDir.empty() ? std::string(GC_SOURCE_ASSETS) : options->assetsDir);

    std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(options->width, options->height);
    if (!view) {
        return fail("no headless GL view");
    }
    // As the game fits its design area: portrait and square frames keep the whole width.
    const bool notWide = options->width <= options->height;
    view->setDesignResolution({kDesignWidth, kDesignHeight},
                              notWide ? gc::ResolutionPolicy::FixedWidth : gc::ResolutionPolicy::FixedHeight);
    gc::Stage& stage = gc::Stage::instance();
    gc::View* shown = view.release();
    stage.setView(shown);

    gc::Scene* scene = gc::Scene::create();
    ShotComposer composer;
    if (!composer.compose(*scene, options->layers, error)) {
        return fail(error);
    }
    stage.runScene(scene);
    composer.settle();
    if (!FrameFile::write(*shown, options->outFile, error)) {
        return fail(error);
    }
    stage.shutdown();
    return 0;
}
