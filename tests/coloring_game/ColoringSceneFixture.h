/*
 * Sets up and takes down a headless coloring scene around each test case and gives the cases their
 * means of driving it. SetUp readies the engine, folders, trace and view and picks a reference
 * cell on the chest; openColoring then starts the scene, step advances its time, and tap or the
 * dispatcher behind input brings in touches. Afterwards a case reads the canvas labels or the
 * trace events gathered in m_events. The settings store lives for the whole process, while the
 * data folder and the events belong to one case.
 */
#pragma once

#include "app/GameResources.h"
#include "PictureAreas.h"

#include "coloring/ColorSprite.h"
#include "coloring/GameLayer.h"
#include "coloring/GameScene.h"
#include "engine/app/FixedStep.h"
#include "engine/base/Trace.h"
#include "engine/desktop/SdlView.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"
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

// The coloring scene in this process as the runner sets it up headless: the shipped assets, a GL view
// of the desktop window's size showing the 1024 x 768 design units, a writable folder of the case's
// own, no audio device, the trace kept in memory, and time in fixed 1/60 s steps.
class ColoringSceneFixture : public ::testing::Test {
protected:
    static constexpr const char* kPicture = "pavo_image_1.png";

    void SetUp() override {
        m_engine.emplace();
        gc::AudioEngine::setDefaultOutput(gc::AudioEngine::Output::Headless);
        gc::ResourceFiles& files = gc::ResourceFiles::instance();
        files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
        files.clearSearchPaths();
        GameResources::addSearchFolders(files);
        // The settings store opens once per process, in the writable folder of that moment.
        static const bool settingsOpened = [] {
            // The process id in the name keeps test processes running at the same time from
            // sharing one settings folder.
            const auto folder =
                std::filesystem::temp_directory_path() / ("gc_coloring_settings_" + std::to_string(getpid()));
            std::filesystem::create_directories(folder);
            gc::ResourceFiles::instance().setWritableDir(folder.string());
            gc::SettingsStore::instance();
            // The store is shared by the cases of this process, so its folder goes at exit and not
            // in TearDown.
            std::atexit([] {
                std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("gc_coloring_settings_" + std::to_string(getpid())));
            });
            return true;
        }();
        (void)settingsOpened;
        // A background color stored by an earlier case would still be in the shared store and
        // could tint this one's canvas.
        for (const char* channel : {"r", "g", "b"}) {
            gc::SettingsStore::instance().remove(std::string("pavo_image_1_bg_color_") + channel);
        }
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("gc_coloring_scene_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                     std::to_string(getpid()));
        std::filesystem::remove_all(m_dataDir);
        files.setWritableDir(m_dataDir.string());
        gc::TextureCache::setPathResolver(
            [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
        // Each trace line is one JSON document. The sink holds this, so TearDown has to remove it
        // before the fixture is destroyed.
        gc::Trace::setSink(
            [this](const std::string& line) { m_events.push_back(nlohmann::json::parse(line)); });

        // Half the design size in both directions: one frame pixel covers 2 x 2 design units,
        // which is why cases halve world points before they read a pixel.
        std::unique_ptr<gc::SdlView> view = gc::SdlView::createHeadless(512, 384);
        ASSERT_TRUE(view) << "no headless GL view";
        view->setDesignResolution({1024, 768}, gc::ResolutionPolicy::FixedHeight);
        // The pointer is kept for reading frames; release() below gives up ownership of the view.
        m_view = view.get();
        gc::Stage::instance().setView(view.release());

        m_art = picture::lineArt(kPicture);
        ASSERT_EQ(m_art.width(), picture::kWidth);
        m_chest = picture::areaOf(m_art, {173, 304});
        // The search can come back empty, hence the check before the result is dereferenced.
        const auto deep = picture::deepCell(m_chest, 8);
        ASSERT_TRUE(deep);
        m_chestCell = *deep;
    }
    void TearDown() override {
        // The engine goes first, while the sink and the data folder are still in place.
        m_engine.reset();
        gc::TextureCache::instance().clear();
        gc::Trace::setSink(nullptr);
        std::filesystem::remove_all(m_dataDir);
    }

    // The coloring scene of the picture, running; the pencils' first slide not yet ended.
    GameScene* openColoring(const char* picture = kPicture) {
        GameLayer::s_imageName = picture;
        gc::Stage::instance().runScene(GameScene::createScene());
        return runningGameScene();
    }
    // Looks only at the first child of the running scene, and gives null when there is no scene,
    // no child or another screen such as the picture selection.
    static GameScene* runningGameScene() {
        gc::Scene* scene = gc::Stage::instance().runningScene();
        return scene && !scene->children().empty() ? dynamic_cast<GameScene*>(scene->children().front().get())
                                                   : nullptr;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            gc::Stage::instance().stepFrame(gc::kFixedStep);
        }
    }
    static gc::InputDispatcher& input() { return gc::Stage::instance().input(); }
    static void tap(gc::Vec2 world) {
        input().touchBegan(0, world);
        input().touchEnded(0, world);
    }
    // The world point over the middle of a picture cell, wherever the canvas stands.
    static gc::Vec2 over(const gc::game::ColorSprite& canvas, picture::Cell c) {
        // Cells count rows from the top, node points from the bottom, and 0.5 aims at the cell's
        // middle. Cell (173, 304) becomes x 173.5 and y kHeight - 304.5; toWorld then applies the
        // canvas's present place and zoom.
        return canvas.toWorld({float(c.x) + 0.5f, float(picture::kHeight) - (float(c.y) + 0.5f)});
    }
    static gc::Vec2 centreOf(const gc::Node& node) {
        return node.toWorld({node.contentSize().width / 2, node.contentSize().height / 2});
    }
    // The number of labelled cells, and whether every cell of the area is one of them.
    static std::size_t labelledCells(const gc::game::ColorSprite& canvas) {
        std::size_t count = 0;
        for (int y = 0; y < picture::kHeight; ++y) {
            for (int x = 0; x < picture::kWidth; ++x) {
                count += canvas.labelAt(x, y) != 0 ? 1 : 0;
            }
        }
        return count;
    }
    // Labelled cells outside the area do not matter here. To prove that a tap filled exactly this
    // area, a case also compares labelledCells with the area's size.
    static bool areaLabelled(const gc::game::ColorSprite& canvas, const picture::Area& area) {
        for (int y = 0; y < picture::kHeight; ++y) {
            for (int x = 0; x < picture::kWidth; ++x) {
                if (area.contains({x, y}) && canvas.labelAt(x, y) == 0) {
                    return false;
                }
            }
        }
        return true;
    }
    std::vector<nlohmann::json> eventsNamed(const std::string& name) const {
        return gc::test::eventsNamed(m_events, name);
    }

    std::optional<gc::test::FreshEngine> m_engine;
    std::filesystem::path m_dataDir;
    // Trace events in order of arrival; a case may clear them to count only what follows.
    std::vector<nlohmann::json> m_events;
    gc::SdlView* m_view = nullptr;
    gc::Image m_art;
    picture::Area m_chest;
    picture::Cell m_chestCell;
};
