// A picture's coloring is saved as a PNG file in the data folder, which a full disk, a crash or a
// curious parent can leave in any state. The canvas opens it as the coloring scene does, draws it and
// takes taps on it; whatever the file holds, the worst outcome is a canvas without the saved coloring.
#include "coloring/ColorSprite.h"
#include "engine/app/FixedStep.h"
#include "engine/desktop/SdlView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/ResourceFiles.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
constexpr const char* kPicture = "pavo_image_0.png";
gc::Scene* g_scene = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    // The line art and the background picture are missing: the canvas is the save file over nothing.
    gc::ResourceFiles& files = gc::ResourceFiles::instance();
    files.setRoot(gc::fuzz::scratchFolder());
    files.setWritableDir(gc::fuzz::scratchFolder());
    gc::TextureCache::setPathResolver(
        [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
    std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(64, 64);
    if (!view) {
        std::abort();
    }
    gc::Stage::instance().setView(view.release());
    g_scene = gc::Scene::create();
    g_scene->retain();
    gc::Stage::instance().runScene(g_scene);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gc::fuzz::writeFile(gc::fuzz::scratchFolder() + kPicture, data, size);
    gc::ColorSprite* canvas = gc::ColorSprite::createImage(kPicture);
    if (!canvas) {
        std::abort();
    }
    g_scene->addChild(canvas);
    canvas->dyeingArea({10.0f, 10.0f}, {200, 30, 30});
    gc::Stage::instance().stepFrame(gc::kFixedStep);
    canvas->removeFromParent();
    gc::Stage::instance().stepFrame(gc::kFixedStep);
    return 0;
}
