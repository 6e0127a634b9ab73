/*
 * Starts the web runner with the game's activity class as default.
 */
#include "common/BRIOManager.h"
#include "engine/web/WebRunner.h"

int main() {
    gc::WebRunner::Defaults defaults;
    defaults.activityClass = BRIOManager::kActivityClass;
    gc::WebRunner::start(defaults);
    return 0;
}
