#include "engine/app/StartupHook.h"

#include "app/GameApplication.h"
#include "engine/base/Log.h"

// Called once by the platform's library-load glue (the desktop runner plays that part).
void nativeStartup(gc::JavaEnvironment* /*environment*/) {
    gc::Log::debug("main", "nativeStartup");
    // The application base registers the instance as the process-wide application; it lives until
    // the process ends.
    new GameApplication();
}
