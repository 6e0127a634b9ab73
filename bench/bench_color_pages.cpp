// Building the coloring scene's palette on real GL (headless Mesa): the five color pages of 24 buttons
// on their own, and the whole pencil layer (pages, strip, five pencils with their stored colors) up to
// its first drawn frame, which is when the page titles are rasterised. "cold" empties the texture cache
// first, as entering the coloring scene after a visit does; "warm" finds the images cached.
#include "app/GameResources.h"
#include "coloring/ColorPanel.h"
#include "coloring/PencilConfig.h"
#include "coloring/PencilLayer.h"
#include "coloring/TextConfig.h"
#include "engine/app/FixedStep.h"
#include "engine/base/FrameReleasePool.h"
#include "engine/desktop/SdlView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr float kStep = gc::kFixedStep;

gc::Scene* world() {
    static gc::Scene* scene = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        gc::AudioEngine::setDefaultOutput(gc::AudioEngine::Output::Headless);
        gc::ResourceFiles& files = gc::ResourceFiles::instance();
        files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
        GameResources::addSearchFolders(files);
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("gc-bench-color-pages-" + std::to_string(getpid()));
        files.setWritableDir(data.string());
        gc::SettingsStore::instance();
        gc::TextureCache::setPathResolver(
            [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
        std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(1024, 768);
        if (!view) {
            std::abort();
        }
        gc::Stage::instance().setView(view.release());
        gc::Scene* s = gc::Scene::create();
        gc::Stage::instance().runScene(s);
        // The tables load once per process; the scene's first visit pays for them, later ones do not.
        PencilConfig::getInstance();
        TextConfig::getInstance();
        gc::Stage::instance().stepFrame(kStep);
        return s;
    }();
    return scene;
}

void prepare(benchmark::State& state, bool cold) {
    state.PauseTiming();
    if (cold) {
        gc::TextureCache::instance().clear();
    }
    state.ResumeTiming();
}

void BM_ColorPages(benchmark::State& state) {
    gc::Scene* scene = world();
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        prepare(state, cold);
        gc::Node* holder = gc::Node::create();
        for (int page = 0; page < 5; ++page) {
            holder->addChild(ColorPanel::createColorPage(page));
        }
        scene->addChild(holder);
        benchmark::DoNotOptimize(holder);
        state.PauseTiming();
        holder->removeFromParent();
        gc::FrameReleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["buttons"] = 5 * ColorPanel::kColorsPerPage;
}
BENCHMARK(BM_ColorPages)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PencilLayerFirstFrame(benchmark::State& state) {
    gc::Scene* scene = world();
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        prepare(state, cold);
        PencilLayer* layer = PencilLayer::create();
        scene->addChild(layer, 4);
        gc::Stage::instance().stepFrame(kStep);
        state.PauseTiming();
        layer->removeFromParent();
        gc::Stage::instance().stepFrame(kStep);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PencilLayerFirstFrame)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
