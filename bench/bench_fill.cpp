// The canvas's flood fill on the CPU: the plain algorithm (a queue of float points), the ordered fill
// that gives the same list, the tap's span fill with labels and region image, OpenCV's floodFill on the
// same area when it is built in, reading the picture, and a recolor's scan of the map.
//
// Areas: the whole canvas as one area (the worst case), a round area with anti-aliased rims, and the
// largest area of each shipped line-art picture found under assets/pavo_image.

#include "coloring/AreaFill.h"
#include "coloring/LineArt.h"
#include "coloring/RegionMap.h"
#include "tests/coloring_core/ReferenceFill.h"
#include "tests/coloring_core/TestPicture.h"

#include <benchmark/benchmark.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "bench/OpenCvReference.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace gc::game;

namespace {

using gc::Vec2;
using gc::game::AreaFill;
using gc::game::LineArt;
using gc::game::RegionImage;
using gc::game::RegionMap;

constexpr int kColumns = RegionMap::kCanvasColumns;
constexpr int kRows = RegionMap::kCanvasRows;

// A picture and a tap inside its largest area.
struct Area {
    std::string name;
    std::vector<uint8_t> rgba;
    Vec2 start;
    int cells = 0;

    LineArt art() const { return LineArt(rgba.data(), kColumns, kRows); }
};

// The start of the largest area, found by filling every area once; a tap lands in a pixel's middle.
void findLargestArea(Area& area) {
    RegionMap map;
    AreaFill fill(area.art(), map);
    const LineArt art = area.art();
    int32_t label = 0;
    for (int y = 1; y < kRows; ++y) {
        for (int x = 1; x < kColumns; ++x) {
            if (map.labelAt(x, y) != 0 || art.isBorderCell(x, y)) {
                continue;
            }
            const Vec2 start(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const int cells = fill.fillRegion(start, ++label).cellCount;
            if (cells > area.cells) {
                area.cells = cells;
                area.start = start;
            }
        }
    }
}

Area wholeCanvas() {
    gc::test::TestPicture picture(kColumns, kRows, gc::test::kPaper);
    Area area{"WholeCanvas",
              std::vector<uint8_t>(picture.pixels(), picture.pixels() + kColumns * kRows * 4),
              {},
              0};
    findLargestArea(area);
    return area;
}

Area roundArea() {
    gc::test::TestPicture picture(kColumns, kRows);
    const float cx = 245.0f, cy = 320.0f;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const float d = std::sqrt((static_cast<float>(x) - cx) * (static_cast<float>(x) - cx) +
                                      (static_cast<float>(y) - cy) * (static_cast<float>(y) - cy));
            if (d < 280.0f) {
                picture.set(x, y,
                            d < 276.0f   ? gc::test::kPaper
                            : d < 277.0f ? gc::test::kGrey
                                         : gc::test::kInk);
            }
        }
    }
    Area area{
        "RoundArea", std::vector<uint8_t>(picture.pixels(), picture.pixels() + kColumns * kRows * 4), {}, 0};
    findLargestArea(area);
    return area;
}

std::unique_ptr<Area> shippedPicture(int index) {
    const std::string name = "pavo_image_" + std::to_string(index);
    const std::string path = std::string(GC_SOURCE_DIR) + "/assets/pavo_image/" + name + ".png";
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        return nullptr;
    }
    std::unique_ptr<Area> area;
    if (w == kColumns && h == kRows) {
        area = std::make_unique<Area>(Area{name, std::vector<uint8_t>(pixels, pixels + w * h * 4), {}, 0});
        findLargestArea(*area);
    }
    stbi_image_free(pixels);
    return area;
}

void reportCells(benchmark::State& state, const Area& area) {
    state.SetItemsProcessed(state.iterations() * area.cells);
    state.counters["cells"] = area.cells;
}

// The fill as first written: a queue of float points, the column-major map as visited set.
void plainFill(benchmark::State& state, const Area& area) {
    gc::test::ReferenceFill fill(area.art(), kColumns, kRows);
    int32_t label = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fill.findPoints(area.start, ++label).size());
    }
    reportCells(state, area);
}

// The same list and order, cell by cell on the padded border map.
void orderedFill(benchmark::State& state, const Area& area) {
    RegionMap map;
    AreaFill fill(area.art(), map);
    int32_t label = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fill.findPoints(area.start, ++label).size());
    }
    reportCells(state, area);
}

// What a tap runs before uploading: the region collected span by span, labelled, and drawn into its
// bounding-box image. Labels grow as the counter does, so no map reset is needed between runs.
void tapFill(benchmark::State& state, const Area& area) {
    RegionMap map;
    AreaFill fill(area.art(), map);
    RegionImage image;
    int32_t label = 0;
    for (auto _ : state) {
        fill.fillRegion(area.start, ++label, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    reportCells(state, area);
}

// Reading the picture's border classes once, when a canvas is made.
void readPicture(benchmark::State& state, const Area& area) {
    RegionMap map;
    for (auto _ : state) {
        AreaFill fill(area.art(), map);
        benchmark::DoNotOptimize(&fill);
    }
}

// A recolor: one scan of the map, no fill.
void recolor(benchmark::State& state, const Area& area) {
    RegionMap map;
    AreaFill fill(area.art(), map);
    int32_t label = 1;
    fill.fillRegion(area.start, label);
    for (auto _ : state) {
        map.relabel(label, label + 1);
        ++label;
    }
    reportCells(state, area);
}

#ifdef GC_WITH_OPENCV
void openCvFill(benchmark::State& state, const Area& area) {
    const LineArt art = area.art();
    gc::bench::openCvFloodFill(state, kColumns, kRows, static_cast<int>(area.start.x),
                               static_cast<int>(area.start.y),
                               [&](int x, int y) { return art.isBorderCell(x, y); });
    reportCells(state, area);
}
#endif

void registerArea(const Area* area) {
    benchmark::RegisterBenchmark(("PlainFill/" + area->name).c_str(), plainFill, *area)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("OrderedFill/" + area->name).c_str(), orderedFill, *area)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("TapFill/" + area->name).c_str(), tapFill, *area)
        ->Unit(benchmark::kMicrosecond);
#ifdef GC_WITH_OPENCV
    benchmark::RegisterBenchmark(("OpenCvFloodFill/" + area->name).c_str(), openCvFill, *area)
        ->Unit(benchmark::kMicrosecond);
#endif
    benchmark::RegisterBenchmark(("ReadPicture/" + area->name).c_str(), readPicture, *area)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Recolor/" + area->name).c_str(), recolor, *area)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<std::unique_ptr<Area>> areas;
    areas.push_back(std::make_unique<Area>(wholeCanvas()));
    areas.push_back(std::make_unique<Area>(roundArea()));
    for (int i = 0; i < 3; ++i) {
        if (auto shipped = shippedPicture(i)) {
            areas.push_back(std::move(shipped));
        }
    }
    for (const auto& area : areas) {
        registerArea(area.get());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
