// The renderer on its own, on a headless view: how much batching saves (sprites of one picture
// against sprites that alternate between two), points into a canvas-sized target, and reading such a
// target back as a picture. With Mesa's software rasteriser the GPU's work is done on the CPU too.
#include "engine/app/FixedStep.h"
#include "engine/desktop/SdlView.h"
#include "engine/image/Image.h"
#include "engine/render/PointsNode.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kCanvasW = 491;
constexpr int kCanvasH = 640;

void openView() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(512, 384);
    gc::Stage::instance().setView(view.release());
}

gc::Texture* plainTexture(gc::Color4B colour) {
    gc::Image image(32, 32);
    image.fill(colour);
    return gc::Texture::createFromImage(image);
}

// A frame of range(0) small sprites; with range(1) set they alternate between two textures, which
// breaks every batch.
void BM_SpriteFrame(benchmark::State& state) {
    openView();
    gc::Stage& stage = gc::Stage::instance();
    gc::Scene* scene = gc::Scene::create();
    gc::Handle<gc::Texture> a = plainTexture({255, 0, 0, 255});
    gc::Handle<gc::Texture> b = plainTexture({0, 0, 255, 255});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        gc::Sprite* sprite = gc::Sprite::createWithTexture(state.range(1) && (i % 2) ? b.get() : a.get());
        sprite->setPosition(static_cast<float>((i * 37) % 512), static_cast<float>((i * 53) % 384));
        scene->addChild(sprite);
    }
    stage.runScene(scene);
    for (auto _ : state) {
        stage.stepFrame(gc::kFixedStep);
    }
    state.counters["draw_calls"] = static_cast<double>(stage.view()->renderer().stats().drawCalls);
    stage.shutdown();
}
BENCHMARK(BM_SpriteFrame)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

// Single points (one batched quad each) drawn into a fresh canvas-sized target.
void BM_PointsIntoTarget(benchmark::State& state) {
    openView();
    gc::Handle<gc::PointsNode> points = gc::PointsNode::create(1.0f, {255, 255, 255, 255});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        points->addPoint(
            {static_cast<float>(i % kCanvasW), static_cast<float>(kCanvasH - (i / kCanvasW) % kCanvasH)});
    }
    for (auto _ : state) {
        gc::Handle<gc::RenderTarget> target = gc::RenderTarget::create(kCanvasW, kCanvasH);
        target->render(*points);
        benchmark::DoNotOptimize(target->texture());
    }
    gc::Stage::instance().shutdown();
}
BENCHMARK(BM_PointsIntoTarget)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadCanvasTarget(benchmark::State& state) {
    openView();
    gc::Handle<gc::RenderTarget> target = gc::RenderTarget::create(kCanvasW, kCanvasH);
    for (auto _ : state) {
        const gc::Image image = target->readImage();
        benchmark::DoNotOptimize(image.pixels());
    }
    gc::Stage::instance().shutdown();
}
BENCHMARK(BM_ReadCanvasTarget)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
