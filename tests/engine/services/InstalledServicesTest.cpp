#include "engine/base/Installed.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"
#include "tests/TempDir.h"
#include "tests/engine/services/ToneFiles.h"

#include <gtest/gtest.h>

namespace gc {
namespace {

// A test installs its own services; code that reaches them through instance(), the engine's own
// included, meets those and nothing of the process's defaults.
TEST(InstalledServicesTest, EngineCodeMeetsTheFilesAndSettingsATestInstalled) {
    test::TempDir resources;
    test::TempDir data;
    test::writeToneWav(resources.file("beep.wav"), 440.0, 0.1);
    ResourceFiles files;
    files.setRoot(resources.path());
    SettingsStore store(data.file(SettingsStore::kFileName));
    {
        ScopedInstall<ResourceFiles> filesGuard(files);
        ScopedInstall<SettingsStore> storeGuard(store);
        AudioEngine audio(AudioEngine::Output::Headless);
        ScopedInstall<AudioEngine> audioGuard(audio);
        EXPECT_TRUE(AudioEngine::instance().preloadEffect("beep.wav"));
        SettingsStore::instance().setInt("installed", 7);
    }
    // (The process's own store is not asked for: it would open in the user's data folder.)
    EXPECT_NE(&ResourceFiles::instance(), &files);
    EXPECT_EQ(SettingsStore::install(nullptr), nullptr);
    SettingsStore reopened(data.file(SettingsStore::kFileName));
    EXPECT_EQ(reopened.getInt("installed"), 7);
}

} // namespace
} // namespace gc
