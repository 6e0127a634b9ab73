// Keeping the three colorings from the parents' corner, on real GL (headless Mesa): each picture
// drawn as its preview into a picture of its size, read back, encoded as PNG and handed to the picture
// export. The export here only counts the bytes, so the figure is the game's own work; the desktop's
// file writes come on top.
#include "app/GameResources.h"
#include "coloring/KeptPictures.h"
#include "engine/desktop/SdlView.h"
#include "engine/render/TextureCache.h"
#include "engine/app/Stage.h"
#include "engine/services/PictureExport.h"
#include "engine/services/ResourceFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct CountingExport : gc::PictureExport {
    std::string keep(const std::string& baseName, const std::vector<uint8_t>& png) override {
        bytes += png.size();
        return baseName;
    }
    std::string place() const override { return "nowhere"; }
    std::size_t bytes = 0;
};

void BM_KeepThreePictures(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto writable =
        std::filesystem::temp_directory_path() / ("gc-bench-keep-" + std::to_string(getpid()));
    std::filesystem::create_directories(writable);
    gc::ResourceFiles& files = gc::ResourceFiles::instance();
    files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
    GameResources::addSearchFolders(files);
    files.setWritableDir(writable.string());
    gc::TextureCache::setPathResolver(
        [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
    std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(1024, 768);
    if (!view) {
        state.SkipWithError("no headless GL view");
        return;
    }
    gc::Stage::instance().setView(view.release());
    CountingExport exporter;
    gc::PictureExport::install(&exporter);
    for (auto _ : state) {
        benchmark::DoNotOptimize(KeptPictures::keepAll());
    }
    state.counters["png_kb"] =
        benchmark::Counter(static_cast<double>(exporter.bytes) / 1024.0, benchmark::Counter::kAvgIterations);
    gc::PictureExport::install(nullptr);
    gc::Stage::instance().shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(writable, ignored);
}
BENCHMARK(BM_KeepThreePictures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
