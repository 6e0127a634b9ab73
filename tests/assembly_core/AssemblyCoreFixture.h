#pragma once

#include "common/BRIOManager.h"
#include "app/GameResources.h"
#include "assembly/AssembleDelegator.h"
#include "engine/app/FixedStep.h"
#include "engine/base/Trace.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ResourceFiles.h"
#include "tests/FreshEngine.h"
#include "tests/TempDir.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace gc::game;

namespace assembly_test {

inline constexpr float kStep = gc::kFixedStep;

// Stands where the assembly scene stands: the parent of the preview and of each step, told when they
// are done. Like the scene, it may take the layer away from inside that call.
class BuildStandIn : public gc::Layer, public AssembleDelegator {
public:
    static BuildStandIn* create() { return gc::makeShared<BuildStandIn>(); }
    const char* className() const override { return "BuildStandIn"; }
    void nextStep() override {
        ++nextSteps;
        if (then) {
            then();
        }
    }

    int nextSteps = 0;
    std::function<void()> then;
};

// The game's services as the runner sets them up headless (the shipped assets, no audio device, the
// trace in memory, a writable folder of the case's own) and a running scene of two layers: a floor
// that claims every touch reaching it, and the stand-in for the assembly scene above it.
class AssemblyCoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine.emplace();
        gc::Stage::instance().setHeadlessVisibleSize({1024.0f, 768.0f});
        gc::AudioEngine::setDefaultOutput(gc::AudioEngine::Output::Headless);
        gc::ResourceFiles& files = gc::ResourceFiles::instance();
        files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
        files.clearSearchPaths();
        GameResources::addSearchFolders(files);
        files.setWritableDir(m_work.file("data"));
        gc::TextureCache::setPathResolver(
            [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
        gc::Trace::setSink(
            [this](const std::string& line) { m_events.push_back(nlohmann::json::parse(line)); });
    }
    void TearDown() override {
        m_engine.reset();
        gc::Trace::setSink(nullptr);
    }

    BuildStandIn* runBuild() {
        gc::Scene* scene = gc::Scene::create();
        gc::Layer* floor = gc::Layer::create();
        gc::TouchListener* listener = gc::TouchListener::create();
        listener->onBegan = [this](gc::Touch&) {
            ++m_floorTouches;
            return true;
        };
        floor->addInputListener(listener);
        scene->addChild(floor);
        m_build = BuildStandIn::create();
        scene->addChild(m_build);
        // A scene already running gives way at the next frame, as a scene switch does in the game.
        const bool switching = gc::Stage::instance().runningScene() != nullptr;
        gc::Stage::instance().runScene(scene);
        if (switching) {
            step();
        }
        return m_build;
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            gc::Stage::instance().stepFrame(kStep);
        }
    }
    static gc::InputDispatcher& input() { return gc::Stage::instance().input(); }
    // A finger put down at 'from', moved in a few steps to 'to' and lifted there.
    static void drag(gc::Vec2 from, gc::Vec2 to, int id = 0) {
        input().touchBegan(id, from);
        for (int i = 1; i <= 4; ++i) {
            input().touchMoved(id, from + (to - from) * (float(i) / 4.0f));
        }
        input().touchEnded(id, to);
    }
    static gc::Vec2 centreOf(const gc::Node& node) {
        return node.toWorld({node.contentSize().width / 2, node.contentSize().height / 2});
    }

    // A scene file of the case's own, named by its absolute path.
    std::string writeFile(const std::string& name, const std::string& text) const {
        const std::string path = m_work.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string writeScene(const std::string& name, const nlohmann::json& root,
                           const nlohmann::json& timeline = nullptr) const {
        nlohmann::json doc = {{"format", "gearcolors-scene"}, {"version", 1}, {"root", root}};
        if (!timeline.is_null()) {
            doc["timeline"] = timeline;
        }
        return writeFile(name, doc.dump());
    }
    static nlohmann::json sprite(const std::string& name, gc::Vec2 at, gc::Size size = {100, 80}) {
        return {{"type", "sprite"},
                {"name", name},
                {"position", {at.x, at.y}},
                {"size", {size.width, size.height}},
                {"image", "sjl_head.png"}};
    }
    static nlohmann::json group(const std::string& name, nlohmann::json children, gc::Vec2 at = {}) {
        return {
            {"type", "node"}, {"name", name}, {"position", {at.x, at.y}}, {"children", std::move(children)}};
    }
    // A root of the design size; shown at the centre of a 1024 x 768 screen, its units are world units.
    static nlohmann::json root(nlohmann::json children) {
        return {{"type", "node"}, {"name", "root"}, {"size", {1024, 768}}, {"children", std::move(children)}};
    }
    // "entering" and "leaving" that move a decoration only, of the given lengths in frames.
    static nlohmann::json timeline(int entering = 20, int leaving = 40) {
        return {{"fps", 60},
                {"animations",
                 {{{"name", "entering"}, {"from", 0}, {"to", entering}},
                  {{"name", "leaving"}, {"from", entering + 1}, {"to", entering + 1 + leaving}}}},
                {"tracks",
                 {{{"target", "deco"},
                   {"property", "position"},
                   {"keys",
                    {{{"frame", 0}, {"value", {0, 0}}},
                     {{"frame", entering + 1 + leaving}, {"value", {10, 0}}}}}}}}};
    }

    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const auto& e : m_events) {
            if (e.value("event", "") == "effect") {
                files.push_back(e.value("file", ""));
            }
        }
        return files;
    }

    // Ends the running scene and what it left pending, for the next case of a table.
    void renewEngine() {
        m_engine.reset();
        m_engine.emplace();
    }

    std::optional<gc::test::FreshEngine> m_engine;
    gc::test::TempDir m_work{"gc-assembly-core"};
    std::vector<nlohmann::json> m_events;
    BuildStandIn* m_build = nullptr;
    int m_floorTouches = 0;
};

} // namespace assembly_test
