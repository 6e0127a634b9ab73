#pragma once

#include "coloring/PencilButton.h"
#include "coloring/PencilConfig.h"
#include "engine/render/TextureCache.h"
#include "engine/app/Stage.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/engine/services/TraceRecorder.h"
#include "tests/palette/ShippedAssets.h"

#include <gtest/gtest.h>

#include <string>

namespace palette_test {

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;

// A headless GL view of the design size (a design unit is a pixel), the shipped assets, no audio
// device, and a settings store of this process in a folder of its own with no pencil keys in it.
class PaletteFixture : public gc::test::GlFixture {
protected:
    PaletteFixture() : GlFixture(kWidth, kHeight) {}

    void SetUp() override {
        gc::AudioEngine::setDefaultOutput(gc::AudioEngine::Output::Headless);
        // The store opens once per process; its folder stays for the whole run.
        static const gc::test::TempDir dataDir;
        static const bool opened = [] {
            gc::ResourceFiles::instance().setWritableDir(dataDir.file(""));
            return gc::SettingsStore::instance().isPersistent();
        }();
        ASSERT_TRUE(opened);
        GlFixture::SetUp();
        useShippedAssets();
        for (int i = 0; i < 5; ++i) {
            store().remove(PencilButton::colorIdKey(i));
        }
        PencilButton::s_currentPencil = nullptr;
    }
    void TearDown() override {
        GlFixture::TearDown();
        gc::TextureCache::setPathResolver(nullptr);
    }

    static gc::SettingsStore& store() { return gc::SettingsStore::instance(); }
    static const PencilConfig& palette() { return *PencilConfig::getInstance(); }

    // A second connection to the game's database: what the next run of the game would read.
    static int32_t storedInNextRun(const std::string& key, int32_t missing = -1000) {
        gc::SettingsStore reopened(store().path());
        return reopened.getInt(key, missing);
    }

    // Frames of 1/60 s.
    static constexpr int kSlideFrames = 6;

    static void tap(gc::Vec2 world) {
        gc::Stage::instance().input().touchBegan(0, world);
        gc::Stage::instance().input().touchEnded(0, world);
    }
    // The world point of a node's content point (origin at its lower left).
    static gc::Vec2 worldOf(const gc::Node& node, gc::Vec2 local) { return node.toWorld(local); }
    static gc::Vec2 centreOf(const gc::Node& node) {
        return node.toWorld({node.contentSize().width / 2.0f, node.contentSize().height / 2.0f});
    }
    // The tip half of a pencil: the part the strip leaves on screen.
    static gc::Vec2 visiblePartOf(const PencilButton& pencil) {
        return pencil.toWorld({pencil.contentSize().width / 2.0f, pencil.contentSize().height * 0.8f});
    }
};

} // namespace palette_test
