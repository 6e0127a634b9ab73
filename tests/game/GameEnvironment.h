#pragma once

#include "app/GameResources.h"
#include "engine/app/FixedStep.h"
#include "engine/base/Trace.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/app/Stage.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ResourceFiles.h"
#include "tests/FreshEngine.h"
#include "tests/TraceEvents.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace gc::game;

// The game's services in this process, as the runner sets them up headless: the shipped assets, a
// fresh writable folder, no audio device, and the trace collected in memory. Each test case runs in
// its own process under ctest, so the settings store opened here belongs to that case alone.
class GameEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine.emplace();
        m_dataDir = std::filesystem::temp_directory_path() / ("gc_game_" + std::to_string(getpid()));
        // Before the store opens there: an earlier process with the same number left its settings.
        static const bool cleared = [this] {
            std::filesystem::remove_all(m_dataDir);
            return true;
        }();
        (void)cleared;
        gc::AudioEngine::setDefaultOutput(gc::AudioEngine::Output::Headless);
        gc::ResourceFiles& files = gc::ResourceFiles::instance();
        files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
        files.clearSearchPaths();
        GameResources::addSearchFolders(files);
        files.setWritableDir(m_dataDir.string());
        gc::TextureCache::setPathResolver(
            [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
        gc::Trace::setSink(
            [this](const std::string& line) { m_events.push_back(nlohmann::json::parse(line)); });
    }
    void TearDown() override {
        m_engine.reset();
        gc::Trace::setSink(nullptr);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            gc::Stage::instance().stepFrame(gc::kFixedStep);
        }
    }
    std::vector<nlohmann::json> eventsNamed(const std::string& name) const {
        return gc::test::eventsNamed(m_events, name);
    }

    // Ends the running scene and what it left pending, for the next case of a table.
    void renewEngine() {
        m_engine.reset();
        m_engine.emplace();
    }

    std::optional<gc::test::FreshEngine> m_engine;
    std::filesystem::path m_dataDir;
    std::vector<nlohmann::json> m_events;
};
