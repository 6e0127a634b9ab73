// The coloring canvas on real GL (headless Mesa): a tap that fills a new region end to end (fill,
// labels, region image, texture, sprite), and a save of a fully colored picture (drawing the fills,
// reading them back, encoding the PNG, committing the file), with its parts measured one by one.
// Counters report the textures the region sprites hold and the pixels they cover per frame, next to what
// full-canvas region textures would hold and cover.

#include "coloring/ColorSprite.h"
#include "engine/app/FixedStep.h"
#include "engine/desktop/SdlView.h"
#include "engine/image/Image.h"
#include "engine/image/PngFile.h"
#include "engine/image/PngFileWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"

#include "bench/OpenCvReference.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace gc::game;

namespace {

using gc::Vec2;
using gc::game::ColorSprite;

constexpr int kW = ColorSprite::kWidth;
constexpr int kH = ColorSprite::kHeight;
constexpr float kStep = gc::kFixedStep;

// One headless view, resources from the shipped assets plus a whole-canvas fixture, and a writable
// directory of its own.
struct World {
    std::filesystem::path writable;
    gc::Scene* scene = nullptr;

    World() {
        writable = std::filesystem::temp_directory_path() / ("gc-bench-canvas-" + std::to_string(getpid()));
        std::filesystem::create_directories(writable);
        gc::ResourceFiles& files = gc::ResourceFiles::instance();
        files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
        files.addSearchPath("pavo_image");
        files.addSearchPath(fixtures().string());
        files.setWritableDir(writable.string() + "/");
        gc::SettingsStore::instance();
        gc::TextureCache::setPathResolver(
            [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
        // The worst case: the whole canvas one area.
        gc::Image paper(kW, kH);
        paper.fill({255, 255, 255, 255});
        std::filesystem::create_directories(fixtures());
        gc::PngFileWriter::write((fixtures() / "whole_canvas.png").string(), paper);

        std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(kW, kH);
        if (!view) {
            std::abort();
        }
        gc::Stage::instance().setView(view.release());
        scene = gc::Scene::create();
        gc::Stage::instance().runScene(scene);
        gc::Stage::instance().stepFrame(kStep);
    }
    ~World() {
        gc::Stage::instance().shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(writable, ignored);
    }
    // Pictures of the benchmark itself, apart from the save files.
    std::filesystem::path fixtures() const { return writable / "fixtures"; }

    ColorSprite* canvas(const std::string& picture) {
        std::filesystem::remove(writable / picture);
        ColorSprite* c = ColorSprite::createImage(picture.c_str());
        c->setTexture(gc::TextureCache::instance().get(picture));
        c->setPosition(static_cast<float>(kW) / 2, static_cast<float>(kH) / 2);
        scene->addChild(c);
        return c;
    }
    void discard(ColorSprite* c) {
        c->removeFromParent();
        gc::Stage::instance().stepFrame(kStep);
    }
};

World& world() {
    static World* w = new World();
    return *w;
}

// A tap in the middle of the cell that starts the largest area, found by tapping every area once.
Vec2 largestArea(const std::string& picture) {
    World& w = world();
    ColorSprite* c = w.canvas(picture);
    std::vector<int> sizes;
    Vec2 best;
    int bestCells = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (c->labelAt(x, y) != 0 || c->isBorder(p)) {
                continue;
            }
            c->dyeingArea(p, {200, 100, 50});
            int cells = 0;
            for (int j = 0; j < kH; ++j) {
                for (int i = 0; i < kW; ++i) {
                    cells += c->labelAt(i, j) == c->dyeingCount() ? 1 : 0;
                }
            }
            if (cells > bestCells) {
                bestCells = cells;
                best = p;
            }
        }
    }
    w.discard(c);
    return best;
}

void tapNewRegion(benchmark::State& state, const std::string& picture) {
    const Vec2 start = largestArea(picture);
    World& w = world();
    ColorSprite* c = w.canvas(picture);
    for (auto _ : state) {
        c->dyeingArea(start, {30, 144, 255});
        state.PauseTiming();
        c->cancelDyeing([] {});
        state.ResumeTiming();
    }
    c->dyeingArea(start, {30, 144, 255});
    int cells = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            cells += c->labelAt(x, y) == c->dyeingCount() ? 1 : 0;
        }
    }
    state.counters["cells"] = cells;
    w.discard(c);
}

#ifdef GC_WITH_OPENCV
// OpenCV's fill on the same area of the same picture, in the same run, for the ratio.
void openCvFill(benchmark::State& state, const std::string& picture) {
    const Vec2 start = largestArea(picture);
    World& w = world();
    ColorSprite* c = w.canvas(picture);
    gc::bench::openCvFloodFill(
        state, kW, kH, static_cast<int>(start.x), static_cast<int>(start.y), [&](int x, int y) {
            return c->isBorder({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        });
    w.discard(c);
}
#endif

// Every area of the picture filled once, in a color of its own.
ColorSprite* fullyColored(const std::string& picture) {
    ColorSprite* c = world().canvas(picture);
    uint8_t shade = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (c->labelAt(x, y) == 0 && !c->isBorder(p)) {
                shade = static_cast<uint8_t>(shade + 37);
                c->dyeingArea(p, {shade, static_cast<uint8_t>(255 - shade), 128});
            }
        }
    }
    return c;
}

void reportRegions(benchmark::State& state, const ColorSprite& c) {
    double regions = 0;
    double boxPixels = 0;
    for (const auto& child : c.children()) {
        if (child->localZOrder() == 1) {
            ++regions;
            boxPixels += child->contentSize().width * child->contentSize().height;
        }
    }
    state.counters["regions"] = regions;
    // Coverage masks are one byte a pixel; full-canvas RGBA images four.
    state.counters["textureMB"] = boxPixels / 1e6;
    state.counters["fullCanvasTextureMB"] = regions * kW * kH * 4 / 1e6;
    state.counters["pixelsPerFrame"] = boxPixels;
    state.counters["fullCanvasPixelsPerFrame"] = regions * kW * kH;
}

// The whole save as the game runs it: saveImage, then the frame in which the file is written.
void saveFullyColored(benchmark::State& state, const std::string& picture) {
    ColorSprite* c = fullyColored(picture);
    gc::Stage& stage = gc::Stage::instance();
    for (auto _ : state) {
        c->saveImage(false);
        stage.stepFrame(kStep);
    }
    reportRegions(state, *c);
    world().discard(c);
}

// The frame alone, to subtract from the save.
void frameFullyColored(benchmark::State& state, const std::string& picture) {
    ColorSprite* c = fullyColored(picture);
    for (auto _ : state) {
        gc::Stage::instance().stepFrame(kStep);
    }
    world().discard(c);
}

// The parts of a save, one by one, on the picture a save of this canvas writes.
void saveParts(benchmark::State& state, const std::string& picture, int part) {
    ColorSprite* c = fullyColored(picture);
    c->saveImage(false);
    gc::Stage::instance().stepFrame(kStep);
    const gc::Image picturePixels = *gc::PngFile::read(c->saveFilePath());
    const std::vector<uint8_t> bytes = *gc::PngFile::encode(picturePixels);
    gc::Handle<gc::RenderTarget> target(gc::RenderTarget::create(kW, kH));
    for (auto _ : state) {
        if (part == 0) {
            target->beginWithClear();
            for (const auto& child : c->children()) {
                if (child->localZOrder() == 1) {
                    target->draw(*child);
                }
            }
            target->end();
            benchmark::DoNotOptimize(target->readImage().pixels());
        } else if (part == 1) {
            benchmark::DoNotOptimize(gc::PngFile::encode(picturePixels)->size());
        } else {
            gc::PngFileWriter::writeBytes(c->saveFilePath(), bytes.data(), bytes.size());
        }
    }
    state.counters["fileKB"] = static_cast<double>(bytes.size()) / 1e3;
    world().discard(c);
}

const std::vector<std::string> kPictures = {"whole_canvas.png", "pavo_image_0.png", "pavo_image_1.png",
                                            "pavo_image_2.png"};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    world();
    for (const std::string& picture : kPictures) {
        const std::string name = picture.substr(0, picture.size() - 4);
        benchmark::RegisterBenchmark(("TapNewRegion/" + name).c_str(), tapNewRegion, picture)
            ->Unit(benchmark::kMicrosecond);
#ifdef GC_WITH_OPENCV
        benchmark::RegisterBenchmark(("OpenCvFloodFill/" + name).c_str(), openCvFill, picture)
            ->Unit(benchmark::kMicrosecond);
#endif
    }
    for (const std::string& picture : kPictures) {
        if (picture == "whole_canvas.png") {
            continue;
        }
        const std::string name = picture.substr(0, picture.size() - 4);
        benchmark::RegisterBenchmark(("Save/" + name).c_str(), saveFullyColored, picture)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SaveFrameOnly/" + name).c_str(), frameFullyColored, picture)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SaveDrawAndRead/" + name).c_str(), saveParts, picture, 0)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SaveEncode/" + name).c_str(), saveParts, picture, 1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SaveCommitFile/" + name).c_str(), saveParts, picture, 2)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
