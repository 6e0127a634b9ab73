#include "app/BRIOManager.h"
#include "engine/runner/DesktopRunner.h"

int main(int argc, char** argv) {
    gc::DesktopRunner::Defaults defaults;
    defaults.installedAssets = GC_INSTALLED_ASSETS_DIR;
    defaults.sourceAssets = GC_BUILD_ASSETS_DIR;
    defaults.activityClass = BRIOManager::kActivityClass;
    return gc::DesktopRunner::run(argc, argv, defaults);
}
