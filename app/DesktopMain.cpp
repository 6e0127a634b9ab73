#include "common/BRIOManager.h"
#include "engine/runner/DesktopRunner.h"

int main(int argc, char** argv) {
    gc::DesktopRunner::Defaults defaults;
    defaults.version = GC_VERSION;
    defaults.buildDir = GC_BUILD_DIR;
    defaults.sourceAssets = GC_SOURCE_ASSETS_DIR;
    defaults.activityClass = BRIOManager::kActivityClass;
    // The home scene's file and backdrop, and the game's font: without them the first screen is black.
    defaults.startupResources = {"game/scene_home.csb", "game/background.jpg", "res/Coalition.ttf"};
    return gc::DesktopRunner::run(argc, argv, defaults);
}
