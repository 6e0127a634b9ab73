// Feeds arbitrary bytes to the scene-file reader, and whatever it accepts to the node-tree builder and
// the timeline player, which must cope with any document the reader lets through.

#include "engine/app/FixedStep.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/NodeTreeBuilder.h"
#include "engine/scenefile/SceneParser.h"
#include "engine/scenefile/Timeline.h"
#include "engine/services/ResourceFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace {

constexpr int kFramesPerAnimation = 3;

gc::Scene* g_scene = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Names in the documents resolve to nothing: no picture is decoded and no font is found by name.
    static std::string empty = (std::filesystem::temp_directory_path() / "gc-fuzz-XXXXXX").string();
    if (!mkdtemp(empty.data())) {
        std::abort();
    }
    gc::ResourceFiles::instance().setRoot(empty);
    gc::TextureCache::setPathResolver([](const std::string&) { return std::string(); });
    g_scene = gc::Scene::create();
    g_scene->retain();
    gc::Stage::instance().runScene(g_scene);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::optional<gc::SceneDocument> doc = gc::SceneParser::parse(std::span<const uint8_t>(data, size));
    if (!doc) {
        return 0;
    }
    gc::Node* root = gc::NodeTreeBuilder::build(doc->root);
    if (!root) {
        std::abort();
    }
    g_scene->addChild(root);
    if (doc->timeline) {
        gc::Timeline* timeline = gc::Timeline::create(*doc->timeline);
        timeline->attachTo(root);
        for (const gc::TimelineData::Animation& animation : doc->timeline->animations) {
            timeline->play(animation.name, true);
            for (int i = 0; i < kFramesPerAnimation; ++i) {
                gc::Stage::instance().stepFrame(gc::kFixedStep);
            }
        }
    }
    root->removeFromParent();
    gc::Stage::instance().stepFrame(gc::kFixedStep);
    return 0;
}
