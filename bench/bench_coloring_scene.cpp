// The coloring game's screens on real GL (headless Mesa), as the player enters and uses them:
//  - entering the coloring scene: building it (canvas with the saved coloring of the last visit, the
//    pencil strip, the five color pages of 24 buttons, the top menu) and the first frame that shows it;
//  - entering the picture selection: three live previews with saved colorings, and the first frame;
//  - one frame of the coloring scene with every area of the picture colored, at rest and zoomed in,
//    with the draw calls, quads and pixels covered per frame.
// With Mesa's software rasteriser the GPU's work is done on the CPU too, so the times are upper bounds
// of what a device's CPU spends.
#include "app/GameResources.h"
#include "common/BRIOManager.h"
#include "coloring/ColorSprite.h"
#include "coloring/GameLayer.h"
#include "coloring/GameScene.h"
#include "coloring/PencilButton.h"
#include "coloring/SelectGameScene.h"
#include "engine/app/FixedStep.h"
#include "engine/app/View.h"
#include "engine/desktop/SdlView.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"
#include "home/HomeScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace gc::game;

namespace {

constexpr float kStep = gc::kFixedStep;
using Clock = std::chrono::steady_clock;
constexpr const char* kPictures[] = {"pavo_image_0.png", "pavo_image_1.png", "pavo_image_2.png"};

gc::Stage& stage() {
    return gc::Stage::instance();
}

void steps(int frames) {
    for (int i = 0; i < frames; ++i) {
        stage().stepFrame(kStep);
    }
}

// The game's resources and a writable folder of its own, on a headless view of a tablet's 1024 x 768.
struct Game {
    std::filesystem::path writable;

    Game() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        gc::AudioEngine::setDefaultOutput(gc::AudioEngine::Output::Headless);
        writable = std::filesystem::temp_directory_path() / ("gc-bench-coloring-" + std::to_string(getpid()));
        std::filesystem::create_directories(writable);
        gc::ResourceFiles& files = gc::ResourceFiles::instance();
        files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
        files.clearSearchPaths();
        GameResources::addSearchFolders(files);
        files.setWritableDir(writable.string());
        gc::TextureCache::setPathResolver(
            [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
        std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(1024, 768);
        if (!view) {
            std::abort();
        }
        view->setDesignResolution({1024, 768}, gc::ResolutionPolicy::FixedHeight);
        stage().setView(view.release());
    }
    ~Game() {
        stage().shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(writable, ignored);
    }

    static gc::game::ColorSprite* canvas() {
        gc::Scene* scene = stage().runningScene();
        auto* layer = scene ? dynamic_cast<GameScene*>(scene->children().front().get()) : nullptr;
        return layer ? layer->colorSprite() : nullptr;
    }

    // Opens the coloring scene of the picture and taps every area of it with pencil 0.
    static gc::game::ColorSprite* colorEverything(const char* picture) {
        GameLayer::s_imageName = picture;
        stage().replaceScene(GameScene::createScene());
        steps(10);
        gc::game::ColorSprite* c = canvas();
        const gc::Color3B color = PencilButton::s_currentPencil
                                      ? PencilButton::s_currentPencil->getPencilColor()
                                      : gc::Color3B{255, 59, 48};
        for (int y = 1; y < gc::game::ColorSprite::kHeight; ++y) {
            for (int x = 1; x < gc::game::ColorSprite::kWidth; ++x) {
                const gc::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
                if (c->labelAt(x, y) == 0 && !c->isBorder(p)) {
                    c->dyeingArea(p, color);
                }
            }
        }
        return c;
    }

    // Every picture colored all over and saved, so that each canvas loads a saved coloring.
    void saveColoredPictures() {
        for (const char* picture : kPictures) {
            colorEverything(picture)->saveImage(false);
            steps(2);
        }
    }
};

// Times one scene switch: making the scene, then the frame that shows it; reported per iteration.
struct SwitchTimes {
    double building = 0;
    double framing = 0;

    void add(gc::Scene* (*make)()) {
        const auto start = Clock::now();
        stage().replaceScene(make());
        const auto built = Clock::now();
        stage().stepFrame(kStep);
        building += std::chrono::duration<double, std::milli>(built - start).count();
        framing += std::chrono::duration<double, std::milli>(Clock::now() - built).count();
    }
    void report(benchmark::State& state) const {
        state.counters["build_ms"] = benchmark::Counter(building, benchmark::Counter::kAvgIterations);
        state.counters["frame_ms"] = benchmark::Counter(framing, benchmark::Counter::kAvgIterations);
    }
};

// From the picture selection, as the player comes: the selection is let go during the measured frame.
void BM_EnterColoringScene(benchmark::State& state) {
    Game game;
    game.saveColoredPictures();
    SwitchTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        stage().replaceScene(SelectGameScene::createScene());
        stage().stepFrame(kStep);
        state.ResumeTiming();
        GameLayer::s_imageName = kPictures[1];
        times.add(&GameScene::createScene);
    }
    times.report(state);
}
BENCHMARK(BM_EnterColoringScene)->Unit(benchmark::kMillisecond);

// Argument 0: a first visit from the home scene, whose background picture is loaded. 1: back from the
// coloring scene, whose canvas forgot its own save file, so that file is read again.
void BM_EnterPictureSelection(benchmark::State& state) {
    Game game;
    game.saveColoredPictures();
    const bool fromColoring = state.range(0) == 1;
    SwitchTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        if (fromColoring) {
            GameLayer::s_imageName = kPictures[1];
            stage().replaceScene(GameScene::createScene());
        } else {
            // A first visit: nothing of the selection's is cached yet, only what home itself loads.
            gc::TextureCache::instance().clear();
            stage().replaceScene(HomeScene::createScene());
        }
        stage().stepFrame(kStep);
        if (fromColoring) {
            // The canvas of the last visit forgets its save file when it goes, as it does after a save.
            stage().replaceScene(gc::Scene::create());
            stage().stepFrame(kStep);
        }
        state.ResumeTiming();
        times.add(&SelectGameScene::createScene);
    }
    times.report(state);
}
BENCHMARK(BM_EnterPictureSelection)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Argument: the zoom in percent (100 at rest, 300 zoomed in three times).
void BM_ColoringFrame(benchmark::State& state) {
    Game game;
    gc::game::ColorSprite* canvas = Game::colorEverything(kPictures[1]);
    canvas->setScale(static_cast<float>(state.range(0)) / 100.0f);
    steps(2);
    gc::Renderer& renderer = stage().view()->renderer();
    for (auto _ : state) {
        renderer.resetStats();
        stage().stepFrame(kStep);
    }
    const auto& stats = renderer.stats();
    state.counters["regions"] = static_cast<double>(canvas->children().size());
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["quads"] = static_cast<double>(stats.quads);
    state.counters["pixels"] = stats.pixelsCovered;
}
BENCHMARK(BM_ColoringFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
