// The CPU time of one home-scene frame: timelines, actions, the scene walk and the GL submission,
// on a headless view of the desktop window's size. With Mesa's software rasteriser the GPU's work is
// also done on the CPU, so the figure is an upper bound of what a device's CPU spends.
#include "app/GameResources.h"
#include "common/BRIOManager.h"
#include "engine/app/FixedStep.h"
#include "home/HomeScene.h"
#include "engine/app/View.h"
#include "engine/desktop/SdlView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ResourceFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace gc::game;

namespace {

void setUpGame(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    gc::AudioEngine::setDefaultOutput(gc::AudioEngine::Output::Headless);
    gc::ResourceFiles& files = gc::ResourceFiles::instance();
    files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
    GameResources::addSearchFolders(files);
    files.setWritableDir("/tmp/gc_bench_home_frame");
    gc::TextureCache::setPathResolver(
        [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
    std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(width, height);
    view->setDesignResolution({1024, 768}, gc::ResolutionPolicy::FixedHeight);
    gc::Stage::instance().setView(view.release());
}

void BM_HomeSceneFrame(benchmark::State& state) {
    setUpGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    gc::Stage& stage = gc::Stage::instance();
    stage.runScene(HomeScene::createScene());
    // Past the entry animation: the steady state of the title loop.
    for (int i = 0; i < 180; ++i) {
        stage.stepFrame(gc::kFixedStep);
    }
    for (auto _ : state) {
        stage.stepFrame(gc::kFixedStep);
    }
    const auto& stats = stage.view()->renderer().stats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["quads"] = static_cast<double>(stats.quads);
    stage.shutdown();
}
BENCHMARK(BM_HomeSceneFrame)->Args({512, 384})->Args({1024, 768})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
